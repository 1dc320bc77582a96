// The advance deposit entry with its receipt, and petty cash with its voucher.
#include "audit/archive.h"
#include "cashier/isideposito.h"
#include "cashier/registration.h"
#include "cashier/transkas.h"
#include "core/connection.h"
#include "handoffs/daftartravel.h"
#include "handoffs/isideposito.h"
#include "handoffs/tipekamar.h"
#include "platform/dates.h"
#include "platform/database.h"
#include "platform/failure.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "platform/windowregistry.h"
#include "records/reservations.h"
#include "records/textlengths.h"
#include "support/boundedboxes.h"
#include "support/fixture.h"
#include "support/layoutcheck.h"
#include "support/otherdesk.h"
#include "support/windows.h"
#include "support/workstation.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using cashier::isiDeposito;
using cashier::transkas;
using handoffs::isiDepositoSetup;
using platform::windows;

namespace {

// The one reservation most cases work on. The refusal messages and the log entries compared below
// spell this number out, so a change here has to be carried into those literals too.
const QString Rsv = QStringLiteral("RV0324070007");

// Fixture for the deposit window, run against a real database. A test puts rows and counters in
// place, opens the window through the registry, sets its boxes and clicks its buttons as a clerk
// would, then checks the messages shown, the stored rows and the number counter. The petty cash
// fixture further down inherits all of this.
class DepositTest : public testsupport::HotelTest {
protected:
    // The base set-up comes first, since the statement below already needs the database it
    // provides. Registering the cashier windows is what lets `openFor` show one by its name.
    void SetUp() override
    {
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
        // The counter helpers update and read the row of user 07 and never create it. Without this
        // row `setCounter` would change nothing and `counter` would read 0 whatever happened. OR
        // IGNORE leaves a row that already exists as it is.
        platform::execSql(db(), QStringLiteral("INSERT OR IGNORE INTO hitung (user_id) VALUES ('07')"));
    }

    // SQL parameters can stand for values but not for column names, so the column is spliced into
    // the statement and only the value is bound. Pass literals such as "AV" or "ks" as the column.
    void setCounter(const char *column, int value)
    {
        platform::execSql(db(), QStringLiteral("UPDATE hitung SET %1 = ? WHERE user_id = '07'").arg(QLatin1String(column)),
                          {value});
    }
    // Reads the last number taken, not the next one: with 41 stored, the window offers 42. A
    // missing row or a null also comes out as 0.
    int counter(const char *column)
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT %1 FROM hitung WHERE user_id = '07'")
                                             .arg(QLatin1String(column)))
            .toInt();
    }
    // Returns the first column of the first row as text, so money is compared as the text of its
    // raw integer. SQLite's || yields null as soon as one operand is null, so a check on joined
    // columns also fails when one of them was left null.
    QString scalar(const char *sql, std::initializer_list<QVariant> values = {})
    {
        return platform::scalarSql(db(), QString::fromLatin1(sql), values).toString();
    }

    // Stores a reservation with fixed dates and travel agent, varying only in number, status and
    // name. Several checks rely on those fixed values, such as "Travel One" on the receipt.
    void addReservation(const QString &norsv, const QString &status = records::ReservationStatus::Confirmed,
                        const QString &name = QStringLiteral("Budi"))
    {
        records::Reservation r;
        r.norsv = norsv;
        r.nama = name;
        r.alamat = QStringLiteral("Jl. Merdeka 1");
        r.tanggal_CI = QDate(2024, 3, 20);
        r.Tanggal_CO = QDate(2024, 3, 22);
        r.tanggal_rs = QDate(2024, 3, 15);
        r.Status = status;
        r.idtravel = QStringLiteral("TRV1");
        r.namatravel = QStringLiteral("Travel One");
        records::addReservation(db(), r);
    }

    // The key depends on the kind: a reservation number for Reservation, a deposit number for
    // Deposit, and nothing for NonGuest. Opening by reservation also finds a deposit already taken
    // on it, and the window then offers change and delete instead of save. The tests fetch the
    // pointer anew at each opening.
    isiDeposito *openFor(isiDepositoSetup::Kind kind, const QString &key = QString())
    {
        windows().show(isiDeposito::Name, isiDepositoSetup{kind, key});
        return testsupport::find<isiDeposito>();
    }

    // Saves the window's deposit, answering Yes; the number saved.
    QString saveWith(isiDeposito *w, const QString &amount)
    {
        // Sets the text directly, without pressing Enter, so the step that formats and spells the
        // amount on Enter is not run first.
        w->Text5->setText(amount);
        // The answer has to be waiting before the click, because the question is asked while the
        // click is being handled.
        messages.answerYes();
        w->Command1->click();
        // This is what the number box shows after the click, also when the save was refused. It
        // proves nothing about a stored row, so callers check the table as well.
        return w->txtNomor->text();
    }

    // Finds the receipt or voucher among the application's top-level widgets, as the window hands
    // out no pointer to it. Only a visible one counts, and tests close theirs when done so that a
    // later search cannot pick up an old print. Gives nullptr when none is open.
    static platform::ReportPreview *preview()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<platform::ReportPreview *>(w); p && p->isVisible())
                return p;
        return nullptr;
    }
    // Reads the caption from the report's layout rather than from anything drawn, so it shows the
    // full text even where the print would cut it.
    static QString caption(platform::ReportPreview *p, const char *control)
    {
        return p->report().layout().control(QString::fromLatin1(control)).caption;
    }
};

// Follows one deposit from the opened window through the save to the printed receipt, checking at
// each stage which buttons are offered and what has been written.
TEST_F(DepositTest, SaveForReservationTakesTheNumberSetsDepositAndPrints)
{
    // With 41 as the last number taken, the window must show 0042 at the end of its number, and
    // the save must move the counter to 42.
    setCounter("AV", 41);
    addReservation(Rsv);
    isiDeposito *w = openFor(isiDepositoSetup::Kind::Reservation, Rsv);
    ASSERT_NE(w, nullptr);
    // For a reservation without a deposit only the save button is offered; change and delete stay
    // hidden, and printing stays disabled until there is something saved to print.
    EXPECT_FALSE(w->Command1->isHidden());
    EXPECT_TRUE(w->Command6->isHidden());
    EXPECT_TRUE(w->Command7->isHidden());
    EXPECT_EQ(w->txtNomor->text(), QStringLiteral("AV0324070042"));
    EXPECT_EQ(w->Text8->text(), QStringLiteral("Budi"));
    EXPECT_FALSE(w->Command5->isEnabled());

    // Saved without Enter: the receipt still spells the saved amount.
    EXPECT_EQ(saveWith(w, QStringLiteral("1500000")), QStringLiteral("AV0324070042"));
    // Compares the whole list, so an extra message or a different order fails too: first the
    // question, then the confirmation.
    EXPECT_EQ(messages.texts(),
              QStringList({QStringLiteral(" Data Anda sudah benar dan ingin disimpan ?"),
                           QStringLiteral("Data Sudah disimpan")}));
    EXPECT_EQ(scalar("SELECT Applied FROM deposito WHERE nomor = 'AV0324070042'"), QStringLiteral("N"));
    // Amounts are stored as the raw integer of Money, so the expected value is built through the
    // same type instead of being written out.
    EXPECT_EQ(scalar("SELECT dp FROM deposito WHERE nomor = 'AV0324070042'"),
              QString::number(platform::Money::fromWhole(1500000).raw()));
    EXPECT_EQ(scalar("SELECT Status FROM reservasi WHERE norsv = ?", {Rsv}), QStringLiteral("Deposit"));
    EXPECT_EQ(scalar("SELECT modul || '/' || submodul || '/' || keterangan FROM LogActivity_temp"),
              QStringLiteral("Reservasi/Advance Deposit/Adv Deposit baru No: AV0324070042 No Rsv: RV0324070007"));
    EXPECT_EQ(counter("AV"), 42);
    // Once saved, the same entry cannot be saved again, which would take a second number for one
    // payment; only printing is open now.
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_TRUE(w->Command5->isEnabled());

    // Clears the messages of the save, so that the next check proves that printing itself showed
    // none.
    messages.clear();
    w->Command5->click();
    EXPECT_TRUE(messages.shown.empty());
    platform::ReportPreview *p = preview();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(caption(p, "Label4"), QStringLiteral("AV0324070042"));
    EXPECT_EQ(caption(p, "Label8"), QStringLiteral("1,500,000.00"));
    EXPECT_EQ(caption(p, "Label9"), QStringLiteral("# SATU JUTA LIMA RATUS RIBU RUPIAH #"));
    EXPECT_EQ(caption(p, "Label11"), QStringLiteral("Tester"));
    EXPECT_EQ(caption(p, "Label34"), QStringLiteral("Travel One"));
    p->close();
}

// The payer's name, address and note take what the receipt holds whole; a
// reservation's stored longer shows, saves and prints whole.
TEST_F(DepositTest, NameAddressAndNoteTakeWhatTheReceiptHoldsAndKeepWhatIsStoredLonger)
{
    // This name has 50 characters where the box takes 40, so it can only come from stored data,
    // not from typing. The three assertions below keep the test meaningful: should a limit grow
    // past its sample, they fail instead of letting the test pass without testing anything.
    const QString name = QStringLiteral("RADEN MAS MUHAMMAD WIBOWO SANTOSO HADIKUSUMO PUTRA");
    const QString address = QStringLiteral("JL. JENDERAL GATOT SUBROTO KAVLING 52 MERDEKA RAYA BANDUNG UTARA");
    const QString note = testsupport::noteStoredLonger();
    ASSERT_GT(name.size(), records::PersonNameLength);
    ASSERT_GT(address.size(), records::AddressLength);
    ASSERT_GT(note.size(), records::NoteLength);
    addReservation(Rsv, records::ReservationStatus::Confirmed, name);
    // Written straight into the table, past any limit of an entry window. No WHERE is needed, as
    // this is the only reservation.
    platform::execSql(db(), QStringLiteral("UPDATE reservasi SET alamat = ?, catatan = ?"), {address, note});
    isiDeposito *w = openFor(isiDepositoSetup::Kind::Reservation, Rsv);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Text8->text(), name);
    EXPECT_EQ(w->Text9->text(), address);
    EXPECT_EQ(w->Text4->text(), note);
    const QString nomor = saveWith(w, QStringLiteral("1000"));
    EXPECT_EQ(scalar("SELECT nama || '|' || alamat || '|' || catatan FROM deposito WHERE nomor = ?", {nomor}),
              name + QLatin1Char('|') + address + QLatin1Char('|') + note);

    // A new deposit after the longer one: the boxes are bound again.
    w = openFor(isiDepositoSetup::Kind::NonGuest);
    // Pairs each box with its own limit, to show that the room made for the longer stored texts
    // does not carry over to the next deposit.
    for (const auto &[box, length] : {std::pair{w->Text8, records::PersonNameLength},
                                      std::pair{w->Text9, records::AddressLength},
                                      std::pair{w->Text4, records::NoteLength}}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->maxLength(), length);
        testsupport::expectTypingKeeps(box, length);
    }
    // A clerk's note of several clauses is kept as written.
    w->Text8->setText(QStringLiteral("Walk-in payer"));
    w->Text9->setText(QStringLiteral("Jl. Mawar"));
    testsupport::typeNote(w->Text4);
    const QString second = saveWith(w, QStringLiteral("1000"));
    EXPECT_EQ(scalar("SELECT catatan FROM deposito WHERE nomor = ?", {second}), testsupport::VipNote);
    w->close();
}

// Covers a deposit without a reservation, and the step of the four-digit number from 9999 back to
// 1.
TEST_F(DepositTest, NonGuestTouchesNoReservationAndNumbersWrap)
{
    setCounter("AV", 9999);
    // No deposit is taken on this reservation. It is there so that a status written by mistake
    // would show up in the check below.
    addReservation(Rsv);
    isiDeposito *w = openFor(isiDepositoSetup::Kind::NonGuest);
    EXPECT_EQ(w->Label1->text(), QStringLiteral(" Advance Deposit Non Guest "));
    EXPECT_EQ(w->Text12->text(), QStringLiteral("NoRsv"));
    EXPECT_TRUE(w->txtNomor->text().endsWith(QStringLiteral("0001")));
    w->Text8->setText(QStringLiteral("Walk-in payer"));
    saveWith(w, QStringLiteral("250000"));
    // The counter itself restarts, holding 1 and not 10000. That is why the window opened next
    // offers 0002.
    EXPECT_EQ(counter("AV"), 1);
    EXPECT_EQ(scalar("SELECT Status FROM reservasi WHERE norsv = ?", {Rsv}), QStringLiteral("Confirmed"));
    w->close();
    w = openFor(isiDepositoSetup::Kind::NonGuest);
    EXPECT_TRUE(w->txtNomor->text().endsWith(QStringLiteral("0002")));
}

// Each case spoils one field and leaves the others valid, so the refusal can only come from that
// field. A dash counts as no name, and an amount of zero is refused however it is written.
TEST_F(DepositTest, SpoiledEntriesWriteNothing)
{
    addReservation(Rsv);
    struct Case {
        const char *what;
        const char *name;
        const char *amount;
        const char *rooms;
    };
    const Case cases[] = {
        {"name dash", "-", "1000", "1"},
        {"name empty", "", "1000", "1"},
        {"amount empty", "Budi", "", "1"},
        {"amount zero", "Budi", "0", "1"},
        {"amount zero decimals", "Budi", "0.00", "1"},
        {"no rooms", "Budi", "1000", "0"},
        {"rooms empty", "Budi", "1000", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        isiDeposito *w = openFor(isiDepositoSetup::Kind::Reservation, Rsv);
        w->Text8->setText(QString::fromLatin1(c.name));
        w->Text7->setText(QString::fromLatin1(c.rooms));
        w->Text5->setText(QString::fromLatin1(c.amount));
        // No answer is prepared, as the entry is refused before the question is asked; the message
        // list must hold the refusal alone.
        w->Command1->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Lengkapi data terlebih dahulu .... ")});
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM deposito"), QStringLiteral("0"));
        EXPECT_EQ(scalar("SELECT Status FROM reservasi"), QStringLiteral("Confirmed"));
        // A refused save must not use up a number, or the sequence would have a gap.
        EXPECT_EQ(counter("AV"), 0);
    }
}

// A new deposit is taken only for a reservation that still awaits its
// guest; the refusal says what became of the reservation.
TEST_F(DepositTest, AnEndedReservationTakesNoNewDepositAndSaysWhy)
{
    // Each change is made after the window has been opened, so what the window loaded still looks
    // fine. Only a check made at the save itself can catch it.
    const struct {
        const char *what;
        const char *change;
        QString text;
    } cases[] = {
        {"checked in", "UPDATE reservasi SET Status_CI = 'Y'",
         QStringLiteral(" Reservasi RV0324070007 sudah Check In, deposit baru tidak disimpan ... ")},
        {"cancelled", "UPDATE reservasi SET Status = 'Cancel'",
         QStringLiteral(" Reservasi RV0324070007 sudah di Cancel atau dihapus, deposit baru tidak disimpan ... ")},
        {"deleted", "UPDATE reservasi SET Status = 'Deleted'",
         QStringLiteral(" Reservasi RV0324070007 sudah di Cancel atau dihapus, deposit baru tidak disimpan ... ")},
        {"archived", "DELETE FROM reservasi",
         QStringLiteral(" Reservasi RV0324070007 sudah tidak ada, data tidak disimpan ... ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each round from a fresh confirmed reservation. The deposit table needs no
        // clearing, since no round may leave a row in it.
        platform::execSql(db(), QStringLiteral("DELETE FROM reservasi"));
        addReservation(Rsv);
        isiDeposito *w = openFor(isiDepositoSetup::Kind::Reservation, Rsv);
        platform::execSql(db(), QString::fromLatin1(c.change));
        messages.clear();
        saveWith(w, QStringLiteral("1000"));
        // Only the last message is compared, because the question comes first and is answered with
        // Yes; the refusal follows it.
        EXPECT_EQ(messages.texts().last(), c.text);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM deposito"), QStringLiteral("0"));
        EXPECT_EQ(counter("AV"), 0);
    }
}

// The deposit of a reservation that no longer awaits its guest stays in the
// deposit list until it is applied or refunded, and its note and amount are
// still changed there; only the reservation keeps its status. Archived, the
// reservation lives on in history alone.
TEST_F(DepositTest, TheDepositOfAnEndedReservationIsUpdatedAndTheReservationKeepsItsStatus)
{
    // Taking the deposit has set the reservation to "Deposit", so that is the status expected
    // where the change touches only Status_CI. In the other cases the status set by the change
    // must survive the update.
    const struct {
        const char *what;
        const char *change;
        const char *status; // the reservation's status afterwards; nullptr: archived
    } cases[] = {
        {"checked in", "UPDATE reservasi SET Status_CI = 'Y'", "Deposit"},
        {"checked in, its status moved on", "UPDATE reservasi SET Status_CI = 'Y', Status = 'Walk In'", "Walk In"},
        {"cancelled", "UPDATE reservasi SET Status = 'Cancel'", "Cancel"},
        {"deleted", "UPDATE reservasi SET Status = 'Deleted'", "Deleted"},
        {"archived by the night audit", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier round leaves its deposit behind, and perhaps a history row. Both tables are
        // emptied along with the reservations, so that the same number can be used again.
        platform::execSql(db(), QStringLiteral("DELETE FROM reservasi"));
        platform::execSql(db(), QStringLiteral("DELETE FROM reservasihis"));
        platform::execSql(db(), QStringLiteral("DELETE FROM deposito"));
        addReservation(Rsv);
        const QString nomor = saveWith(openFor(isiDepositoSetup::Kind::Reservation, Rsv), QStringLiteral("1000"));
        if (c.change) {
            platform::execSql(db(), QString::fromLatin1(c.change));
        } else {
            // The last case runs the audit's own archiving step inside a transaction. The
            // assertion after the commit makes sure the reservation has really left the live table
            // before the update is tried.
            platform::execSql(db(), QStringLiteral("UPDATE reservasi SET Status = 'Cancel'"));
            platform::Transaction tx(db());
            audit::ArchiveToHistory(db(), {});
            tx.commit();
            ASSERT_EQ(scalar("SELECT COUNT(*) FROM reservasi"), QStringLiteral("0"));
        }

        // Opens by deposit number, as the list would, because an archived reservation can no
        // longer lead to its deposit.
        isiDeposito *w = openFor(isiDepositoSetup::Kind::Deposit, nomor);
        messages.clear();
        w->Text4->setText(QStringLiteral("Refund on request"));
        w->Text5->setText(QStringLiteral("750000"));
        w->Command6->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Data sudah di Update")});
        EXPECT_EQ(scalar("SELECT catatan FROM deposito WHERE nomor = ?", {nomor}), QStringLiteral("Refund on request"));
        EXPECT_EQ(scalar("SELECT dp FROM deposito WHERE nomor = ?", {nomor}),
                  QString::number(platform::Money::fromWhole(750000).raw()));
        if (c.status)
            EXPECT_EQ(scalar("SELECT Status FROM reservasi WHERE norsv = ?", {Rsv}), QString::fromLatin1(c.status));
        else
            EXPECT_EQ(scalar("SELECT Status FROM reservasihis WHERE norsv = ?", {Rsv}), QStringLiteral("Cancel"));
        // Sorting by urut downwards puts the newest log entry first, and the helper reads just
        // that row; the entry made when the deposit was saved comes after it.
        EXPECT_EQ(scalar("SELECT keterangan FROM LogActivity_temp ORDER BY urut DESC"),
                  QStringLiteral("Edit Deposit No: ") + nomor + QStringLiteral(" No Rsv: ") + Rsv);
    }
}

// Takes a deposit, changes it and deletes it, opening the window afresh for each step, and checks
// the log entry each one leaves.
TEST_F(DepositTest, UpdateAndDeleteAnExistingDeposit)
{
    addReservation(Rsv);
    const QString nomor = saveWith(openFor(isiDepositoSetup::Kind::Reservation, Rsv), QStringLiteral("1500000"));
    messages.clear();

    // The same kind and key as in the first opening, but now a deposit exists: the window loads it
    // and offers change in place of save.
    isiDeposito *w = openFor(isiDepositoSetup::Kind::Reservation, Rsv);
    EXPECT_TRUE(w->Command1->isHidden());
    EXPECT_FALSE(w->Command6->isHidden());
    EXPECT_EQ(w->txtNomor->text(), nomor);
    EXPECT_EQ(w->Text5->text(), QStringLiteral("1,500,000.00"));
    EXPECT_EQ(w->Label11->text(), QStringLiteral("SATU JUTA LIMA RATUS RIBU RUPIAH"));
    EXPECT_FALSE(w->Command5->isEnabled());
    // The number boxes only show the deposit's keys: padded or cleared,
    // the update and the delete still reach the deposit opened.
    w->txtNomor->setText(QStringLiteral(" AV0000000001 "));
    w->Text12->clear();
    w->Text5->setText(QStringLiteral("2000000"));
    w->Command6->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Data sudah di Update")});
    EXPECT_EQ(scalar("SELECT dp FROM deposito"), QString::number(platform::Money::fromWhole(2000000).raw()));
    EXPECT_EQ(scalar("SELECT keterangan FROM LogActivity_temp ORDER BY urut DESC"),
              QStringLiteral("Edit Deposit No: ") + nomor + QStringLiteral(" No Rsv: ") + Rsv);

    // Opened again, so that the delete acts on the deposit as it stands after the change to
    // 2,000,000 and not on the earlier copy.
    messages.clear();
    w = openFor(isiDepositoSetup::Kind::Reservation, Rsv);
    w->txtNomor->clear();
    messages.answerYes();
    w->Command7->click();
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("Anda yakin ingin menghapus Deposit ini? "),
                                             QStringLiteral(" Deposito sudah dihapus")}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM deposito"), QStringLiteral("0"));
    EXPECT_EQ(scalar("SELECT Status FROM reservasi"), QStringLiteral("Confirmed"));
    EXPECT_EQ(scalar("SELECT keterangan FROM LogActivity_temp ORDER BY urut DESC"),
              QStringLiteral("Hapus Deposit No: ") + nomor + QStringLiteral(" No Rsv: ") + Rsv);
}

// Whatever the reservation stood at when the deposit is deleted (set by
// another desk after the deposit was taken), it is confirmed again, unless
// it was cancelled or deleted.
TEST_F(DepositTest, DeleteConfirmsTheReservationUnlessItIsCancelledOrDeleted)
{
    // Pairs the status found at the delete with the one expected afterwards. Only "Cancel" and
    // "Deleted" stay as they are, so that removing a deposit never brings an ended reservation
    // back.
    const struct {
        const char *before;
        const char *after;
    } cases[] = {{"Deposit", "Confirmed"}, {"Walk In", "Confirmed"}, {"Block", "Confirmed"},
                 {"Open", "Confirmed"},    {"Confirmed", "Confirmed"}, {"Cancel", "Cancel"},
                 {"Deleted", "Deleted"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before);
        platform::execSql(db(), QStringLiteral("DELETE FROM reservasi"));
        addReservation(Rsv);
        const QString nomor = saveWith(openFor(isiDepositoSetup::Kind::Reservation, Rsv), QStringLiteral("1000"));
        // Set after the deposit was saved, since the save itself writes "Deposit" and would
        // overwrite a status given earlier.
        platform::execSql(db(), QStringLiteral("UPDATE reservasi SET Status = ?"), {QString::fromLatin1(c.before)});
        isiDeposito *w = openFor(isiDepositoSetup::Kind::Deposit, nomor);
        EXPECT_TRUE(w->Command1->isHidden());
        EXPECT_FALSE(w->Command5->isHidden());
        messages.answerYes();
        w->Command7->click();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM deposito"), QStringLiteral("0"));
        EXPECT_EQ(scalar("SELECT Status FROM reservasi"), QString::fromLatin1(c.after));
    }
}

// The deposit is applied to a bill while the window is open. Both the change and the delete must
// notice this in the database, as the window still holds the unapplied deposit.
TEST_F(DepositTest, AppliedMeanwhileRefusesUpdateAndDelete)
{
    addReservation(Rsv);
    const QString nomor = saveWith(openFor(isiDepositoSetup::Kind::Reservation, Rsv), QStringLiteral("1000"));
    isiDeposito *w = openFor(isiDepositoSetup::Kind::Reservation, Rsv);
    {
        // A second connection under its own name plays the other desk. The inner block ends the
        // life of this handle before removeDatabase is called, as Qt wants no handle of a
        // connection left in use when it is removed.
        QSqlDatabase other = QSqlDatabase::cloneDatabase(db(), QStringLiteral("other"));
        ASSERT_TRUE(other.open());
        platform::execSql(other, QStringLiteral("UPDATE deposito SET Applied = 'Y'"));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    messages.clear();
    w->Text5->setText(QStringLiteral("2000000"));
    w->Command6->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Deposit ") + nomor +
                                            QStringLiteral(" sudah di Apply ke tagihan, data tidak disimpan ... ")});
    EXPECT_EQ(scalar("SELECT dp FROM deposito"), QString::number(platform::Money::fromWhole(1000).raw()));
    messages.clear();
    messages.answerYes();
    w->Command7->click();
    // The delete asks first and is answered with Yes, so the refusal is the last message, not the
    // only one.
    EXPECT_EQ(messages.texts().last(),
              QStringLiteral(" Deposit ") + nomor + QStringLiteral(" sudah di Apply ke tagihan, tidak bisa dihapus ... "));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM deposito"), QStringLiteral("1"));
    EXPECT_EQ(scalar("SELECT nomor FROM deposito"), nomor);
}

// A window filled for one reservation must show nothing of it when opened for another: amount,
// words and room type return to their starting values, and the save button is back.
TEST_F(DepositTest, EachOpeningStartsFromTheLoadState)
{
    addReservation(Rsv);
    addReservation(QStringLiteral("RV0324070008"), records::ReservationStatus::Confirmed, QStringLiteral("Sari"));
    saveWith(openFor(isiDepositoSetup::Kind::Reservation, Rsv), QStringLiteral("1500000"));
    isiDeposito *w = openFor(isiDepositoSetup::Kind::Reservation, QStringLiteral("RV0324070008"));
    EXPECT_EQ(w->Text8->text(), QStringLiteral("Sari"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->Label11->text(), QStringLiteral("-"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("-"));
    EXPECT_FALSE(w->Command1->isHidden());
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Command5->isEnabled());
}

// Enter in the amount box checks the amount, formats it and spells it in words. A dash, an empty
// box and zero all count as no amount.
TEST_F(DepositTest, AmountEnterRefusesZeroAndSpellsTheAmount)
{
    isiDeposito *w = openFor(isiDepositoSetup::Kind::NonGuest);
    for (const char *text : {"", "0", "0.00", "-"}) {
        messages.clear();
        w->Text5->setText(QString::fromLatin1(text));
        QTest::keyClick(w->Text5, Qt::Key_Return);
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Jumlah harus diisi !")}) << text;
    }
    messages.clear();
    w->Text5->setText(QStringLiteral("1500000"));
    QTest::keyClick(w->Text5, Qt::Key_Return);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(w->Text5->text(), QStringLiteral("1,500,000.00"));
    EXPECT_EQ(w->Label11->text(), QStringLiteral("SATU JUTA LIMA RATUS RIBU RUPIAH"));
}

// Choices made in other windows arrive as messages delivered by window name, so the test sends
// those messages itself instead of opening the pickers.
TEST_F(DepositTest, PickersAndDatePickersFillTheirFields)
{
    isiDeposito *w = openFor(isiDepositoSetup::Kind::NonGuest);
    windows().deliver(isiDeposito::Name, handoffs::daftartravelChosen{QStringLiteral("TRV1"), QStringLiteral("Travel One")});
    EXPECT_EQ(w->Text10->text(), QStringLiteral("TRV1"));
    EXPECT_EQ(w->Text11->text(), QStringLiteral("Travel One"));
    windows().deliver(isiDeposito::Name, handoffs::tipekamarChosen{QStringLiteral("DLX"), {}, {}});
    EXPECT_EQ(w->Text3->text(), QStringLiteral("DLX"));

    // The arrival moves the departure text to the next day, whatever the
    // departure picker shows.
    w->DTPicker2->setDate(QDate(2024, 3, 25));
    // The order matters: the departure picker is already on the 25th when the arrival is set to
    // the 10th. The departure text becomes the 11th while the picker stays on the 25th, and the
    // deposit is saved with the 11th, so the text is what counts.
    w->DTPicker1->setDate(QDate(2024, 3, 10));
    EXPECT_EQ(w->Text1->text(), platform::shortDateText(QDate(2024, 3, 10)));
    EXPECT_EQ(w->Text2->text(), platform::shortDateText(QDate(2024, 3, 11)));
    EXPECT_EQ(w->DTPicker2->date(), QDate(2024, 3, 25));
    w->Text8->setText(QStringLiteral("Budi"));
    saveWith(w, QStringLiteral("1000"));
    EXPECT_EQ(scalar("SELECT ci || ' ' || co || ' ' || kodetrav || ' ' || pesan FROM deposito"),
              QStringLiteral("2024-03-10 2024-03-11 TRV1 DLX"));
}

// Derives from the deposit fixture only for its helpers and set-up; GoogleTest does not run the
// deposit tests again for it.
class PettyCashTest : public DepositTest {
protected:
    transkas *open()
    {
        windows().show(transkas::Name);
        return testsupport::find<transkas>();
    }
    // Fills in a complete entry and clicks save. "Andi" is the counterparty, which the cash-out
    // test expects as the signature on the voucher. Tests of a refusal pass an amount that must
    // not be accepted.
    void enter(transkas *w, const QString &kind, const QString &amount)
    {
        w->Combo1->setCurrentText(kind);
        w->Text2->setText(QStringLiteral("Andi"));
        w->Text4->setText(QStringLiteral("Beli ATK"));
        w->Text3->setText(amount);
        w->cmdsimpan->click();
    }
};

// The sign tells the direction: 50,000 received is stored as -50,000 in both amount columns, while
// the voucher prints it without the sign.
TEST_F(PettyCashTest, CashInIsStoredNegativeAndSignedByTheUser)
{
    transkas *w = open();
    EXPECT_EQ(w->txtnomor->text(), QStringLiteral("KS0324070001"));
    EXPECT_FALSE(w->Command1->isEnabled());
    enter(w, QStringLiteral("KAS MASUK"), QStringLiteral("50000"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Data Sudah disimpan")});
    // The five letters are single columns joined in this order: kas Y, co Y, eod N, cetak N and
    // Import N. The trailing 07 is the cashier.
    EXPECT_EQ(scalar("SELECT nobill || '|' || notagihan || '|' || dept || '|' || kas || co || eod || cetak || Import "
                     "|| '|' || kasir FROM tagihan"),
              QStringLiteral("KS0324070001|KAS MASUK|CASH|YYNNN|07"));
    const QString minus = QString::number(platform::Money::fromWhole(-50000).raw());
    EXPECT_EQ(scalar("SELECT jumlah FROM tagihan"), minus);
    EXPECT_EQ(scalar("SELECT TOTAL FROM tagihan"), minus);
    EXPECT_EQ(counter("ks"), 1);
    EXPECT_FALSE(w->cmdsimpan->isEnabled());
    EXPECT_TRUE(w->Command1->isEnabled());

    messages.clear();
    w->txtnomor->clear(); // only shows the number: the voucher is the saved entry's
    w->Command1->click();
    platform::ReportPreview *p = preview();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(caption(p, "Label8"), QStringLiteral("50,000.00"));
    EXPECT_EQ(caption(p, "Label9"), QStringLiteral("# LIMA PULUH RIBU RUPIAH #"));
    EXPECT_EQ(caption(p, "Label6"), QStringLiteral("Dari"));
    EXPECT_EQ(caption(p, "Label11"), QStringLiteral("Tester"));
    p->close();

    // Starts the next entry in the same window: the counter stands at 1, so number 0002 is
    // offered, the amount is back to 0, and saving is open again while printing is not.
    w->Command2->click();
    EXPECT_EQ(w->txtnomor->text(), QStringLiteral("KS0324070002"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->cmdsimpan->isEnabled());
    EXPECT_FALSE(w->Command1->isEnabled());
}

// Another desk holds the hotel file after an entry was saved: "Baru" cannot
// read the next number, and says the read failed, never that nothing was
// saved; the saved entry stays.
TEST_F(PettyCashTest, NewAfterASaveWhileTheFileIsHeldSaysTheReadFailed)
{
    transkas *w = open();
    enter(w, QStringLiteral("KAS MASUK"), QStringLiteral("50000"));
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("Data Sudah disimpan")});
    messages.clear();
    {
        // Holds the database file until the end of this block. The row count below is read after
        // that, when the file is free again.
        const testsupport::FileHeldOnOtherDesk held(core::hotelDatabaseFile());
        ASSERT_TRUE(held.holds());
        // Shortens the wait for a locked file to 50 ms, so that the click fails quickly. The
        // normal wait is restored straight afterwards, or later statements on this connection
        // would give up too early.
        testsupport::setBusyWait(db(), 50);
        w->Command2->click();
        testsupport::setBusyWait(db(), platform::busyWaitMs());
    }
    EXPECT_EQ(messages.texts(), QStringList{platform::DatabaseReadFailedText});
    EXPECT_FALSE(messages.texts().join(QString()).contains(QStringLiteral("Tidak ada data yang disimpan")));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tagihan"), QStringLiteral("1"));
}

// The counterpart of the cash-in test: the amount keeps its positive sign, the label turns to
// "Untuk", and the receiver's name stands where the user's stood.
TEST_F(PettyCashTest, CashOutIsStoredPositiveAndSignedByThePayee)
{
    transkas *w = open();
    enter(w, QStringLiteral("KAS KELUAR"), QStringLiteral("50000"));
    EXPECT_EQ(w->Label4->text(), QStringLiteral("Untuk"));
    EXPECT_EQ(scalar("SELECT jumlah FROM tagihan"), QString::number(platform::Money::fromWhole(50000).raw()));
    w->Command1->click();
    platform::ReportPreview *p = preview();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(caption(p, "Label11"), QStringLiteral("Andi"));
    p->close();
}

// Who the cash came from or went to is a name: the box takes one as long
// as the prints hold whole, and the voucher prints it whole.
TEST_F(PettyCashTest, TheCounterpartyTakesANameOfFullLengthAndTheVoucherPrintsItWhole)
{
    const QString name = QStringLiteral("MUHAMMAD WIBOWO SANTOSO HADIKUSUMO PUTRA");
    ASSERT_EQ(name.size(), records::PersonNameLength);
    transkas *w = open();
    EXPECT_EQ(w->Text2->maxLength(), records::PersonNameLength);
    for (const char *kind : {"KAS MASUK", "KAS KELUAR"}) {
        SCOPED_TRACE(kind);
        messages.clear();
        w->Command2->click();
        w->Combo1->setCurrentText(QString::fromLatin1(kind));
        w->Text2->clear();
        w->Text2->setFocus();
        // Types 44 characters through key events into a box that takes 40, so the last four, "
        // BIN", must be dropped and the name itself kept.
        QTest::keyClicks(w->Text2, name + QStringLiteral(" BIN"));
        EXPECT_EQ(w->Text2->text(), name);
        w->Text4->setText(QStringLiteral("Beli ATK"));
        w->Text3->setText(QStringLiteral("50000"));
        w->cmdsimpan->click();
        w->Command1->click();
        platform::ReportPreview *p = preview();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(caption(p, "Label7"), name);
        EXPECT_EQ(testsupport::printFaults(p->report()), QStringList());
        // Counts the printed items that carry the name uncut: fullText is what should be printed,
        // text is what was placed, and both must equal the name.
        int whole = 0;
        for (const platform::PlacedItem &item : p->report().paginate().items)
            whole += item.fullText == name && item.text == name;
        // A cash-out voucher shows the name twice, as counterparty and as signature; a cash-in
        // voucher is signed by the user, so it shows the name once.
        EXPECT_EQ(whole, qstrcmp(kind, "KAS KELUAR") == 0 ? 2 : 1);
        p->close();
    }
}

// Goes through three failures: a negative amount refused on Enter, a zero amount refused at the
// save, and a valid entry that the database itself rejects.
TEST_F(PettyCashTest, RefusedAndFailedSavesWriteNothing)
{
    transkas *w = open();
    w->Text3->setText(QStringLiteral("-5000"));
    QTest::keyClick(w->Text3, Qt::Key_Return);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Jumlah harus diisi !")});
    messages.clear();
    enter(w, QStringLiteral("KAS MASUK"), QStringLiteral("0"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Masih ada data yang belum diisi!")});

    // The trigger makes each insert into the table fail, so the entry passes the window's own
    // checks and breaks only while being stored.
    platform::execSql(db(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tagihan BEGIN "
                                           "SELECT RAISE(ABORT, 'refused'); END"));
    messages.clear();
    enter(w, QStringLiteral("KAS MASUK"), QStringLiteral("50000"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Proses tidak berhasil ...!")});
    EXPECT_EQ(messages.shown.front().title, QStringLiteral("Pesan"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tagihan"), QStringLiteral("0"));
    // The number must not be used up by the failed save, and the save button stays enabled so that
    // the clerk can try again with the same entry.
    EXPECT_EQ(counter("ks"), 0);
    EXPECT_TRUE(w->cmdsimpan->isEnabled());
}

} // namespace
