/*
 * Turns an exception into a log entry and a message box. Failures are written with qWarning, then
 * a text is chosen by the exception's dynamic type, with an empty text standing for
 * DatabaseFailedText. Application::notify passes whatever escapes an event handler, except
 * ProgramEnded, to the same functions, so an action that guards nothing is still reported.
 */
#include "platform/failure.h"

#include "platform/database.h"
#include "platform/databasecause.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/moneyceiling.h"
#include "platform/stalerow.h"
#include "platform/texts.h"

#include <QWidget>
#include <QtDebug>

namespace platform {

namespace {
// Names the top-level window rather than the control passed in, so a report from a button still
// tells which window it came from. Without an object name the class name is used.
QString nameOf(QWidget *window)
{
    if (!window)
        return QStringLiteral("(no window)");
    QWidget *top = window->window();
    return top->objectName().isEmpty() ? QString::fromLatin1(top->metaObject()->className()) : top->objectName();
}

void show(QWidget *window, const QString &text, const QString &title)
{
    critical(text.isEmpty() ? DatabaseFailedText : text, title, window);
}

bool isBusy(const std::exception &error)
{
    const auto *db = dynamic_cast<const DbError *>(&error);
    return db && db->busy();
}

void log(QWidget *window, const std::exception &error)
{
    if (const auto *db = dynamic_cast<const DbError *>(&error)) {
        qWarning("%s: database action failed%s\n  query: %s\n  function: %s\n  driver: %s",
                 qPrintable(nameOf(window)), db->busy() ? " (busy)" : "", qPrintable(db->query()),
                 qPrintable(db->function()), qPrintable(db->driverText()));
    } else {
        qWarning("%s: action failed: %s", qPrintable(nameOf(window)), error.what());
    }
}
} // namespace

// The type tests run in order and the first match wins. StatedDbError is tested before the busy
// state, so its own text replaces both the caller's text and DatabaseFailedText. For any other
// busy DbError the text passed on is empty, which show() turns into DatabaseFailedText: given "X",
// a busy database shows the standard text and any other error shows "X".
void reportFailure(QWidget *window, const std::exception &error, const QString &text, const QString &title)
{
    // An amount a routine refused for its size (AmountAboveCeiling) is no
    // failure: said as the boxes say it, and not logged.
    if (dynamic_cast<const AmountAboveCeiling *>(&error) != nullptr) {
        notice(AmountCeilingText, texts::Pesan, window);
        return;
    }
    log(window, error);
    // A total beyond the range is no busy database: say what it is.
    if (dynamic_cast<const AmountOverflow *>(&error) != nullptr)
        show(window, AmountOverflowText, texts::Pesan);
    // Another desk's change is no failure: the clerk reopens the record.
    else if (dynamic_cast<const ChangedElsewhere *>(&error) != nullptr)
        warning(ChangedElsewhereText, ChangedElsewhereTitle, window);
    // So is its delete: the clerk is told which record is gone.
    else if (const auto *gone = dynamic_cast<const RecordGone *>(&error))
        notice(recordGoneText(gone->record()), QString(), window);
    else if (const auto *stated = dynamic_cast<const StatedDbError *>(&error))
        show(window, stated->clerkText(), title);
    else
        show(window, isBusy(error) ? QString() : text, title);
}

void reportReadFailure(QWidget *window, const std::exception &error)
{
    log(window, error);
    const auto *stated = dynamic_cast<const StatedDbError *>(&error);
    show(window, stated ? stated->clerkText() : DatabaseReadFailedText, DatabaseFailedTitle);
}

void reportReadAfterSaveFailure(QWidget *window, const std::exception &error)
{
    log(window, error);
    const auto *stated = dynamic_cast<const StatedDbError *>(&error);
    // A stated cause is put after the sentence that the data is saved, so the user reads first
    // that the save stands.
    show(window, stated ? SavedBeforeCauseText + stated->clerkText() : ReadAfterSaveFailedText, DatabaseFailedTitle);
}

void reportSaveFailure(QWidget *window, const std::exception &error, const QString &ownText, const QString &title)
{
    reportFailure(window, error, ownText, title);
}

void reportUnknownFailure(QWidget *window, const QString &text, const QString &title)
{
    qWarning("%s: action failed with an unknown error", qPrintable(nameOf(window)));
    show(window, text, title);
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const ProgramEnded &) {
        // Must come before the general handlers, which would otherwise report the end of the
        // program as a failure.
        throw;
    } catch (const std::exception &e) {
        // The receiver need not be a widget, a timer for instance; the cast then gives null and
        // the log says "(no window)".
        reportFailure(qobject_cast<QWidget *>(receiver), e);
    } catch (...) {
        reportUnknownFailure(qobject_cast<QWidget *>(receiver));
    }
    return false;
}

} // namespace platform
