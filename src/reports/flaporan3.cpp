/*
 * Reprints the bill of a past stay by the folio number in Text1. The number is typed, or set
 * through setFolio() after cmdPilihTamu has opened the guest picker. Both print buttons build
 * their request with requestOf() at the click, so they use the text as it then stands plus the
 * data of the logged-in user. The simple invoice reports its outcome here; the detailed bill gets
 * the progress bar and returns nothing this window acts on.
 */
#include "reports/flaporan3.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "handoffs/flaporan3.h"
#include "platform/controls.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "reports/dialogcontrols.h"
#include "reports/invoicereprint.h"
#include "reports/pilihtamu.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

const QString Flaporan3::Name = QStringLiteral("Flaporan3");

namespace {

const QString ShowReportTip = QStringLiteral(" Tombol untuk menampilkan laporan ");

// The user name and the signature column come from the shared login state, so a print reflects who
// is logged in at that moment.
ReprintRequest requestOf(const QLineEdit *Text1)
{
    const core::LoginState &state = core::LoginState::instance();
    return {Text1->text(), state.userName(), state.guestSignatureColumn()};
}

} // namespace

Flaporan3::Flaporan3(QWidget *parent) : QWidget(parent)
{
    setUpDialog(this, Name, QStringLiteral("Masukkan Nomor"), 5250, 3540);

    Frame1 = platform::named(new QFrame(this), "Frame1");
    Label5 = platform::titleBand(Frame1, "Label5", QStringLiteral("Masukkan Nomor"), QStringLiteral("Arial"), 15.75);
    // Appended to the sheet from titleBand(), since setStyleSheet() replaces the whole text and
    // would drop the band's own style.
    Label5->setStyleSheet(Label5->styleSheet() + QStringLiteral("color: #FFC0FF;"));
    Label4 = platform::label(Frame1, QStringLiteral("Nomor Tagihan"), "Label4");
    Label1 = platform::label(Frame1, QStringLiteral(":"), "Label1");
    Text1 = platform::field(Frame1, "Text1", QString());
    cmdPilihTamu = platform::button(Frame1, "cmdPilihTamu", QStringLiteral("..."));
    cmdSimple = platform::button(Frame1, "cmdSimple", QStringLiteral("Simple"));
    cmdSimple->setToolTip(ShowReportTip);
    Command1 = platform::button(Frame1, "Command1", QStringLiteral("Tampilkan"));
    Command1->setToolTip(ShowReportTip);
    Command1->hide();
    Command2 = platform::button(Frame1, "Command2", QStringLiteral("Keluar"));
    P1 = platform::named(new QProgressBar(Frame1), "P1");
    P1->setTextVisible(false);
    P1->hide();

    auto *number = new QHBoxLayout;
    number->addWidget(Label4);
    number->addWidget(Label1);
    // The stretch of 1 gives the box the spare width of the row.
    number->addWidget(Text1, 1);
    number->addWidget(cmdPilihTamu);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSimple);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    // This layout belongs to Frame1, and the two rows added to it pass into its ownership, so
    // nothing is deleted by hand.
    auto *frame = new QVBoxLayout(Frame1);
    frame->addWidget(Label5);
    frame->addLayout(number);
    frame->addWidget(P1);
    frame->addStretch();
    frame->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Frame1);

    // A handoff without the flag changes nothing: Command1 is shown here and not hidden again by
    // this window.
    onHandoff<handoffs::Flaporan3Buttons>([this](const handoffs::Flaporan3Buttons &b) {
        if (b.Command1)
            Command1->show();
    });
    connect(cmdPilihTamu, &QPushButton::clicked, this, [this] { pickGuest(); });
    connect(cmdSimple, &QPushButton::clicked, this, [this] { reprintSimple(); });
    connect(Command1, &QPushButton::clicked, this, [this] { reprintDetail(); });
    connect(Command2, &QPushButton::clicked, this, [] { platform::windows().close(Name); });
}

void Flaporan3::setFolio(const QString &folio)
{
    Text1->setText(folio);
}

void Flaporan3::pickGuest()
{
    platform::windows().show(pilihtamu::Name);
}

void Flaporan3::reprintSimple()
{
    platform::guarded(this, [this] {
        const Reprint outcome = ReprintSimpleInvoice(core::hotelDb(), requestOf(Text1), this);
        // No stay and a failure get different texts; any other outcome passes without a notice
        // from this window.
        if (outcome == Reprint::NoStay)
            platform::notice(ReprintNoDataText, platform::programTitle(), this);
        else if (outcome == Reprint::Failed)
            platform::notice(platform::DatabaseFailedText, platform::programTitle(), this);
    });
}

void Flaporan3::reprintDetail()
{
    ReprintDetailedBill(this, requestOf(Text1), P1);
}

} // namespace reports
