// The two changes of a stay reached from the Guest In House list: the
// guest-record editor and the extension of the check-out, driven through
// the list's buttons as the front desk uses them.
#include "frontoffice/datatamu.h"
#include "frontoffice/extend.h"
#include "frontoffice/guestrecord.h"
#include "frontoffice/isitamu.h"
#include "frontoffice/registration.h"
#include "core/loginstate.h"
#include "handoffs/daftarsegmen.h"
#include "handoffs/extend.h"
#include "handoffs/isitamu.h"
#include "handoffs/nationality.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/queries.h"
#include "platform/stalerow.h"
#include "platform/windowregistry.h"
#include "records/stays.h"
#include "records/textlengths.h"
#include "support/boundedboxes.h"
#include "support/fixture.h"
#include "support/login.h"
#include "support/windows.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using frontoffice::datatamu;
using frontoffice::Extend;
using frontoffice::isitamu;
using platform::windows;
namespace Col = records::StayCol;

namespace {

const QString UpdateFailed = QStringLiteral("Proses update data tidak berhasil!");
// The spaces at both ends belong to the messages, and the tests compare the texts exactly.
const QString CheckedOutText = QStringLiteral(" Maaf Tamu sudah Check Out ... ");
const QString NoGuestChosen = QStringLiteral(" Pilih Tamu terlebih dahulu... ");

// Sets up two stays and opens the windows by name with a handoff value, the same way other windows
// reach them. Guest A is nearly empty and leaves tomorrow; guest B has the guest columns filled,
// so that values carried over from one stay to the other would show.
class StayChanges : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        frontoffice::registerFrontOfficeWindows(windows());
        // Both tables are emptied so that two list rows mean exactly A and B, and a log row can
        // only come from the action under test.
        exec(QStringLiteral("DELETE FROM tamu"));
        exec(QStringLiteral("DELETE FROM LogActivity_temp"));
        // A in 101, leaving tomorrow; B in 102 with every guest column filled.
        records::Stay a;
        a.notamu = QStringLiteral("CI0324070001");
        a.nokamar = QStringLiteral("101");
        a.nama = QStringLiteral("Ani");
        // The tests run on 15 March 2024, so A is in the middle of a stay from the 14th to the
        // 16th. That leaves room for one step back, to today, but not for two.
        a.tanggal_CI = QDate(2024, 3, 14);
        a.Tanggal_CO = QDate(2024, 3, 16);
        a.lama = 2;
        a.pax = 2;
        a.namatravel = QStringLiteral("TRAVELINDO");
        // Both times are filled so that the extension test can see them emptied.
        a.citime = QStringLiteral("1403241400");
        a.cotime = QStringLiteral("1603241200");
        records::addStay(db(), a);
        // These columns are set to NULL by SQL after the stay is added, to check how the editor
        // shows values that were never filled in.
        exec(QStringLiteral("UPDATE tamu SET catatan = NULL, kelamin = NULL, tgllahir = NULL WHERE notamu = ?"),
             {a.notamu});
        // B starts as a copy, so what is not set below is the same as A's, for example the arrival
        // on the 14th.
        records::Stay b = a;
        b.notamu = QStringLiteral("CI0324070002");
        b.nokamar = QStringLiteral("102");
        b.nama = QStringLiteral("Budi");
        b.Tanggal_CO = QDate(2024, 3, 25);
        b.catatan = QStringLiteral("late arrival");
        b.alamat = QStringLiteral("Jl. Merdeka 1");
        b.kota = QStringLiteral("Bandung");
        b.identitas = QStringLiteral("PASSPORT");
        b.kelamin = QStringLiteral("LAKI-LAKI");
        b.tgllahir = QDate(1980, 5, 17);
        b.warga = QStringLiteral("IDN");
        b.nationality = QStringLiteral("INDONESIA");
        b.segmen = QStringLiteral("FIT");
        records::addStay(db(), b);
    }

    void exec(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), sql, values);
    }
    QString scalar(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        return platform::scalarSql(db(), sql, values).toString();
    }
    // Reads the whole row, which lets a test compare it before and after and catch a write to a
    // column it does not name.
    platform::Rows stayRow(const QString &notamu)
    {
        return platform::queryRows(db(), QStringLiteral("SELECT * FROM tamu WHERE notamu = ?"), {notamu});
    }
    platform::Rows log()
    {
        return platform::queryRows(db(), QStringLiteral("SELECT modul, submodul, keterangan FROM LogActivity_temp"));
    }
    // Shows the editor with the number of the stay as its setup and then looks it up by name, so
    // callers get the window that is registered as open.
    isitamu *editor(const QString &notamu)
    {
        windows().show(isitamu::Name, handoffs::isitamuSetup{notamu});
        return windows().find<isitamu>(isitamu::Name);
    }
    Extend *extend(const QString &notamu)
    {
        windows().show(Extend::Name, handoffs::ExtendStay{notamu});
        return windows().find<Extend>(Extend::Name);
    }
    datatamu *list()
    {
        return testsupport::open<datatamu>();
    }
    // Finds a stay by its number, so the tests do not depend on how the list is sorted. Gives -1
    // when the stay is not listed.
    static int rowOf(datatamu *w, const QString &notamu)
    {
        for (int r = 0; r < w->FlexGrid->rowCount(); ++r) {
            if (w->FlexGrid->text(r, Col::notamu) == notamu)
                return r;
        }
        return -1;
    }
};

// --- The guest-record editor ---------------------------------------------------

TEST_F(StayChanges, EachOpeningStartsFromTheLoadState)
{
    // The full stay is opened first and the nearly empty one after it. A field that the second
    // opening failed to reset would still show B's value.
    isitamu *w = editor(QStringLiteral("CI0324070002"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Guest In House"));
    EXPECT_EQ(w->TitleBand->text(), QStringLiteral("Guest Data"));
    EXPECT_EQ(w->txtcatatan->toPlainText(), QStringLiteral("late arrival"));
    EXPECT_EQ(w->Combo3->currentText(), QStringLiteral("LAKI-LAKI"));
    // The boxes show dates as day/month/year, while the table stores them as year-month-day.
    EXPECT_EQ(w->Text18->text(), QStringLiteral("17/05/1980"));
    EXPECT_EQ(w->DTPicker4->date(), QDate(1980, 5, 17));
    EXPECT_EQ(w->txtCo->text(), QStringLiteral("25/03/2024"));

    w = editor(QStringLiteral("CI0324070001"));
    EXPECT_EQ(w->txtnotamu->text(), QStringLiteral("CI0324070001"));
    EXPECT_EQ(w->txtNama->text(), QStringLiteral("Ani"));
    EXPECT_EQ(w->txtnokamar->text(), QStringLiteral("101"));
    EXPECT_EQ(w->txtCi->text(), QStringLiteral("14/03/2024"));
    EXPECT_EQ(w->txtCo->text(), QStringLiteral("16/03/2024"));
    EXPECT_EQ(w->txtlama->text(), QStringLiteral("2"));
    EXPECT_EQ(w->txtpax->text(), QStringLiteral("2"));
    // A NULL note and a NULL date of birth show as "-", and a NULL kelamin leaves the combo box
    // with nothing selected.
    EXPECT_EQ(w->txtcatatan->toPlainText(), QStringLiteral("-"));
    EXPECT_EQ(w->Text18->text(), QStringLiteral("-"));
    EXPECT_EQ(w->Combo3->currentIndex(), -1);
    // What A shows here is left open; it only must not be B's address.
    EXPECT_NE(w->txtalamat->toPlainText(), QStringLiteral("Jl. Merdeka 1"));
    for (QLineEdit *box : {w->Text23, w->Text4, w->Text3, w->txtkota})
        EXPECT_NE(box->text().toUpper(), QStringLiteral("IDN")) << box->objectName().toStdString();
    EXPECT_NE(w->Combo1->currentText(), QStringLiteral("PASSPORT"));
    // The locked boxes take no typing.
    for (QLineEdit *box : {w->txtnokamar, w->txttravel, w->txtnotamu, w->txtCi, w->txtCo, w->txtlama, w->Text18,
                           w->Text3})
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
    // Combo3 offers fixed choices only, while Combo1 also takes typed text, which is why its
    // length is tested further down.
    EXPECT_FALSE(w->Combo3->isEditable());
    EXPECT_TRUE(w->Combo1->isEditable());

    // The date picker writes the date-of-birth box.
    w->DTPicker4->setDate(QDate(1990, 1, 2));
    EXPECT_EQ(w->Text18->text(), QStringLiteral("02/01/1990"));
}

TEST_F(StayChanges, UpdateWritesTheGuestColumnsWithItsLogRowAndReloadsTheList)
{
    // The segment must be on file, because an update that names a missing one is refused.
    exec(QStringLiteral("INSERT INTO segmen (kode, nama, tampil) VALUES ('CORP', 'CORPORATE', 'Y')"));
    // The list is opened before the editor so that its reload after the update can be observed.
    datatamu *guests = list();
    isitamu *w = editor(QStringLiteral("CI0324070001"));
    w->txtNama->setText(QStringLiteral("Ani Lestari"));
    w->txtpax->setText(QStringLiteral("3"));
    w->Combo3->setCurrentIndex(1);
    w->Command3->click();
    // The nationality window counts as opened only if it is registered; where it is not, the click
    // is expected to do no harm and the answers are delivered by hand below.
    EXPECT_TRUE(windows().isOpen(QStringLiteral("nationality")) || !windows().isRegistered(QStringLiteral("nationality")));
    const QString stay = QStringLiteral("CI0324070001");
    // An answer asked for another stay is dropped.
    windows().deliver(isitamu::Name, handoffs::nationalityChosen{QStringLiteral("SGP"), QStringLiteral("SINGAPORE"),
                                                                 QStringLiteral("CI0324079999")});
    // An answer carries the number of the stay it was asked for. A late answer for another stay
    // must not change the guest now in the editor, so the box still shows "-".
    EXPECT_EQ(w->Text23->text(), QStringLiteral("-"));
    windows().deliver(isitamu::Name, handoffs::nationalityChosen{QStringLiteral("MYS"), QStringLiteral("MALAYSIA"), stay});
    windows().deliver(isitamu::Name, handoffs::daftarsegmenChosen{QStringLiteral("CORP"), stay});
    EXPECT_EQ(w->Text23->text(), QStringLiteral("MYS"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("MALAYSIA"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("CORP"));
    // Someone moves the room and the dates meanwhile: Update leaves them be.
    exec(QStringLiteral("UPDATE tamu SET nokamar = '109', Tanggal_CO = '2024-03-20', lama = 6 WHERE notamu = ?"),
         {QStringLiteral("CI0324070001")});
    // With the rows cleared, the two rows counted at the end can only come from a reload caused by
    // the update.
    guests->FlexGrid->clearRows();

    w->Command1->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Update data berhasil ... "));
    const platform::Rows row = stayRow(QStringLiteral("CI0324070001"));
    EXPECT_EQ(row.value(0, "nama").toString(), QStringLiteral("Ani Lestari"));
    EXPECT_EQ(row.value(0, "pax").toInt(), 3);
    EXPECT_EQ(row.value(0, "warga").toString(), QStringLiteral("MYS"));
    EXPECT_EQ(row.value(0, "nationality").toString(), QStringLiteral("MALAYSIA"));
    EXPECT_EQ(row.value(0, "segmen").toString(), QStringLiteral("CORP"));
    EXPECT_EQ(row.value(0, "kelamin").toString(), QStringLiteral("PEREMPUAN"));
    // The "-" shown for the date of birth is stored as NULL again, but the "-" of the note is
    // stored as it stands, although that column was NULL before.
    EXPECT_TRUE(row.value(0, "tgllahir").isNull());
    EXPECT_EQ(row.value(0, "catatan").toString(), QStringLiteral("-"));
    // The room, the departure and lama keep what the other desk wrote: 109, the 20th and 6. The
    // editor still showed 101, the 16th and 2, so writing back its boxes would undo the move.
    EXPECT_EQ(row.value(0, "nokamar").toString(), QStringLiteral("109"));
    EXPECT_EQ(row.value(0, "Tanggal_CO").toString(), QStringLiteral("2024-03-20"));
    EXPECT_EQ(row.value(0, "lama").toInt(), 6);
    EXPECT_EQ(row.value(0, "namatravel").toString(), QStringLiteral("TRAVELINDO"));
    const platform::Rows entries = log();
    ASSERT_EQ(entries.count(), 1);
    // The log takes the room from the stored stay, 109, not from the box that still says 101.
    EXPECT_EQ(entries.data.at(0),
              (QVariantList{"Reception", "Update Data", "No Tamu : CI0324070001 Kamar : 109"}))
        << "the stay's room as it stands";
    EXPECT_FALSE(windows().isOpen(isitamu::Name));
    // The list was emptied above, so both guests are back because of the reload.
    EXPECT_EQ(guests->FlexGrid->rowCount(), 2);

    // "Keluar" writes nothing.
    w = editor(QStringLiteral("CI0324070002"));
    w->txtNama->setText(QStringLiteral("Changed"));
    w->Command2->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT nama FROM tamu WHERE notamu = 'CI0324070002'")), QStringLiteral("Budi"));
    // Only the entry of the update above is there; leaving with Keluar adds none.
    EXPECT_EQ(log().count(), 1);
}

// The identity's kind takes no more than every print holds (the layout
// check fills it at this length); a kind stored longer, from before the
// bound, shows whole and an update keeps it whole.
TEST_F(StayChanges, TheIdentityKindTakesWhatThePrintsHoldAndALongerStoredOneShowsWhole)
{
    isitamu *w = editor(QStringLiteral("CI0324070001"));
    ASSERT_TRUE(w);
    // An editable combo box takes its typing in an inner line edit, so the keys are sent there.
    QLineEdit *kind = w->Combo1->lineEdit();
    kind->clear();
    kind->setFocus();
    QTest::keyClicks(kind, QStringLiteral("DIPLOMATIC"));
    // The expected text is cut with the same constant that limits the box, so the test keeps
    // working when the length changes.
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("DIPLOMATIC").left(records::IdentityKindLength));
    w->Command2->click();

    const QString longer = QStringLiteral("KARTU PELAJAR");
    // Guards the sample: a kind that fits the limit would prove nothing about longer ones.
    ASSERT_GT(longer.size(), records::IdentityKindLength);
    exec(QStringLiteral("UPDATE tamu SET identitas = ? WHERE notamu = 'CI0324070002'"), {longer});
    w = editor(QStringLiteral("CI0324070002"));
    EXPECT_EQ(w->Combo1->currentText(), longer);
    // Only the name is changed, yet the update must write the long identity kind back without
    // cutting it.
    w->txtNama->setText(QStringLiteral("Budi Santoso"));
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{" Update data berhasil ... "});
    EXPECT_EQ(scalar(QStringLiteral("SELECT nama || '/' || identitas FROM tamu WHERE notamu = 'CI0324070002'")),
              QStringLiteral("Budi Santoso/KARTU PELAJAR"));
}

// The name, the address, the city, the country's code and name, the place
// of birth, the e-mail, the group and the note take what the prints hold;
// a guest stored longer before shows and saves whole.
TEST_F(StayChanges, TheNameAddressCityCountryAndNoteTakeWhatThePrintsHoldAndLongerStoredOnesShowWhole)
{
    isitamu *w = editor(QStringLiteral("CI0324070001"));
    ASSERT_TRUE(w);
    // The limits are tried by typing, one key after another, as a clerk would meet them. The trace
    // names the box, since one loop covers them all.
    for (const auto &[box, length] : {std::pair{w->txtNama, records::PersonNameLength},
                                      std::pair{w->txtkota, records::CityLength},
                                      std::pair{w->Text23, records::CountryCodeLength},
                                      std::pair{w->Text4, records::NationalityLength},
                                      std::pair{w->Text19, records::CityLength},
                                      std::pair{w->Text2, records::EmailLength},
                                      std::pair{w->txtGroup, records::CompanyNameLength}}) {
        SCOPED_TRACE(box->objectName().toStdString());
        testsupport::expectTypingKeeps(box, length);
    }
    // A QPlainTextEdit has no maximum length of its own, unlike a QLineEdit, so the limit on these
    // two comes from elsewhere and is tried separately.
    for (const auto &[memo, length] : {std::pair{w->txtalamat, records::AddressLength},
                                       std::pair{w->txtcatatan, records::NoteLength}}) {
        SCOPED_TRACE(memo->objectName().toStdString());
        testsupport::expectTypingKeeps(memo, length);
    }
    // Leaves without saving, so the texts typed above do not reach the stay.
    w->Command2->click();

    const QString name = QStringLiteral("RADEN MAS MUHAMMAD WIBOWO SANTOSO HADIKUSUMO PUTRA");
    const QString city = QStringLiteral("KOTA ADMINISTRASI JAKARTA SELATAN");
    const QString address = QStringLiteral("JL. JENDERAL GATOT SUBROTO KAVLING 52 MERDEKA RAYA BANDUNG UTARA");
    const QString email = QStringLiteral("raden.mas.muhammad.wibowo.santoso@hadikusumo-putra.co.id");
    const QString group = QStringLiteral("KELUARGA BESAR RADEN MAS MUHAMMAD WIBOWO SANTOSO");
    const QString nationality = QStringLiteral("SAINT HELENA, ASCENSION AND TRISTAN DA CUNHA RAYA");
    ASSERT_GT(email.size(), records::EmailLength);
    ASSERT_GT(group.size(), records::CompanyNameLength);
    ASSERT_GT(nationality.size(), records::NationalityLength);
    // Written by SQL, because the boxes would not take texts of this length. The city doubles as
    // the place of birth.
    exec(QStringLiteral("UPDATE tamu SET nama = ?, kota = ?, alamat = ?, warga = 'INDO', email = ?, grup = ?, "
                        "tmplahir = ?, nationality = ? WHERE notamu = 'CI0324070002'"),
         {name, city, address, email, group, city, nationality});
    w = editor(QStringLiteral("CI0324070002"));
    EXPECT_EQ(w->Text2->text(), email);
    EXPECT_EQ(w->txtGroup->text(), group);
    EXPECT_EQ(w->Text19->text(), city);
    EXPECT_EQ(w->Text4->text(), nationality);
    EXPECT_EQ(w->txtNama->text(), name);
    EXPECT_EQ(w->txtkota->text(), city);
    EXPECT_EQ(w->txtalamat->toPlainText(), address);
    EXPECT_EQ(w->Text23->text(), QStringLiteral("INDO"));
    // Saved without any edit: showing a long value whole is not enough if the update then shortens
    // it.
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{" Update data berhasil ... "});
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT nama || '/' || kota || '/' || alamat || '/' || warga FROM tamu WHERE notamu = 'CI0324070002'")),
              name + QLatin1Char('/') + city + QLatin1Char('/') + address + QStringLiteral("/INDO"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT email || '/' || grup || '/' || tmplahir || '/' || nationality FROM tamu "
                                    "WHERE notamu = 'CI0324070002'")),
              QStringList({email, group, city, nationality}).join(QLatin1Char('/')));

    // A clerk's note of several clauses is kept as written.
    w = editor(QStringLiteral("CI0324070002"));
    // The editor is opened again after the update, so the note is typed into freshly loaded boxes.
    testsupport::typeNote(w->txtcatatan);
    messages.clear();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{" Update data berhasil ... "});
    EXPECT_EQ(scalar(QStringLiteral("SELECT catatan FROM tamu WHERE notamu = 'CI0324070002'")), testsupport::VipNote);
}

TEST_F(StayChanges, AFailedUpdateWritesNothingAndKeepsTheEditorOpen)
{
    isitamu *w = editor(QStringLiteral("CI0324070001"));
    w->txtNama->setText(QStringLiteral("Changed"));
    // The name is a valid change and only the number of guests is wrong. Finding the old name in
    // the table afterwards shows that the update is refused as a whole, not column by column.
    w->txtpax->setText(QStringLiteral("x"));
    w->Command1->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, UpdateFailed);
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT nama FROM tamu WHERE notamu = 'CI0324070001'")), QStringLiteral("Ani"));
    EXPECT_TRUE(windows().isOpen(isitamu::Name));
    // The editor stays open with what was typed, so the clerk can correct the one bad field and
    // try again.
    EXPECT_EQ(w->txtNama->text(), QStringLiteral("Changed"));

    // Archived meanwhile.
    w->txtpax->setText(QStringLiteral("2"));
    // The input is valid again, but the row is gone. The update must report that it changed
    // nothing instead of claiming success.
    exec(QStringLiteral("DELETE FROM tamu WHERE notamu = 'CI0324070001'"));
    messages.clear();
    w->Command1->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, UpdateFailed);
    EXPECT_EQ(log().count(), 0);
    EXPECT_TRUE(windows().isOpen(isitamu::Name));

    // A date of birth that is no date.
    const frontoffice::GuestRecord loaded = *frontoffice::readGuestRecord(db(), QStringLiteral("CI0324070002"));
    frontoffice::GuestRecord typed = loaded;
    typed.tgllahir = QStringLiteral("31/02/1980");
    EXPECT_EQ(frontoffice::UpdateGuestRecord(db(), actor(), loaded, typed), frontoffice::GuestUpdateOutcome::BadValue);
    EXPECT_EQ(log().count(), 0);
}

// Another desk saved the guest's data, or deleted the segment or member the
// clerk chose, while the editor was open: nothing is written.
TEST_F(StayChanges, AnUpdateOverAGuestChangedElsewhereOrNamingAGoneRecordWritesNothing)
{
    exec(QStringLiteral("INSERT INTO segmen (kode, nama, tampil) VALUES ('CORP', 'CORPORATE', 'Y')"));
    exec(QStringLiteral("INSERT INTO member (nomor, nama) VALUES ('M7', 'ANI')"));
    // The text in what is more than a label: the loop looks at how it begins to decide which
    // choice the clerk makes. Renaming a case can therefore change what it tests.
    const struct {
        const char *what, *elsewhere;
        QString text;
    } cases[] = {
        {"name saved elsewhere", "UPDATE tamu SET nama = 'Ani S' WHERE notamu = 'CI0324070001'",
         platform::ChangedElsewhereText},
        {"segment deleted", "DELETE FROM segmen WHERE kode = 'CORP'",
         QStringLiteral(" Segmen CORP sudah tidak ada, data tidak disimpan ... ")},
        {"member deleted", "DELETE FROM member WHERE nomor = 'M7'",
         QStringLiteral(" Member M7 sudah tidak ada, data tidak disimpan ... ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Opened afresh for each case, so the name changed by the first case is simply the loaded
        // name in the next one.
        isitamu *w = editor(QStringLiteral("CI0324070001"));
        // Gives the clerk a real change in each case, one that would be written if the check
        // failed.
        w->txtcatatan->setPlainText(QStringLiteral("late check-out"));
        if (QString::fromLatin1(c.what).startsWith(QLatin1String("segment")))
            windows().deliver(isitamu::Name,
                              handoffs::daftarsegmenChosen{QStringLiteral("CORP"), QStringLiteral("CI0324070001")});
        if (QString::fromLatin1(c.what).startsWith(QLatin1String("member")))
            w->txtnomember->setText(QStringLiteral("M7"));
        // The other desk acts after the clerk has chosen, so only a check made at the moment of
        // the update can see it.
        exec(QString::fromLatin1(c.elsewhere));
        // Read after the other desk's change, so a difference found later was written by the
        // update itself.
        const platform::Rows before = stayRow(QStringLiteral("CI0324070001"));
        messages.clear();
        w->Command1->click();
        EXPECT_EQ(messages.texts(), QStringList{c.text});
        EXPECT_EQ(stayRow(QStringLiteral("CI0324070001")).data, before.data);
        EXPECT_EQ(log().count(), 0);
        EXPECT_TRUE(windows().isOpen(isitamu::Name));
        // The refused editor is still open and holds old data; closing it lets the next case load
        // the stay again.
        windows().close(isitamu::Name);
    }
}

// --- Extend / Early CO -------------------------------------------------------

TEST_F(StayChanges, PlusAndMinusMoveTheProposedCheckOutAndGateSubmit)
{
    Extend *w = extend(QStringLiteral("CI0324070001"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Extend - Early Check Out"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Extend / Early CO"));
    EXPECT_EQ(w->Label19->text(), QStringLiteral("15/03/2024"));
    // Text6 counts the days moved and starts at 0. Text8 counts from today and is one less than
    // the days left: the 16th minus the 15th is 1, which shows as 0.
    EXPECT_EQ((QStringList{w->Text1->text(), w->Text2->text(), w->Text3->text(), w->Text4->text(), w->Text5->text(),
                           w->Text7->text(), w->Text6->text(), w->Text8->text()}),
              (QStringList{"101", "Ani", "14/03/2024", "16/03/2024", "16/03/2024", "CI0324070001", "0", "0"}));
    EXPECT_TRUE(w->Command1->isEnabled());

    // One step back from the 16th gives the 15th. Leaving today is still allowed, so Submit stays
    // enabled.
    w->Command4->click();
    EXPECT_EQ(w->Text5->text(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Early CO"));
    EXPECT_EQ(w->Label7->text(), QStringLiteral("Early CO"));
    EXPECT_TRUE(w->Command1->isEnabled());
    w->Command4->click();
    // Two steps back give the 14th, which is before today: the counter goes from 0 to -2 and
    // Submit is switched off. One step forward, to -1, allows it again.
    EXPECT_EQ(w->Text8->text(), QStringLiteral("-2"));
    EXPECT_FALSE(w->Command1->isEnabled());
    w->Command3->click();
    EXPECT_TRUE(w->Command1->isEnabled());
    w->Command3->click();
    // Back at the 16th no day is moved, yet the caption still reads Early CO. The caption alone
    // does not tell whether there is anything to submit.
    EXPECT_EQ(w->Text6->text(), QStringLiteral("0"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Early CO"));
    // Submit is enabled here but has nothing to do, so it only shows a notice. No answer is
    // queued, because no question is asked.
    w->Command1->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Anda tidak melakukan perubahan tanggal ..."));
    w->Command2->click();

    // The day counter from today: ten days ahead 9, three days past -4.
    for (auto [checkOut, counter] : {std::pair{"2024-03-25", "9"}, std::pair{"2024-03-12", "-4"}}) {
        exec(QStringLiteral("UPDATE tamu SET Tanggal_CO = ? WHERE notamu = 'CI0324070001'"),
             {QString::fromLatin1(checkOut)});
        w = extend(QStringLiteral("CI0324070001"));
        EXPECT_EQ(w->Text8->text(), QString::fromLatin1(counter));
        EXPECT_EQ(w->Text6->text(), QStringLiteral("0"));
        w->Command2->click();
    }
}

TEST_F(StayChanges, SubmitMovesTheCheckOutWithItsLogRow)
{
    datatamu *guests = list();
    Extend *w = extend(QStringLiteral("CI0324070001"));
    // Two steps forward propose the 18th.
    w->Command3->click();
    w->Command3->click();
    // Answering No must leave the stored date alone and the window open, so that the same proposal
    // can be submitted again below.
    messages.answerNo();
    w->Command1->click();
    EXPECT_EQ(messages.last().text, QStringLiteral(" Data Yakin ingin Extend data ini ?"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Tanggal_CO FROM tamu WHERE notamu = 'CI0324070001'")),
              QStringLiteral("2024-03-16"));
    EXPECT_TRUE(windows().isOpen(Extend::Name));

    // Emptied so that the rows found after the submit prove a reload.
    guests->FlexGrid->clearRows();
    messages.clear();
    messages.answerYes();
    w->Command1->click();
    EXPECT_EQ(messages.last().text, QStringLiteral(" Proses Berhasil ..."));
    const platform::Rows row = stayRow(QStringLiteral("CI0324070001"));
    EXPECT_EQ(row.value(0, "Tanggal_CO").toString(), QStringLiteral("2024-03-18"));
    // The nights are counted anew from the arrival: from the 14th to the 18th is 4.
    EXPECT_EQ(row.value(0, "lama").toInt(), 4);
    EXPECT_EQ(row.value(0, "citime").toString(), QString());
    // The times are emptied, not set to NULL. As text both look the same, hence the extra check.
    EXPECT_FALSE(row.value(0, "citime").isNull());
    EXPECT_EQ(row.value(0, "cotime").toString(), QString());
    const platform::Rows entries = log();
    ASSERT_EQ(entries.count(), 1);
    EXPECT_EQ(entries.data.at(0),
              (QVariantList{"Reception", "Extend", "Kamar : 101 Dari : 16/03/2024 Ke : 18/03/2024"}));
    EXPECT_FALSE(windows().isOpen(Extend::Name));
    EXPECT_EQ(guests->FlexGrid->rowCount(), 2);

    // Checked out elsewhere while the window was open: refused.
    w = extend(QStringLiteral("CI0324070001"));
    w->Command4->click();
    // The window was opened while the guest was still in house. The stored status has to be read
    // again at the submit, or a closed stay would get a new departure.
    exec(QStringLiteral("UPDATE tamu SET status = 'CO' WHERE notamu = 'CI0324070001'"));
    messages.clear();
    messages.answerYes();
    w->Command1->click();
    EXPECT_EQ(messages.last().text, CheckedOutText);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Tanggal_CO FROM tamu WHERE notamu = 'CI0324070001'")),
              QStringLiteral("2024-03-18"));
    // Still only the entry of the successful extension above.
    EXPECT_EQ(log().count(), 1);
    EXPECT_TRUE(windows().isOpen(Extend::Name));
}

// Another desk extended or moved the stay while this window was open: the
// window's dates count from a departure that is no longer stored, so
// nothing is written and the clerk opens the stay again.
TEST_F(StayChanges, SubmitOverADepartureOrRoomChangedElsewhereWritesNothing)
{
    const char *changes[] = {"UPDATE tamu SET Tanggal_CO = '2024-03-20' WHERE notamu = 'CI0324070001'",
                             "UPDATE tamu SET nokamar = '205' WHERE notamu = 'CI0324070001'"};
    for (const char *change : changes) {
        SCOPED_TRACE(change);
        // Puts the departure and the room back first, because the change made by one case would
        // otherwise still be there when the next window opens.
        exec(QStringLiteral("UPDATE tamu SET Tanggal_CO = '2024-03-16', nokamar = '101' WHERE notamu = 'CI0324070001'"));
        Extend *w = extend(QStringLiteral("CI0324070001"));
        w->Command3->click();
        // Comes after the window has read the stay and the clerk has moved the date, which is the
        // moment when two desks can cross.
        exec(QString::fromLatin1(change));
        // Holds the row as the other desk left it; the submit must not alter a single column of
        // it.
        const platform::Rows before = stayRow(QStringLiteral("CI0324070001"));
        messages.clear();
        messages.answerYes();
        w->Command1->click();
        EXPECT_EQ(messages.last().text, platform::ChangedElsewhereText);
        EXPECT_EQ(stayRow(QStringLiteral("CI0324070001")).data, before.data);
        EXPECT_EQ(log().count(), 0);
        windows().close(Extend::Name);
    }
}

// Submit works from the stay the window read and the days moved, whatever
// the boxes and captions show by then.
TEST_F(StayChanges, SubmitTakesTheStayAndTheDaysFromWhatTheWindowReadNotItsBoxes)
{
    // Remembered because the number of this second stay is put into the window's box below, and
    // its departure must not move.
    const QString otherCheckOut = scalar(QStringLiteral("SELECT Tanggal_CO FROM tamu WHERE notamu = 'CI0324070002'"));
    Extend *w = extend(QStringLiteral("CI0324070001"));
    w->Text8->setText(QStringLiteral("-7"));
    w->Command3->click();
    w->Command3->click();
    // The -7 written into the box is ignored: the counter goes from the 0 the window holds to 2.
    // Counting on from the box would have given -5.
    EXPECT_EQ(w->Text8->text(), QStringLiteral("2"));
    for (QLineEdit *box : {w->Text1, w->Text4, w->Text5})
        box->setText(QStringLiteral("stale"));
    // The boxes now claim five days back on another guest's stay under the caption Early CO. The
    // question, the log and the stored date must all still say Extend, from the 16th to the 18th.
    w->Text6->setText(QStringLiteral("-5"));
    w->Text7->setText(QStringLiteral("CI0324070002"));
    w->Label1->setText(QStringLiteral("Early CO"));
    messages.answerYes();
    w->Command1->click();
    EXPECT_EQ(messages.texts(), (QStringList{" Data Yakin ingin Extend data ini ?", " Proses Berhasil ..."}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Tanggal_CO FROM tamu WHERE notamu = 'CI0324070001'")),
              QStringLiteral("2024-03-18"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Tanggal_CO FROM tamu WHERE notamu = 'CI0324070002'")), otherCheckOut);
    const platform::Rows entries = log();
    ASSERT_EQ(entries.count(), 1);
    EXPECT_EQ(entries.data.at(0),
              (QVariantList{"Reception", "Extend", "Kamar : 101 Dari : 16/03/2024 Ke : 18/03/2024"}));
}

TEST_F(StayChanges, AWindowHandedAStayThatCannotMoveSaysSoAndCloses)
{
    // One stay exists but is checked out, the other number is in no row; each has its own message.
    exec(QStringLiteral("UPDATE tamu SET status = 'CO' WHERE notamu = 'CI0324070002'"));
    for (auto [notamu, text] : {std::pair{"CI0324070002", " Maaf Tamu sudah Check Out ... "},
                                std::pair{"CI9999999999", " Extend tidak berhasil..."}}) {
        messages.clear();
        extend(QString::fromLatin1(notamu));
        ASSERT_EQ(messages.shown.size(), 1u) << notamu;
        EXPECT_EQ(messages.last().text, QString::fromLatin1(text));
        // The window closes itself through events that are still waiting when the call returns.
        // The test runs no event loop of its own, so it delivers them here, and the deferred
        // deletes in a second call because the plain one leaves those out.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(windows().isOpen(Extend::Name)) << notamu;
    }
}

// --- The list's buttons ------------------------------------------------------

TEST_F(StayChanges, ExtendActsOnTheChosenStayAfterAReload)
{
    datatamu *w = list();
    // Called with no row chosen, so it must stop at the notice and open nothing.
    w->extendStay();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, NoGuestChosen);
    EXPECT_FALSE(windows().isOpen(Extend::Name));

    // A chosen, another window reloads the list: A again, and highlighted.
    const int a = rowOf(w, QStringLiteral("CI0324070001"));
    // Stops here if the stay is not listed, as a click on row -1 would make no sense.
    ASSERT_GE(a, 0);
    testsupport::clickRow(w->FlexGrid, a);
    windows().reload(datatamu::Name);
    // The row is looked up again because a reload may put the stay on another line; what has to
    // survive is the chosen stay, not the row number.
    EXPECT_EQ(w->FlexGrid->currentRow(), rowOf(w, QStringLiteral("CI0324070001")));
    // The hidden box only shows the choice: another number in it changes nothing.
    w->Text20->setText(QStringLiteral("CI0324070002"));
    messages.clear();
    w->Command10->click();
    EXPECT_TRUE(messages.shown.empty());
    Extend *e = windows().find<Extend>(Extend::Name);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Text7->text(), QStringLiteral("CI0324070001"));
    // The window reads the stay for itself: the departure shown is the stored 16 March.
    EXPECT_EQ(e->Text4->text(), QStringLiteral("16/03/2024"));
    e->Command2->click();

    // Checked out: the notice, no window; Edit still opens the editor.
    exec(QStringLiteral("UPDATE tamu SET status = 'CO' WHERE notamu = 'CI0324070001'"));
    // Nothing reloaded the list after the check-out, so the button has to look at the stored
    // status and not at what the list shows.
    w->Command10->click();
    EXPECT_EQ(messages.last().text, CheckedOutText);
    EXPECT_FALSE(windows().isOpen(Extend::Name));
    // A checked-out guest can still be edited; only the extension is refused.
    w->Command1->click();
    isitamu *edit = windows().find<isitamu>(isitamu::Name);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->txtnotamu->text(), QStringLiteral("CI0324070001"));

    // A stay gone from the table.
    exec(QStringLiteral("DELETE FROM tamu WHERE notamu = 'CI0324070001'"));
    // The list still has the deleted stay as its choice. A missing row gets a different message
    // from a checked-out one.
    w->Command10->click();
    EXPECT_EQ(messages.last().text, QStringLiteral(" Extend tidak berhasil..."));
    EXPECT_FALSE(windows().isOpen(Extend::Name));

    // Without the right.
    windows().close(datatamu::Name);
    QString flag(core::LoginState::RightCount, QLatin1Char('1'));
    // Each right is one character of the string. Rights are counted from 1 and the string from 0,
    // hence the minus one.
    flag[17 - 1] = QLatin1Char('0');
    testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    // The list was closed before the login and is opened again here, so its button is set up for
    // the new user.
    w = list();
    EXPECT_FALSE(w->Command10->isEnabled());
    w->Text20->setText(QStringLiteral("CI0324070002"));
    // The method is called directly because a click on the disabled button would do nothing. It
    // must refuse on its own, so that the right also holds where the button is bypassed.
    w->extendStay();
    EXPECT_EQ(messages.last().text, QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... "));
    EXPECT_FALSE(windows().isOpen(Extend::Name));
}

} // namespace
