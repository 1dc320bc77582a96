#pragma once

#include "platform/endprogram.h"

#include <QApplication>
#include <QString>

#include <exception>
#include <utility>

class QWidget;

namespace platform {

// The one text a clerk sees when a database action failed and the window
// has no text of its own for it.
inline const QString DatabaseFailedText = QStringLiteral(
    "Database sedang sibuk atau tidak dapat dibaca. Tidak ada data yang disimpan, silakan coba lagi.");
inline const QString DatabaseFailedTitle = QStringLiteral("Pesan");

// The one failure policy of the windows. Logs what failed (for a DbError the
// query, the function and the driver's text; otherwise the exception's
// text) with the window's name, then shows `text` (the window's own text
// for this failure) or, when it is empty, DatabaseFailedText, in a critical
// box titled `title`; an AmountOverflow always shows AmountOverflowText
// titled "Pesan". The clerk never sees the driver's text. Any
// transaction of the failed action has already rolled back.
void reportFailure(QWidget *window, const std::exception &error, const QString &text = QString(),
                   const QString &title = DatabaseFailedTitle);
// A failed save whose own text names another cause ("Masih ada data yang
// belum diisi!"): reported with that text, except when the database was busy,
// which gets DatabaseFailedText, so the clerk knows to try again.
void reportSaveFailure(QWidget *window, const std::exception &error, const QString &ownText,
                       const QString &title = DatabaseFailedTitle);
// The same for a failure that is no std::exception.
void reportUnknownFailure(QWidget *window, const QString &text = QString(),
                          const QString &title = DatabaseFailedTitle);

// Runs a window's action so that no exception leaves it: a failure goes to
// reportFailure(window, error, text) and guarded() returns false. Only
// ProgramEnded (the tests' stand-in for the end of the program) goes on.
//     connect(Command1, &QPushButton::clicked, this, [this] { platform::guarded(this, [&] { save(); }); });
template <class F>
bool guarded(QWidget *window, F &&action, const QString &text = QString())
{
    try {
        std::forward<F>(action)();
        return true;
    } catch (const ProgramEnded &) {
        throw; // the end of the program (a test's stand-in for it) is no failure
    } catch (const std::exception &e) {
        reportFailure(window, e, text);
    } catch (...) {
        reportUnknownFailure(window, text);
    }
    return false;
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
