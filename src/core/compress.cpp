/*
 * Runs the deletion of old guest history from a small window. The clerk picks a date and confirms,
 * then the purge goes to a worker thread while a local event loop keeps this window painting.
 * Progress comes back as queued calls to showProgress(), and an error comes back as a stored
 * exception that is rethrown once the thread has ended. The click handler does not return until
 * the worker is done, so the worker may use the handler's local variables.
 */
#include "core/compress.h"

#include "core/connection.h"
#include "core/databasefiles.h"
#include "handoffs/optimasi2.h"
#include "handoffs/windows.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace core {

const QString Compress::Name = QStringLiteral("Compress");

namespace {
const QString ReservationStage = QStringLiteral("Data Reservasi Histori");
const QString StayStage = QStringLiteral("Data Tamu,Tagihan Harian dan Tagihan Histori");
} // namespace

Compress::Compress(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Backup & Compress Data"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);

    Text1 = platform::named(new QDateEdit(this), "Text1");
    Text1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The picker shows the date; the box it writes, which the purge reads,
    // stays out of sight.
    DTPicker1 = platform::dateBox(this, "DTPicker1");
    Text1->hide();

    Label4 = platform::label(this, QString(), "Label4");
    Label4->hide();
    P1 = platform::named(new QProgressBar(this), "P1");
    P2 = platform::named(new QProgressBar(this), "P2");
    P1->hide();
    P2->hide();

    CmdSimpan3 = platform::button(this, "CmdSimpan3", QStringLiteral("Backup"));
    Command1 = platform::button(this, "Command1", QStringLiteral("Compress"));
    Command3 = platform::button(this, "Command3", QStringLiteral("Exit"));

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(platform::label(this, QStringLiteral("Hapus data tamu yang check out sebelum")));
    dateRow->addWidget(Text1);
    dateRow->addWidget(DTPicker1);
    dateRow->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdSimpan3);
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(platform::titleBand(this, "Label1", QStringLiteral("Back Up dan Compress Data")));
    layout->addWidget(platform::label(
        this, QStringLiteral("Proses hapus data Histori sampai dengan batas tanggal transaksi terpilih")));
    layout->addLayout(dateRow);
    layout->addWidget(Label4);
    layout->addWidget(P1);
    layout->addWidget(P2);
    layout->addLayout(buttons);

    // One way only: a date set on Text1 does not reach the picker.
    connect(DTPicker1, &QDateEdit::dateChanged, Text1, &QDateEdit::setDate);
    connect(CmdSimpan3, &QPushButton::clicked, this, &Compress::CmdSimpan3_Click);
    connect(Command1, &QPushButton::clicked, this, &Compress::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
}

void Compress::load()
{
    DTPicker1->setDate(platform::Clock::today());
    // Set directly as well, since dateChanged is not emitted when the picker already holds today's
    // date.
    Text1->setDate(platform::Clock::today());
}

void Compress::CmdSimpan3_Click()
{
    // Enabled at once, whether or not a copy is then made.
    Command1->setEnabled(true);
    platform::windows().show(handoffs::windows::Optimasi2, handoffs::Optimasi2Setup{true});
}

void Compress::Command1_Click()
{
    // Taken once, so the date the clerk confirms is the same one the worker purges by.
    const QDate lastDay = DTPicker1->date();
    if (!platform::question(
            QStringLiteral("Yakin ingin menghapus data tamu check out sebelum tanggal ") +
                lastDay.toString(QStringLiteral("dd/MM/yyyy"))
                + QStringLiteral("?"),
            platform::texts::Konfirmasi, this))
        return;

    for (QPushButton *b : {CmdSimpan3, Command1, Command3})
        b->setEnabled(false);
    P1->setValue(0);
    P2->setValue(0);
    P1->show();
    Label4->show();
    // The purge runs on a worker thread with a connection of its own; the
    // window's thread shows its progress, repaints and keeps the hotel
    // connection free for the clerk's saves. Clicks wait until it ends.
    const auto progress = [this](PurgeStage stage, int outer, int outerTotal, int inner, int innerTotal) {
        // The worker makes this call, but widgets may be touched only on the window's thread, so
        // the numbers are copied into an event that thread handles later.
        QMetaObject::invokeMethod(
            this, [=, this] { showProgress(int(stage), outer, outerTotal, inner, innerTotal); },
            Qt::QueuedConnection);
    };
    // Only the path is handed over: a QSqlDatabase connection may be used only in the thread that
    // created it.
    const QString file = hotelDb().databaseName();
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            purgeHistoryFile(file, lastDay, progress);
        } catch (...) {
            // An exception that left the thread's function would end the program. It is kept here
            // and read only after wait(), so the two threads never touch it at once.
            failure = std::current_exception();
        }
    }));
    QEventLoop running;
    // Connected before start(), so even a purge that ends at once is noticed: its quit is queued
    // to this thread and ends the loop when exec() runs.
    connect(worker.get(), &QThread::finished, &running, &QEventLoop::quit);
    worker->start();
    running.exec(QEventLoop::ExcludeUserInputEvents);
    // finished is emitted shortly before the thread really ends, and a QThread must not be
    // destroyed while still running.
    worker->wait();
    // The progress the worker told before it ended.
    QCoreApplication::sendPostedEvents(this);
    // A null failure throws nothing, which is the successful case.
    const bool done = platform::guarded(
        this, [&] { if (failure) std::rethrow_exception(failure); }, platform::texts::ProcessFailed);
    P1->setValue(P1->maximum());
    P1->hide();
    P2->hide();
    Label4->hide();
    CmdSimpan3->setEnabled(true);
    Command3->setEnabled(true);
    if (!done) {
        // After a failed run the clerk may try again straight away. After a successful one the
        // button stays off.
        Command1->setEnabled(true);
        return;
    }
    platform::notice(QStringLiteral("Data sudah dihapus!"), QString(), this);
}

void Compress::showProgress(int stage, int outer, int outerTotal, int inner, int innerTotal)
{
    Label4->setText(PurgeStage(stage) == PurgeStage::Reservations ? ReservationStage : StayStage);
    P2->setVisible(PurgeStage(stage) == PurgeStage::Stays);
    // A maximum of 0 would turn the bar into a endless busy indicator, so an empty stage gets 1
    // and is shown full: a total of 0 gives 1 of 1, while 3 of 12 stays 3 of 12. The maximum is
    // set before the value because QProgressBar ignores a value outside its range.
    P1->setMaximum(qMax(outerTotal, 1));
    P1->setValue(outerTotal == 0 ? P1->maximum() : outer);
    P2->setMaximum(qMax(innerTotal, 1));
    P2->setValue(innerTotal == 0 ? P2->maximum() : inner);
}

} // namespace core
