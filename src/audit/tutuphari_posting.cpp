// The night-audit window's "Posting": the guards, the run and what the
// window shows around it.

#include "audit/tutuphari.h"

#include "audit/postingrun.h"
#include "core/activitylog.h"
#include "core/connection.h"
#include "core/loginstate.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/progressbar.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/windowregistry.h"
#include "records/nightaudit.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <exception>

namespace audit {

namespace {

const QString GuestsDueOut = QStringLiteral(
    " Masih ada Tamu yang harusnya check out hari ini. Tunggu sampai Check Out atau silahkan di Extend... ");
const QString GuestsDueIn = QStringLiteral(
    " Masih ada Calon Tamu yang harusnya Check In hari ini. silahkan pilih tombol Check In... ");
const QString ConfirmPosting = QStringLiteral(" Anda yakin ingin posting tutup hari?");
const QString RunDone = QStringLiteral("Proses EOD selesai..");
const QString Dots = QStringLiteral("...");
constexpr qint64 ChargePaintMs = 100;

// The window while the run works: its buttons and the main window are
// disabled and the progress labels shown; all is put back when the run
// ends, however it ends.
class RunningScreen {
public:
    RunningScreen(QLabel *caption, QLabel *folio, QLabel *room, const QList<QPushButton *> &buttons)
        : m_labels{caption, folio, room}
    {
        for (QPushButton *b : buttons) {
            m_buttons.append({b, b->isEnabled()});
            b->setEnabled(false);
        }
        if (QMdiArea *host = platform::windows().host()) {
            m_main = host->window();
            m_mainWasEnabled = m_main->isEnabled();
            m_main->setEnabled(false);
        }
        for (QLabel *l : m_labels) {
            l->setText(Dots);
            l->show();
            l->repaint();
        }
    }
    ~RunningScreen()
    {
        for (QLabel *l : m_labels) {
            l->hide();
            l->setText(Dots);
        }
        for (const auto &[b, enabled] : m_buttons) {
            if (b)
                b->setEnabled(enabled);
        }
        if (m_main)
            m_main->setEnabled(m_mainWasEnabled);
    }
    RunningScreen(const RunningScreen &) = delete;
    RunningScreen &operator=(const RunningScreen &) = delete;

private:
    QList<QLabel *> m_labels;
    QList<std::pair<QPointer<QPushButton>, bool>> m_buttons;
    QPointer<QWidget> m_main;
    bool m_mainWasEnabled = true;
};

} // namespace

void tutuphari::PostNightAudit()
{
    if (!core::LoginState::instance().mayPostAudit()) {
        platform::notice(platform::texts::NoRight, QString(), this);
        return;
    }
    if (!guestsAllowPosting())
        return;
    if (!platform::question(ConfirmPosting, platform::texts::Konfirmasi, this))
        return;

    // One audit date for the whole run, taken now: a run that starts after
    // midnight closes the new day, whenever the window was opened.
    const QString loadedDate = Label12->text();
    const QDate auditDate = platform::Clock::today();
    Label12->setText(platform::shortDateText(auditDate));

    PostingRunResult result;
    std::exception_ptr failure;
    runPosting(auditDate, result, failure);
    if (failure || result.outcome != PostingRunOutcome::Closed)
        Label12->setText(loadedDate);
    showRunOutcome(auditDate, result, failure);
}

// The counts are taken again: a guest may have come or gone since the list
// was loaded. False, once said why, while a guest is due out or due in (or
// when the counts could not be read).
bool tutuphari::guestsAllowPosting()
{
    int dueOut = 0;
    int dueIn = 0;
    const bool counted = platform::guarded(
        this,
        [&] {
            const QSqlDatabase db = core::hotelDb();
            const auto close = records::readCloseRecord(db);
            if (!close)
                throw platform::DbError(QString(), QStringLiteral("PostNightAudit"),
                                        QStringLiteral("the close record is missing"));
            dueOut = records::dueDepartures(db, records::DueOutDate(*close));
            dueIn = records::dueArrivals(db, records::DueInDate(platform::Clock::now()));
        },
        platform::texts::ProcessFailed);
    if (!counted)
        return false;
    Text3->setText(QString::number(dueOut));
    Text4->setText(QString::number(dueIn));
    if (dueOut != 0) {
        platform::notice(GuestsDueOut, QString(), this);
        return false;
    }
    if (dueIn != 0) {
        platform::notice(GuestsDueIn, QString(), this);
        return false;
    }
    return true;
}

// Runs the night on the running screen; a failure is kept for the outcome
// to show once the screen is put back.
void tutuphari::runPosting(const QDate &auditDate, PostingRunResult &result, std::exception_ptr &failure)
{
    RunningScreen running(Label5, Label11, Label14,
                          {Command5, Command10, Command9, Command1, Command6, command30, Command7, Command20});
    QString stage;
    QElapsedTimer sincePaint;
    const PostingRunProgress progress = runProgress(stage, sincePaint);
    try {
        result = RunNightAudit(core::hotelDb(), auditDate, core::LoginState::instance().userId(), progress);
    } catch (const platform::ProgramEnded &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    P1->hide();
}

// What the running screen shows of the run. `stage` and `sincePaint` are
// the caller's, living as long as the run.
PostingRunProgress tutuphari::runProgress(QString &stage, QElapsedTimer &sincePaint)
{
    PostingRunProgress progress;
    // The stage's caption, painted when it changes: the run names its
    // stage again with every charge it posts.
    progress.caption = [this, &stage](const QString &caption) {
        if (caption == stage)
            return;
        stage = caption;
        Label5->setText(caption);
        Label5->repaint();
    };
    // The folio and room of the charge at hand: painted at once no more
    // than a few times a second, as painting each of thousands of rows
    // would cost more than posting it.
    sincePaint.start();
    progress.charge = [this, &sincePaint](const QString &folio, const QString &room) {
        Label11->setText(folio);
        Label14->setText(room);
        if (sincePaint.elapsed() >= ChargePaintMs) {
            Label11->repaint();
            Label14->repaint();
            sincePaint.restart();
        }
    };
    progress.chargesPosted = [this] {
        Label11->hide();
        Label14->hide();
    };
    progress.log = platform::progressOn(P1, true);
    return progress;
}

// How the run ended: the failure or the refusal said, or the closed
// day's notices and the window closed.
void tutuphari::showRunOutcome(const QDate &auditDate, const PostingRunResult &result,
                               const std::exception_ptr &failure)
{
    if (failure) {
        platform::guarded(this, [&] { std::rethrow_exception(failure); }, platform::texts::ProcessFailed);
        return;
    }
    switch (result.outcome) {
    case PostingRunOutcome::AlreadyClosed:
        platform::notice(alreadyClosedText(), QString(), this);
        return;
    case PostingRunOutcome::WrongChargeTo:
        platform::notice(wrongChargeToText(result.wrongChargeToRoom), QString(), this);
        return;
    case PostingRunOutcome::Closed:
        break;
    }
    showClosedDay(auditDate, result);
}

void tutuphari::showClosedDay(const QDate &auditDate, const PostingRunResult &result)
{
    showLastClose(auditDate, result.closeTime);
    Command20->setEnabled(false);
    for (const OrphanDailyCharge &orphan : result.orphans)
        platform::notice(orphanDailyChargeText(orphan), QString(), this);
    // No figure goes missing unseen: the rows the night could not reach
    // are named before the run says it is done.
    if (!result.missing.isEmpty())
        platform::notice(missingFiguresText(result.missing), QString(), this);
    platform::notice(RunDone, QString(), this);
    platform::windows().close(Name);
}

} // namespace audit
