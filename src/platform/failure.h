#pragma once

#include "platform/endprogram.h"
#include "platform/texts.h"

#include <QApplication>
#include <QString>

#include <exception>
#include <utility>

class QWidget;

namespace platform {

// The one text a clerk sees when a database action failed and the window
// has no text of its own for it, and the standard text of every action that
// met a busy database: nothing was saved, and a retry will work.
inline const QString DatabaseFailedText = QStringLiteral(
    "Database sedang sibuk atau tidak dapat dibaca. Tidak ada data yang disimpan, silakan coba lagi.");
inline const QString &DatabaseFailedTitle = texts::Pesan;
// The text of a read that failed (a list, a grid, a record to show): a read
// saves nothing, so it says only that the data could not be shown.
inline const QString DatabaseReadFailedText = QStringLiteral(
    "Database sedang sibuk atau tidak dapat dibaca. Data tidak dapat ditampilkan, silakan coba lagi.");
// The text of a read that failed after its action was saved (the receipt of
// a saved payment, a print offered for the document just saved, the record
// read again after its save): the save stands, and what was to be shown or
// printed can be asked for again. Never "nothing saved": a clerk who posted
// again would post twice.
inline const QString ReadAfterSaveFailedText = QStringLiteral(
    "Database sedang sibuk atau tidak dapat dibaca. Data sudah disimpan, tetapi belum dapat ditampilkan atau "
    "dicetak; silakan minta lagi.");
// Put before a failure's own stated cause (a scratch file that could not be
// made, say) when the read ran after a save.
inline const QString SavedBeforeCauseText = QStringLiteral("Data sudah disimpan. ");

// The one failure policy of the windows. Logs what failed (for a DbError the
// query, the function and the driver's text; otherwise the exception's
// text) with the window's name, then shows `text` (the window's own text
// for this failure) or, when it is empty, DatabaseFailedText, in a critical
// box titled `title`. A busy database always gets DatabaseFailedText, never
// the window's own text, so the clerk knows nothing was saved and that a
// retry will work; an AmountOverflow always shows AmountOverflowText titled
// "Pesan", and a ChangedElsewhere (platform/stalerow.h) ChangedElsewhereText
// in a warning titled "Pesan". The clerk never sees the driver's text. Any transaction of the
// failed action has already rolled back.
void reportFailure(QWidget *window, const std::exception &error, const QString &text = QString(),
                   const QString &title = DatabaseFailedTitle);
// A failed read: logged as above, shown as DatabaseReadFailedText.
void reportReadFailure(QWidget *window, const std::exception &error);
// A failed read after a save: logged as above, shown as
// ReadAfterSaveFailedText, or a stated cause (StatedDbError) after
// SavedBeforeCauseText.
void reportReadAfterSaveFailure(QWidget *window, const std::exception &error);
// A failed save whose own text names another cause ("Masih ada data yang
// belum diisi!"): reported as reportFailure does, with that text unless the
// database was busy.
void reportSaveFailure(QWidget *window, const std::exception &error, const QString &ownText,
                       const QString &title = DatabaseFailedTitle);
// The same for a failure that is no std::exception.
void reportUnknownFailure(QWidget *window, const QString &text = QString(),
                          const QString &title = DatabaseFailedTitle);

namespace detail {
// Runs `action` so that no exception leaves it but ProgramEnded (the end
// of the program, a test's stand-in for it, is no failure): a
// std::exception goes to `report`, anything else to reportUnknownFailure
// with `unknownText`. True when the action ran through.
template <class F, class R>
bool runReporting(QWidget *window, F &&action, R &&report, const QString &unknownText)
{
    try {
        std::forward<F>(action)();
        return true;
    } catch (const ProgramEnded &) {
        throw;
    } catch (const std::exception &e) {
        report(e);
    } catch (...) {
        reportUnknownFailure(window, unknownText);
    }
    return false;
}
} // namespace detail

// Runs a window's read (a list, a grid, a record to show) like guarded(),
// reporting a failure with reportReadFailure.
template <class F>
bool guardedRead(QWidget *window, F &&read)
{
    return detail::runReporting(
        window, std::forward<F>(read), [window](const std::exception &e) { reportReadFailure(window, e); },
        DatabaseReadFailedText);
}

// Runs a read that follows a save in the same action, or prints the
// document a save has just made (a receipt, a voucher, the record read again
// for the window), like guardedRead, reporting a failure with
// reportReadAfterSaveFailure: the clerk learns the save stands.
template <class F>
bool guardedReadAfterSave(QWidget *window, F &&read)
{
    return detail::runReporting(
        window, std::forward<F>(read), [window](const std::exception &e) { reportReadAfterSaveFailure(window, e); },
        ReadAfterSaveFailedText);
}

// Runs a window's action so that no exception leaves it: a failure goes to
// reportFailure(window, error, text) and guarded() returns false. Only
// ProgramEnded (the tests' stand-in for the end of the program) goes on.
//     connect(Command1, &QPushButton::clicked, this, [this] { platform::guarded(this, [&] { save(); }); });
template <class F>
bool guarded(QWidget *window, F &&action, const QString &text = QString())
{
    return detail::runReporting(
        window, std::forward<F>(action), [window, &text](const std::exception &e) { reportFailure(window, e, text); },
        text);
}

// The program's application object: where events are dispatched, an
// exception that leaves a handler is reported (reportFailure) instead of
// ending the program. Windows still guard their own actions; this is the
// net under all of them.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace platform
