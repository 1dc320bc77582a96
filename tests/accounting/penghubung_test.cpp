// The Back Office Link window driven as the back office uses it.
#include "accounting/penghubung.h"

#include "accounting/Dperkiraan_sok.h"
#include "accounting/accountingfile.h"
#include "accounting/backofficelink.h"
#include "accounting/registration.h"
#include "core/connection.h"
#include "core/corewindows.h"
#include "core/databaselocation.h"
#include "core/folderlists.h"
#include "handoffs/database.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/locationfile.h"
#include "platform/messages.h"
#include "platform/queries.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"
#include "support/otherdesk.h"
#include "support/workstation.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using accounting::Dperkiraan_sok;
using accounting::penghubung;
using platform::windows;

namespace {

// Fixture for the link window: it registers the windows the tests open and offers short ways to
// reach the window, its boxes, the stored links and the location file.
class BackOfficeLink : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first. Both registrations are needed because the link window
        // leads to the account picker of the accounting part and to the database window of the
        // core part.
        HotelTest::SetUp();
        accounting::registerAccountingWindows(windows());
        core::registerCoreWindows(windows());
    }
    // Shows the window by name and then looks it up, so a window that did not open comes back as
    // null. The tests check the pointer before they use it.
    penghubung *open()
    {
        windows().show(penghubung::Name);
        return windows().find<penghubung>(penghubung::Name);
    }
    // Looks the picker up on every call. Its Select buttons close it, so a pointer kept from an
    // earlier pick must not be used again after the next opening.
    Dperkiraan_sok *picker() { return windows().find<Dperkiraan_sok>(Dperkiraan_sok::Name); }
    // Returns the 14 boxes as code and description in turn, for the kinds kas, biaya, pend, tag,
    // dep, tax and svc. This is not the order of linkKindIndex, which has dep last, so a kind's
    // index cannot be used to find its place in this list.
    QStringList boxes(const penghubung *w) const
    {
        QStringList out;
        for (const QLineEdit *e : {w->tkaskode, w->tkasdesc, w->tbiayakode, w->tbiayadesc, w->tpendkode, w->tpenddesc,
                                   w->ttagkode, w->ttagdesc, w->tdepkode, w->tdepdesc, w->ttaxkode, w->ttaxdesc,
                                   w->tsvckode, w->tsvcdesc})
            out << e->text();
        return out;
    }
    platform::Rows links() const
    {
        return platform::queryRows(db(), QStringLiteral("SELECT jenis, perkiraan, deskripsi FROM penghubung "
                                                        "ORDER BY jenis"));
    }
    // Reads the raw content so that quotes and line ends are compared too. A file that cannot be
    // opened gives an empty array, the same as an empty file, so a test that expects a missing
    // file or a folder must check for that separately.
    QByteArray bytes(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file that stores the path of the accounting file. Submit writes it together with the
    // link rows, and several tests below check that the two change together or not at all.
    QString location() const { return file(QStringLiteral("Lokasi2.txt")); }
};

} // namespace

TEST_F(BackOfficeLink, TheTemplateShowsDashesAndTheStoredPath)
{
    penghubung *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Back Office Link"));
    ASSERT_EQ(w->SSTab1->count(), 4);
    EXPECT_EQ(w->SSTab1->tabText(0), QStringLiteral("Kas Kecil"));
    EXPECT_EQ(w->SSTab1->tabText(3), QStringLiteral("Lokasi Corvantis Accounting"));
    // The constructor with a count makes 14 copies of the dash, one for each box that boxes()
    // returns.
    EXPECT_EQ(boxes(w), QStringList(14, QStringLiteral("-")));
    EXPECT_EQ(w->Text7->text(), file(QStringLiteral("bohotel.db")));
    EXPECT_TRUE(w->tkaskode->isReadOnly());
    EXPECT_TRUE(w->Text7->isReadOnly());
    EXPECT_EQ(w->Command1->text(), QStringLiteral("Submit"));
    EXPECT_EQ(w->Command3->text(), QStringLiteral("Exit"));
}

TEST_F(BackOfficeLink, TheSampleShowsEachLinkAndNoLokasi2LeavesThePathEmpty)
{
    useSampleHotel();
    // Without the location file the window must still open and show the links, which come from the
    // hotel file; just the path box stays empty.
    ASSERT_TRUE(QFile::remove(location()));
    penghubung *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(boxes(w), (QStringList{"1102", "KAS KECIL", "5101", "BIAYA OPERASIONAL KANTOR", "4109",
                                     "PENDAPATAN LAIN-LAIN", "1122", "PIUTANG TAMU (GUEST LEDGER)", "2101",
                                     "UANG MUKA TAMU (DEPOSIT)", "2102", "HUTANG PAJAK (PPN)", "2103", "HUTANG SERVICE"}));
    EXPECT_EQ(w->Text7->text(), QString());
}

TEST_F(BackOfficeLink, KeysMatchWithoutRegardToCaseAndNullsStayDashes)
{
    // Prepares three stored states at once: a key in capitals, a description that is NULL, and a
    // kind without a row. On screen the first shows its account, and the other two leave the dash
    // in place.
    platform::execSql(db(), QStringLiteral("UPDATE penghubung SET jenis = 'KAS', perkiraan = '1101', "
                                           "deskripsi = 'KAS BESAR' WHERE jenis = 'kas'"));
    platform::execSql(db(), QStringLiteral("UPDATE penghubung SET perkiraan = '2102', deskripsi = NULL "
                                           "WHERE jenis = 'tax'"));
    platform::execSql(db(), QStringLiteral("DELETE FROM penghubung WHERE jenis = 'svc'"));
    penghubung *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->tkaskode->text(), QStringLiteral("1101"));
    EXPECT_EQ(w->tkasdesc->text(), QStringLiteral("KAS BESAR"));
    EXPECT_EQ(w->ttaxkode->text(), QStringLiteral("2102"));
    EXPECT_EQ(w->ttaxdesc->text(), QStringLiteral("-"));
    EXPECT_EQ(w->tsvckode->text(), QStringLiteral("-"));

    messages.clear();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Data Sudah di simpan ")});
    EXPECT_EQ(messages.last().title, platform::programTitle());
    EXPECT_FALSE(windows().isOpen(penghubung::Name));
    const platform::Rows r = links();
    // Deleting svc left six rows, and Submit brings them back to seven. Had KAS not been
    // recognised as the kas kind, a second cash row would have been inserted and the count would
    // be eight.
    ASSERT_EQ(r.count(), 7) << "the cash row stays one row; the svc row is added";
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT perkiraan FROM penghubung WHERE jenis = 'kas'")),
              QVariant(QStringLiteral("1101")));
    // Submit stores what the boxes show, so the NULL description becomes a dash in the table, and
    // the new svc row gets a dash as its account.
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT deskripsi FROM penghubung WHERE jenis = 'tax'")),
              QVariant(QStringLiteral("-")));
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT perkiraan FROM penghubung WHERE jenis = 'svc'")),
              QVariant(QStringLiteral("-")));
}

// The picker is one window with a separate Select button for each kind, and the button that opened
// it decides which one is visible. A wrong button showing would put the account into another
// kind's boxes.
TEST_F(BackOfficeLink, APickFillsOnlyItsKind)
{
    penghubung *w = open();
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    w->Command2->click();
    Dperkiraan_sok *p = picker();
    ASSERT_NE(p, nullptr);
    for (QPushButton *b : {p->cmdpilihpos, p->cmdpilihbiaya, p->cmdpilihpend, p->cmdpilihtag, p->CmdPilihDep,
                           p->cmdpilihtax, p->cmdpilihsvc})
        EXPECT_FALSE(b->isVisible()) << qPrintable(b->objectName());
    ASSERT_TRUE(p->cmdPilih->isVisible());
    p->cmdPilih->click(); // the first account, 1101
    EXPECT_FALSE(windows().isOpen(Dperkiraan_sok::Name));
    EXPECT_EQ(w->tkaskode->text(), QStringLiteral("1101"));
    EXPECT_EQ(w->tkasdesc->text(), QStringLiteral("KAS BESAR"));
    // After the pick the focus is back on the button that opened the picker.
    EXPECT_EQ(w->focusWidget(), w->Command2);
    EXPECT_EQ(w->tbiayakode->text(), QStringLiteral("-"));

    // The next kind's pick shows its own Select only.
    w->Command10->click();
    p = picker();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->CmdPilihDep->isVisible());
    EXPECT_FALSE(p->cmdPilih->isVisible());
    // Rows count from 0, so row 1 is the second account, 1102. The first pick took 1101 without
    // moving the selection.
    p->ListView1->goToRow(1);
    p->CmdPilihDep->click();
    EXPECT_EQ(w->tdepkode->text(), QStringLiteral("1102"));
    EXPECT_EQ(w->tkaskode->text(), QStringLiteral("1101"));

    // Exit after picks stores nothing.
    w->Command3->click();
    EXPECT_FALSE(windows().isOpen(penghubung::Name));
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT perkiraan FROM penghubung WHERE jenis = 'kas'")),
              QVariant(QStringLiteral("-")));
}

// The picker lists accounts from the accounting file, and that file has a penghubung table as
// well. A Submit that went to the wrong connection could therefore succeed without any error, so
// the test checks the rows in both files: seven in the hotel file, still one in the other.
TEST_F(BackOfficeLink, ASubmitWhileThePickerIsOpenLandsInTheHotelFile)
{
    penghubung *w = open();
    ASSERT_NE(w, nullptr);
    w->Command7->click();
    ASSERT_TRUE(windows().isOpen(Dperkiraan_sok::Name));
    w->Command1->click();
    EXPECT_EQ(messages.last().text, QStringLiteral(" Data Sudah di simpan "));
    EXPECT_EQ(core::hotelDb().databaseName(), file(QStringLiteral("data.db")));
    EXPECT_EQ(links().count(), 7);
    EXPECT_EQ(platform::scalarSql(core::backOfficeDb(), QStringLiteral("SELECT COUNT(*) FROM penghubung")).toInt(), 1)
        << "the accounting file's own link table is untouched";
}

TEST_F(BackOfficeLink, TheDatabaseWindowHandsBackTheChosenFile)
{
    penghubung *w = open();
    ASSERT_NE(w, nullptr);
    const QString before = w->Text7->text();
    w->Command9->click();
    auto *d = windows().find<core::database>(core::database::Name);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->Command4->isVisible());
    EXPECT_FALSE(d->Command1->isVisible());
    // Emitting the signal stands in for a click on a file in the list. No file has to exist under
    // that name for this test.
    emit d->lists->fileClicked(file(QStringLiteral("hotel.db")));

    // The answer is set before the click because the question is asked while the click is being
    // handled. With No the database window stays open and the link window keeps its old path.
    messages.answerNo();
    d->Command4->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Anda yakin ingin memakai database ini?"));
    EXPECT_EQ(messages.last().title, QStringLiteral("KONFIRMASI"));
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Question);
    EXPECT_TRUE(windows().isOpen(core::database::Name));
    EXPECT_EQ(w->Text7->text(), before);

    messages.answerYes();
    d->Command4->click();
    EXPECT_FALSE(windows().isOpen(core::database::Name));
    EXPECT_EQ(w->Text7->text(), file(QStringLiteral("hotel.db")));
    EXPECT_EQ(platform::readLocationFile(location()), file(QStringLiteral("bohotel.db"))) << "stored only by Submit";
}

// Both callers share one database window, and each opening has to set its buttons afresh. If
// Command4 stayed visible after the opening for the database location, pressing it would hand the
// file to the link window. The last lines check the change in the other direction.
TEST_F(BackOfficeLink, AnOpeningFromTheMainWindowDropsTheBackOfficeSubmit)
{
    penghubung *w = open();
    ASSERT_NE(w, nullptr);
    w->Command9->click();
    auto *d = windows().find<core::database>(core::database::Name);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->Command4->isVisible());
    // The same open window, now shown for the database location.
    windows().show(core::database::Name, handoffs::databaseSetup{true});
    EXPECT_FALSE(d->Command4->isVisible());
    EXPECT_TRUE(d->Command1->isVisible());
    w->Command9->click();
    EXPECT_TRUE(d->Command4->isVisible());
    EXPECT_FALSE(d->Command1->isVisible());
}

TEST_F(BackOfficeLink, SubmitStoresAPathWithABlankAndACommaWhole)
{
    penghubung *w = open();
    ASSERT_NE(w, nullptr);
    const QString path = file(QStringLiteral("Back Office, 2024.db"));
    // The blanks around the path are dropped, two before and one after, while the blank and the
    // comma inside the name are kept.
    platform::windows().deliver(penghubung::Name, handoffs::databaseChosen{QStringLiteral("  ") + path + QStringLiteral(" ")});
    w->Text7->setText(QStringLiteral("other.db")); // only shows the file chosen
    w->Command1->click();
    // The path is stored between double quotes and ends with a carriage return and a line feed.
    // The quotes keep a path with a comma together as one value, and reading the file back must
    // return it without them.
    EXPECT_EQ(bytes(location()), QByteArray("\"") + path.toUtf8() + QByteArray("\"\r\n"));
    EXPECT_EQ(platform::readLocationFile(location()), path);
    EXPECT_FALSE(windows().isOpen(penghubung::Name));
}

// Submit changes two things that share no transaction, the link rows in the database and the
// location file. The test makes first one and then the other fail, and each time expects both as
// they were, the general failure message, and the window still open.
TEST_F(BackOfficeLink, AFailedSubmitLeavesRowsAndFileAsTheyWere)
{
    penghubung *w = open();
    ASSERT_NE(w, nullptr);
    // The account and the path are delivered as the picker and the database window would hand them
    // over. Both differ from what is stored, so a write left half done would show up in the checks
    // below.
    platform::windows().deliver(penghubung::Name, accounting::LinkAccountChosen{"kas", "1101", "KAS BESAR"});
    platform::windows().deliver(penghubung::Name, handoffs::databaseChosen{file(QStringLiteral("other.db"))});

    // The location file cannot be written: a folder stands in its place.
    ASSERT_TRUE(QFile::remove(location()));
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("Lokasi2.txt")));
    w->Command1->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Proses tidak berhasil ...!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_TRUE(windows().isOpen(penghubung::Name));
    // The failure lies with the file, yet the row has to be back at its dash as well: a link saved
    // without its path would be half a Submit.
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT perkiraan FROM penghubung WHERE jenis = 'kas'")),
              QVariant(QStringLiteral("-")));
    EXPECT_TRUE(QFileInfo(location()).isDir());
    ASSERT_TRUE(QDir(folder()).rmdir(QStringLiteral("Lokasi2.txt")));

    // The rows cannot be committed: the file written just before is put back.
    ASSERT_TRUE(platform::writeLocationFile(location(), file(QStringLiteral("bohotel.db"))));
    const QByteArray before = bytes(location());
    // These tables make the commit fail rather than the update. The trigger inserts a child row
    // whose parent 1 does not exist, and because the foreign key is deferred SQLite accepts the
    // row at first and refuses it at COMMIT. An ordinary constraint would stop the Submit earlier
    // and never reach the step that restores the file.
    platform::execSql(db(), QStringLiteral("CREATE TABLE fault_parent (id INTEGER PRIMARY KEY)"));
    platform::execSql(db(), QStringLiteral("CREATE TABLE fault_child (parent INTEGER REFERENCES fault_parent (id) "
                                           "DEFERRABLE INITIALLY DEFERRED)"));
    platform::execSql(db(), QStringLiteral("CREATE TRIGGER fault_commit AFTER UPDATE ON penghubung "
                                           "BEGIN INSERT INTO fault_child VALUES (1); END"));
    messages.clear();
    // The window still holds the account and the path of the failed first try, so the click alone
    // repeats the same Submit.
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Proses tidak berhasil ...!")});
    EXPECT_EQ(bytes(location()), before);
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT perkiraan FROM penghubung WHERE jenis = 'kas'")),
              QVariant(QStringLiteral("-")));
    EXPECT_TRUE(windows().isOpen(penghubung::Name));
}

// Desk B links guest bills to 1123 after desk A opened the window: A's
// Submit would put the old account back, so it stores nothing, its file
// included, and keeps its boxes; opened again, A sees B's account.
TEST_F(BackOfficeLink, ASubmitOverAnotherDesksLinkIsRefusedWithNothingWritten)
{
    useSampleHotel();
    penghubung *w = open();
    ASSERT_NE(w, nullptr);
    platform::windows().deliver(penghubung::Name, accounting::LinkAccountChosen{"kas", "1101", "KAS BESAR"});
    platform::windows().deliver(penghubung::Name, handoffs::databaseChosen{file(QStringLiteral("other.db"))});
    // Taken after the account was delivered, so the later comparison shows that a refused Submit
    // keeps the pick in the boxes and does not load the rows again.
    const QStringList typed = boxes(w);
    const QByteArray fileBefore = bytes(location());

    // A second connection to the same hotel file plays the other desk. The window under test
    // learns of the change when it compares the rows at Submit.
    testsupport::OtherWorkstation deskB(db().databaseName());
    ASSERT_TRUE(deskB.isOpen());
    const accounting::LinkAccounts seenByB = accounting::readLinkAccounts(deskB.db());
    accounting::LinkAccounts changed = seenByB;
    // Desk B changes the guest bills and nothing else, while desk A has changed the cash account.
    // The Submit is refused even though the two did not touch the same kind.
    changed.at(std::size_t(accounting::linkKindIndex(QStringLiteral("tag")))) = {"1123", "PIUTANG KARTU KREDIT"};
    // Desk B passes the accounts it read along with the new ones, and writes its path to a
    // location file of its own. Desk A's file is left alone, so the check on fileBefore judges
    // desk A's Submit and nothing else.
    accounting::saveBackOfficeLink(deskB.db(), seenByB, changed, file(QStringLiteral("bohotel.db")),
                                   file(QStringLiteral("LokasiB.txt")));

    messages.clear();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Data sudah diubah dari komputer lain, silakan buka kembali ... ")});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_TRUE(windows().isOpen(penghubung::Name));
    EXPECT_EQ(boxes(w), typed);
    EXPECT_EQ(bytes(location()), fileBefore);
    EXPECT_EQ(accounting::readLinkAccounts(db()), changed);

    // Closing drops the refused pick of 1101. The reopened window starts from the rows as desk B
    // left them, so its Submit goes through, and the table must afterwards be equal to desk B's
    // accounts, with the cash account of the sample.
    w->close();
    w = open();
    EXPECT_EQ(w->ttagkode->text(), QStringLiteral("1123"));
    messages.clear();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Data Sudah di simpan ")});
    EXPECT_EQ(accounting::readLinkAccounts(db()), changed);
}

// Desk B removes from the chart of accounts an account this window names,
// as another process on the accounting file, before the Submit or after it.
// Picked in the window, then removed: the link would name an account the
// export then refuses, so the Submit stores nothing, the location file
// included, and the window keeps its accounts. Loaded with the window, then
// removed: the Submit reads only what was picked anew, so it stores the
// rest. Saved, then removed: the Submit stood, and stays. Each case has its
// own copy of the accounting file, the one the stored location names and
// the picker lists.
TEST_F(BackOfficeLink, AnAccountRemovedFromTheChartRefusesTheSubmitThatNamesIt)
{
    useSampleHotel();
    // One row for each order of events. The flag refused is the expected outcome; of the three
    // cases it is true just for an account that was picked in the window and is gone from the
    // chart before the Submit.
    struct Case {
        const char *what;
        int pickRow;           // the picker's row picked for the kind, or -1: the account as loaded
        const char *kind;      // the kind whose account desk B removes
        const char *account;
        bool removedBeforeSubmit;
        bool refused;
    };
    const Case cases[] = {
        {"picked, then removed", 2, "kas", "1111", true, true},
        {"loaded, then removed", -1, "tag", "1122", true, false},
        {"saved, then removed", 3, "svc", "1112", false, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString chart = file(QStringLiteral("chart%1.db").arg(++n));
        ASSERT_TRUE(QFile::copy(file(QStringLiteral("bohotel.db")), chart));
        // Written again in each round because a Submit that succeeds leaves next.db in the file,
        // and the picker of the next round would then not find its chart.
        ASSERT_TRUE(platform::writeLocationFile(location(), chart));
        penghubung *w = open();
        ASSERT_NE(w, nullptr);
        const std::size_t kind = std::size_t(accounting::linkKindIndex(QString::fromLatin1(c.kind)));
        if (c.pickRow >= 0) {
            // This array, the select array and the codes array below are indexed by the kind's
            // number from linkKindIndex: kas, biaya, pend, tag, tax, svc, dep. All three have to
            // keep that order, otherwise the test would press the button of one kind and read the
            // box of another.
            QPushButton *pick[] = {w->Command2, w->Command4, w->Command5, w->Command6,
                                   w->Command7, w->Command8, w->Command10};
            pick[kind]->click();
            Dperkiraan_sok *p = picker();
            ASSERT_NE(p, nullptr);
            p->ListView1->goToRow(c.pickRow);
            QPushButton *select[] = {p->cmdPilih,    p->cmdpilihbiaya, p->cmdpilihpend, p->cmdpilihtag,
                                     p->cmdpilihtax, p->cmdpilihsvc,   p->CmdPilihDep};
            select[kind]->click();
        }
        const QLineEdit *codes[] = {w->tkaskode, w->tbiayakode, w->tpendkode, w->ttagkode,
                                    w->ttaxkode, w->tsvckode,   w->tdepkode};
        // Makes sure that the window really names the account desk B is about to remove. Without
        // it a changed sample chart could let a case pass for the wrong reason.
        ASSERT_EQ(codes[kind]->text(), QString::fromLatin1(c.account));
        // A path chosen meanwhile is stored only with the accounts.
        platform::windows().deliver(penghubung::Name, handoffs::databaseChosen{file(QStringLiteral("next.db"))});
        // Read anew in each round because the rounds share one hotel file, and what an earlier
        // round saved is the starting point of the next.
        const accounting::LinkAccounts linkedBefore = accounting::readLinkAccounts(db());
        const QByteArray locationBefore = bytes(location());
        const QStringList shown = boxes(w);
        const QString account = QString::fromLatin1(c.account);
        // The removal runs through the other desk's connection, and the chart is then opened
        // afresh to confirm that the account is gone. A failed ASSERT inside the lambda leaves
        // just the lambda; the rest of the round still runs.
        const auto removeAccount = [&] {
            ASSERT_TRUE(testsupport::onOtherDesk(chart, [account](const QSqlDatabase &desk) {
                platform::execSql(desk, QStringLiteral("DELETE FROM coa WHERE perkiraan = ?"), {account});
            }));
            const accounting::AccountingFile seen(chart);
            ASSERT_FALSE(accounting::findAccount(seen.db(), account));
        };

        // The same removal runs on one side of the Submit or the other, as the case says. After
        // the Submit it must not change what was stored, which the checks at the end of the round
        // confirm.
        if (c.removedBeforeSubmit)
            removeAccount();
        messages.clear();
        w->Command1->click();
        if (!c.removedBeforeSubmit)
            removeAccount();

        if (c.refused) {
            // The message names the missing account, 1111 in this case, so that the user knows
            // which pick to replace. Everything else is compared with the state read before the
            // Submit.
            EXPECT_EQ(messages.texts(),
                      QStringList{QStringLiteral(" Perkiraan ") + account +
                                  QStringLiteral(" sudah tidak ada, data tidak disimpan ... ")});
            EXPECT_EQ(messages.last().title, platform::programTitle());
            EXPECT_TRUE(windows().isOpen(penghubung::Name));
            EXPECT_EQ(boxes(w), shown);
            EXPECT_EQ(accounting::readLinkAccounts(db()), linkedBefore);
            EXPECT_EQ(bytes(location()), locationBefore);
            // A refused Submit leaves the window open. It is closed here so that the next round
            // loads its accounts and its chart path afresh and does not go on with this round's
            // picks.
            w->close();
        } else {
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Data Sudah di simpan ")});
            // In the second case the link to 1122 stays stored although the chart no longer has
            // that account. The new path in the location file shows that the rest of the Submit
            // went through.
            EXPECT_EQ(accounting::readLinkAccounts(db()).at(kind).perkiraan, account);
            EXPECT_EQ(platform::readLocationFile(location()), file(QStringLiteral("next.db")));
        }
    }
}
