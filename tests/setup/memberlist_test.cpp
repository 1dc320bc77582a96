// The member file: the list with its search, bands, Select into the
// reservation entry, Edit and Delete, and the member entry's saves.
#include "roomsetup.h"

#include "handoffs/memberlist.h"
#include "handoffs/windows.h"
#include "core/reportwork.h"
#include "platform/colors.h"
#include "platform/filechooser.h"
#include "platform/reportpreview.h"
#include "setup/isimember.h"
#include "setup/memberlist.h"
#include "support/boundedboxes.h"
#include "support/gridcells.h"
#include "support/layoutcheck.h"
#include "support/pdftext.h"
#include "support/placed.h"
#include "support/worktable.h"
#include "records/textlengths.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>

using namespace setup;
using namespace roomsetup;
using testsupport::texts;

namespace {

// The reservation entry, standing in: what the member list handed it.
class ReservationStandIn : public Caller {
public:
    ReservationStandIn()
    {
        // The callback keeps the latest member and counts the calls, so a test can tell a second
        // hand-over from the first one still lying there.
        onHandoff<handoffs::MemberListChosen>([this](const handoffs::MemberListChosen &m) {
            chosen = m;
            ++handed;
        });
    }
    handoffs::MemberListChosen chosen;
    int handed = 0;
};

// The same text is expected from adding, from leaving the number box and from updating.
const QString NumberInUse = QStringLiteral("Kode tersebut sudah dipakai,\n     Cari kode yang lain! ");

class MemberListTest : public RoomSetupTest {
protected:
    void SetUp() override
    {
        RoomSetupTest::SetUp();
        // Only the way to build the entry is registered here. No test opens it, so if it is found
        // later, the member list's hand-over has loaded it.
        windows().add(handoffs::windows::isireservasi, [] { return new ReservationStandIn; });
    }

    // Inserts a member and returns its id. The arguments are the values the tests vary; the rest
    // is fixed, for example kelamin 1, jumlahci 2, lama 3 and tlos 4, so that tests can expect
    // those values. A null QVariant as birth date stores NULL.
    qint64 member(const QString &nomor, const QString &nama, const QVariant &tgllahir = QStringLiteral("1980-01-01"),
                  const QString &telp = QStringLiteral("-"), int identitas = 0)
    {
        exec(QStringLiteral("INSERT INTO member (nomor, nama, alamat, kota, identitas, noid, telp, email, tmplahir, "
                            "tgllahir, kelamin, agama, kerja, kawin, warga, segmen, nationality, jumlahci, tanggalci, "
                            "tanggalreg, lama, catatan, tlos) VALUES (?, ?, 'Jl. Mawar', 'BANDUNG', ?, 'K1', ?, 'a@b', "
                            "'BANDUNG', ?, 1, 'ISLAM', 'GURU', 'Liburan', 'IDN', 'FIT', 'INDONESIA', 2, '2024-01-02', "
                            "'2023-05-06', 3, 'ok', 4)"),
             {nomor, nama, identitas, telp, tgllahir});
        // The row just inserted is expected to have the highest id, which holds as long as ids
        // rise with each insert.
        return platform::scalarSql(db(), QStringLiteral("SELECT MAX(id) FROM member")).toLongLong();
    }
    // Activates the list after opening it, because Qt gives keyboard focus to widgets of the
    // active window and several tests check hasFocus().
    MemberList *list()
    {
        auto *w = open<MemberList>();
        activate(w);
        return w;
    }
    // Types and presses Return but never clicks into the box. The print test relies on that
    // difference, since a click there changes the heading of the printout.
    static void search(MemberList *w, const QString &text)
    {
        w->Text4->setText(text);
        QTest::keyClick(w->Text4, Qt::Key_Return);
    }
    // Collects the rows whose column 1 has the band colour. For each it also checks that the band
    // reaches the last column and leaves out column 0, the hidden id.
    static QList<int> banded(MemberList *w)
    {
        QList<int> rows;
        const QColor band = platform::bgrColor(0x80000018);
        for (int r = 0; r < w->FlexGrid1->rowCount(); ++r) {
            if (testsupport::backColor(w->FlexGrid1, r, 1) == band) {
                EXPECT_EQ(testsupport::backColor(w->FlexGrid1, r, w->FlexGrid1->columnCount() - 1), band);
                EXPECT_NE(testsupport::backColor(w->FlexGrid1, r, 0), band);
                rows << r + 1; // as the user counts them, the heading being row 0
            }
        }
        return rows;
    }
    ReservationStandIn *reservation() { return find<ReservationStandIn>(handoffs::windows::isireservasi); }
};

// The members go in as M2, M1, so the order M1, M2 after Resfresh comes from sorting by number.
TEST_F(MemberListTest, OpensWithHeadingsOnlyAndResfreshListsByNumber)
{
    member(QStringLiteral("M2"), QStringLiteral("B"));
    member(QStringLiteral("M1"), QStringLiteral("A"));
    MemberList *w = list();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Member List"));
    // Opening lists nothing although two members exist; the rows come with Resfresh or a search.
    EXPECT_EQ(w->FlexGrid1->rowCount(), 0);
    const QStringList h = headings(w->FlexGrid1);
    ASSERT_EQ(h.size(), 24);
    EXPECT_EQ(h.at(0), QStringLiteral("id"));
    EXPECT_EQ(h.at(1), QStringLiteral("Nomor"));
    EXPECT_EQ(h.at(7), QStringLiteral("Telp/HP"));
    EXPECT_EQ(h.at(10), QStringLiteral("Tgl Lahir"));
    EXPECT_EQ(h.at(22), QStringLiteral("Catatan"));
    EXPECT_EQ(h.at(23), QStringLiteral("tlos"));
    // One width for each of the 24 headings. Width 0 hides a column but leaves it in the grid,
    // where the code can still read it, as with the id in column 0.
    expectWidths(w->FlexGrid1, {0, 700, 2300, 2300, 1700, 0, 0, 1400, 0, 0, 1200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                1900, 0});
    EXPECT_TRUE(w->Text4->hasFocus());
    // The "-" is selected from the start, so the first key typed replaces it.
    EXPECT_EQ(w->Text4->selectedText(), QStringLiteral("-"));
    EXPECT_TRUE(w->Command3->isVisible());

    w->Command6->click();
    EXPECT_EQ(column(w->FlexGrid1, 1), (QStringList{QStringLiteral("M1"), QStringLiteral("M2")}));
    // Stored as 1980-01-01 and shown with the day first.
    EXPECT_EQ(w->FlexGrid1->text(0, 10), QStringLiteral("01/01/1980"));
    EXPECT_TRUE(banded(w).isEmpty());
}

// The band falls on rows 2, 4, 6 and so on, but never on the last row listed: with 4 rows row 2
// alone has it, because row 4 is the last; with 5 rows both 2 and 4 have it. In a long list it
// stops below row 500.
TEST_F(MemberListTest, BandsEveryOtherRowBelowTheLastUpTo500)
{
    const struct {
        int rows;
        QList<int> banded;
    } cases[] = {{1, {}}, {2, {}}, {3, {2}}, {4, {2}}, {5, {2, 4}}};
    for (const auto &c : cases) {
        exec(QStringLiteral("DELETE FROM member"));
        // Padded to three digits, N000 to N599, so that sorting as text gives the same order as
        // counting.
        for (int i = 0; i < c.rows; ++i)
            member(QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("X"));
        MemberList *w = list();
        w->Command6->click();
        EXPECT_EQ(banded(w), c.banded) << c.rows << " rows";
        w->close();
    }

    exec(QStringLiteral("DELETE FROM member"));
    {
        // One transaction for all 600 inserts, which spares a commit for each row.
        platform::Transaction t(db());
        for (int i = 0; i < 600; ++i)
            member(QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("X"));
        t.commit();
    }
    MemberList *w = list();
    // Every number starts with N, so the search lists all 600, and the bands are checked for a
    // search as well as for Resfresh.
    search(w, QStringLiteral("N"));
    QList<int> expected;
    // Row 498 is the last one banded, although rows 500 to 598 are even too and not the last: 249
    // bands in all.
    for (int r = 2; r <= 498; r += 2)
        expected << r;
    EXPECT_EQ(banded(w), expected);
}

// The signs % and _ are wildcards in an SQL LIKE pattern. Here they must match themselves: "%"
// finds the one name that contains it and "_" the one town, where as wildcards they would find
// everybody.
TEST_F(MemberListTest, SearchFindsTheTextLiterallyInTheSevenColumns)
{
    member(QStringLiteral("A1"), QStringLiteral("ANI 100%"), QStringLiteral("-"), QStringLiteral("0812"));
    member(QStringLiteral("A2"), QStringLiteral("BUDI"), QStringLiteral("-"), QStringLiteral("0812-3"));
    // A3 has no birth date and no hyphen in its telephone. Its other dates do contain hyphens, yet
    // the search for "-" must not find it, so those dates are not searched.
    member(QStringLiteral("A3"), QStringLiteral("CICI"), QVariant(), QStringLiteral("0813"));
    exec(QStringLiteral("UPDATE member SET kota = 'X_Y' WHERE nomor = 'A3'"));
    exec(QStringLiteral("UPDATE member SET email = 'zzz' WHERE nomor = 'A3'")); // not searched
    member(QStringLiteral("A4"), QStringLiteral("DEWI"), QStringLiteral("1980-03-15"), QStringLiteral("0814"));
    MemberList *w = list();

    // The cases share one list and run in order: a search that finds nothing is compared with the
    // rows left by the case before it.
    const struct {
        const char *text;
        QStringList found; // empty: the notice
    } cases[] = {
        {"-", {"A1", "A2", "A4"}}, // "-" as birth date, in a telephone and in a stored date
        {"%", {"A1"}},
        {"_", {"A3"}},
        {"  budi ", {"A2"}},
        {"", {"A1", "A2", "A3", "A4"}},
        {"zzz", {}},
        // A birth date as the list shows it, and as it is stored.
        {"15/03/1980", {"A4"}},
        {"1980-03-15", {"A4"}},
        {"16/03/1980", {}},
    };
    for (const auto &c : cases) {
        messages.clear();
        // A search without a hit must leave these rows standing and not empty the grid.
        const QStringList before = column(w->FlexGrid1, 1);
        search(w, QString::fromUtf8(c.text));
        if (c.found.isEmpty()) {
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Data Tidak Ditemukan!")}) << c.text;
            EXPECT_EQ(column(w->FlexGrid1, 1), before);
            EXPECT_TRUE(w->Text4->hasFocus());
            // The text stays as typed and selected, with the focus still in the box, so the next
            // search can be typed over it. After a hit the focus moves to the grid instead.
            EXPECT_EQ(w->Text4->selectedText(), QString::fromUtf8(c.text));
        } else {
            EXPECT_TRUE(messages.shown.empty()) << c.text;
            EXPECT_EQ(column(w->FlexGrid1, 1), c.found) << c.text;
            EXPECT_TRUE(w->FlexGrid1->hasFocus());
        }
    }
}

TEST_F(MemberListTest, SelectAfterASearchHandsTheFirstHitToAnUnseenReservationEntry)
{
    member(QStringLiteral("A1"), QStringLiteral("ANI"));
    // Date, telephone and identitas differ from the defaults of member(), so a hand-over of ANI or
    // of fixed values would show.
    member(QStringLiteral("B1"), QStringLiteral("BUDI"), QStringLiteral("1979-12-31"), QStringLiteral("0812"), 2);
    MemberList *w = list();
    // Puts the selection on ANI first. After the search, Select must hand over BUDI and not the
    // row that was selected before.
    w->Command6->click(); // ANI is selected
    search(w, QStringLiteral("Budi"));
    w->Command3->click();

    ReservationStandIn *r = reservation();
    ASSERT_NE(r, nullptr) << "loaded by the hand-over";
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(r->handed, 1);
    EXPECT_EQ(r->chosen.nomor, QStringLiteral("B1"));
    EXPECT_EQ(r->chosen.nama, QStringLiteral("BUDI"));
    // The two choices are handed over as the stored numbers, while the birth date goes in the form
    // the list shows, 31/12/1979.
    EXPECT_EQ(r->chosen.identitas, 2);
    EXPECT_EQ(r->chosen.kelamin, 1);
    EXPECT_EQ(r->chosen.tgllahir, QStringLiteral("31/12/1979"));
    EXPECT_EQ(r->chosen.telp, QStringLiteral("0812"));
    EXPECT_EQ(r->chosen.warga, QStringLiteral("IDN"));
    EXPECT_EQ(r->chosen.nationality, QStringLiteral("INDONESIA"));
    // None of the member's columns holds this text; the row has 'Liburan'. The purpose handed over
    // is therefore not read from the member.
    EXPECT_EQ(r->chosen.purpose, QStringLiteral("Bisnis / Wisata"));
    EXPECT_EQ(find<MemberList>(), nullptr) << "the list closes";

    // An open entry is refilled in place; a double-click selects as well.
    w = list();
    w->Command6->click();
    doubleClickRow(w->FlexGrid1, 0);
    EXPECT_EQ(reservation()->handed, 2);
    EXPECT_EQ(reservation()->chosen.nomor, QStringLiteral("A1"));
}

// Adds the two ways into the member entry, Add and Edit, both by way of the list, because the
// entry depends on the button that opened it.
class MemberEntryTest : public MemberListTest {
protected:
    // Returns null if Add opened nothing. Otherwise the entry is activated, since the tests check
    // which of its boxes has the focus.
    isiMember *addWindow()
    {
        MemberList *w = list();
        w->Command1->click();
        auto *e = find<isiMember>();
        if (e)
            activate(e);
        return e;
    }
    // Edits the first hit of a search. Despite the parameter's name a name will do as well, and
    // the tests mostly pass one; the text must lead to the wanted member as first row. Returns
    // null if no entry opened.
    isiMember *editWindow(const QString &nomor)
    {
        MemberList *w = list();
        search(w, nomor);
        w->Command2->click();
        return find<isiMember>();
    }
    // Reads one column by member number. If several members share the number it gives the value of
    // just one of them, so tests with shared numbers query by id or count rows instead.
    QVariant cell(const QString &nomor, const char *col)
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT %1 FROM member WHERE nomor = ?").arg(QLatin1String(col)),
                                   {nomor});
    }
};

TEST_F(MemberEntryTest, AddWithTheDefaultsStoresNoChoicesAndTheLoadDates)
{
    isiMember *e = addWindow();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->Command1->isVisible());
    EXPECT_TRUE(e->Command3->isHidden());
    EXPECT_TRUE(e->Text12->hasFocus());
    // Stored as "007": the blanks around it go, the leading zeros stay, since a member number is
    // text.
    e->Text12->setText(QStringLiteral(" 007 "));
    e->Text8->setText(QStringLiteral("ANI"));
    // This is the box that an update stores as jumlahci. An add ignores it and stores 0, as
    // checked below.
    e->Text3->setText(QStringLiteral("9"));
    e->Text11->setText(QStringLiteral("1.5"));
    e->Command1->click();

    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Data Sudah disimpan")});
    EXPECT_EQ(find<isiMember>(), nullptr);
    // In a Qt combo box -1 is the index for nothing chosen; it is stored as it is and not turned
    // into the first choice.
    EXPECT_EQ(cell("007", "identitas").toInt(), -1);
    EXPECT_EQ(cell("007", "kelamin").toInt(), -1);
    EXPECT_EQ(cell("007", "jumlahci").toInt(), 0);
    EXPECT_EQ(cell("007", "tgllahir").toString(), QStringLiteral("1990-01-01"));
    EXPECT_EQ(cell("007", "tanggalreg").toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(cell("007", "tanggalci").toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(cell("007", "warga").toString(), QStringLiteral("IDN"));
    EXPECT_DOUBLE_EQ(cell("007", "tlos").toDouble(), 1.5);
    // The list was opened without rows and stays so after the save; the new member shows after the
    // next Resfresh or search.
    EXPECT_EQ(find<MemberList>()->FlexGrid1->rowCount(), 0) << "no save reloads the list";
}

TEST_F(MemberEntryTest, AddRefusesMissingFieldsTakenNumbersAndNonNumbers)
{
    member(QStringLiteral("007"), QStringLiteral("A"));
    // Each case has one thing wrong and names the message for it. An empty box and a box with "-"
    // both count as not filled in, while an empty tlos has a message and a title of its own.
    const struct {
        const char *nomor, *nama, *tlos;
        QString text, title;
    } cases[] = {
        {"", "ANI", "0", QStringLiteral(" Isi data terlebih dahulu..."), QStringLiteral("Corvantis Hotel")},
        {"-", "ANI", "0", QStringLiteral(" Isi data terlebih dahulu..."), QStringLiteral("Corvantis Hotel")},
        {"008", "-", "0", QStringLiteral(" Isi data terlebih dahulu..."), QStringLiteral("Corvantis Hotel")},
        {"007", "ANI", "0", NumberInUse, QStringLiteral("PESAN")},
        {"008", "ANI", "", QStringLiteral("Masih ada data yang belum diisi!"), QStringLiteral("Pesan")},
    };
    isiMember *e = addWindow();
    for (const auto &c : cases) {
        messages.clear();
        e->Text12->setText(QString::fromUtf8(c.nomor));
        e->Text8->setText(QString::fromUtf8(c.nama));
        e->Text11->setText(QString::fromUtf8(c.tlos));
        e->Command1->click();
        // Fatal, like the check of the window below, because the next case goes on typing into the
        // same entry.
        ASSERT_EQ(messages.texts(), QStringList{c.text}) << c.nomor << c.nama << c.tlos;
        EXPECT_EQ(messages.last().title.isEmpty() ? QString() : messages.last().title, c.title) << c.nomor;
        // The one member is the 007 inserted above, so no refused case has written a row.
        EXPECT_EQ(count(QStringLiteral("member")), 1);
        ASSERT_EQ(find<isiMember>(), e) << "the window stays open";
    }

    // Leaving the number box on a taken number says so and comes back.
    messages.clear();
    e->Text12->setText(QStringLiteral("007"));
    // The number box must have the focus before it can lose it; moving on to the name box then
    // sets off the check.
    e->Text12->setFocus();
    e->Text8->setFocus();
    EXPECT_EQ(messages.texts(), QStringList{NumberInUse});
    EXPECT_TRUE(e->Text12->hasFocus());
}

// The number is compared with those of other members when it has been changed. Members who already
// share a number can still be edited as long as they keep it.
TEST_F(MemberEntryTest, UpdateRefusesANumberChangedOntoAnotherMembersButKeepsSharedOnes)
{
    member(QStringLiteral("A"), QStringLiteral("ANI"));
    // The id is kept because the test changes the number, and the row has to be found again
    // whatever number it carries.
    const qint64 b = member(QStringLiteral("B"), QStringLiteral("BUDI"));
    member(QStringLiteral("S"), QStringLiteral("SAMA 1"));
    member(QStringLiteral("S"), QStringLiteral("SAMA 2"));

    isiMember *e = editWindow(QStringLiteral("BUDI"));
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->Command3->isVisible());
    EXPECT_TRUE(e->Command1->isHidden());
    EXPECT_EQ(e->Text2->text(), QString::number(b));
    EXPECT_EQ(e->Text18->text(), QStringLiteral("01/01/1980"));
    EXPECT_EQ(e->Combo3->currentIndex(), 1);
    EXPECT_EQ(e->Text22->text(), QStringLiteral("Liburan"));
    EXPECT_TRUE(find<MemberList>()) << "the list stays open";
    e->Text12->setText(QStringLiteral("A"));
    e->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{NumberInUse});
    // Read by id: the refused number A must not have reached BUDI's row.
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT nomor FROM member WHERE id = ?"), {b}).toString(),
              QStringLiteral("B"));

    // Back to the member's own number first, so that the number check passes and the text in the
    // numeric box is what makes the update fail.
    e->Text12->setText(QStringLiteral("B"));
    e->Text3->setText(QStringLiteral("x"));
    messages.clear();
    e->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Proses update data tidak berhasil!")});

    e->Text3->setText(QStringLiteral("5"));
    e->Text12->setText(QStringLiteral("B2"));
    // The locked id and birth date boxes only show the member's values.
    const QVariant born = cell("B", "tgllahir");
    // Another id and an empty date in the locked boxes must have no effect: the update goes to the
    // member that was loaded and leaves the birth date alone.
    e->Text2->setText(QStringLiteral(" 1 "));
    e->Text18->clear();
    messages.clear();
    e->Command3->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(find<isiMember>(), nullptr);
    EXPECT_EQ(cell("B2", "jumlahci").toInt(), 5);
    EXPECT_EQ(cell("B2", "id").toLongLong(), b);
    EXPECT_EQ(cell("B2", "tgllahir"), born);

    e = editWindow(QStringLiteral("SAMA 2"));
    e->Text8->setText(QStringLiteral("SAMA DUA"));
    e->Command3->click();
    EXPECT_TRUE(messages.shown.empty());
    // Two rows are right: SAMA 1 as it was and SAMA 2 renamed. An update by number would have
    // renamed both and left no SAMA 1.
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM member WHERE nomor = 'S' AND "
                                                       "nama IN ('SAMA 1', 'SAMA DUA')")).toInt(), 2);
}

// The entry knows which row to write apart from what its boxes show. If a failed Edit changed one
// without the other, the next save would put one member's data into another's row.
TEST_F(MemberEntryTest, EditOnAMemberDeletedElsewhereNeverWritesOverTheMemberOpen)
{
    const qint64 budi = member(QStringLiteral("M0001"), QStringLiteral("BUDI SANTOSO"));
    member(QStringLiteral("M0004"), QStringLiteral("LIM WEI MING"));
    MemberList *w = list();
    w->Command6->click(); // every member listed
    // Moves to the row by its number without clicking. It does nothing if the number isn't listed.
    const auto goTo = [w](const char *nomor) {
        for (int r = 0; r < w->FlexGrid1->rowCount(); ++r) {
            if (w->FlexGrid1->text(r, "nomor") == QLatin1String(nomor))
                w->FlexGrid1->goToRow(r);
        }
    };
    goTo("M0001");
    w->Command2->click();
    isiMember *e = find<isiMember>();
    ASSERT_TRUE(e && e->inUpdateMode());
    // Joins the columns into one text, so a single comparison covers them all. In SQL the whole
    // text becomes NULL if one part is NULL, which member() avoids by filling every column used
    // here.
    const auto stored = [&] {
        return platform::scalarSql(db(), QStringLiteral("SELECT nomor || '|' || nama || '|' || alamat || '|' || telp || "
                                                        "'|' || segmen || '|' || jumlahci || '|' || lama || '|' || "
                                                        "catatan FROM member WHERE id = ?"),
                                   {budi})
            .toString();
    };
    const QString before = stored();

    // Deleted behind the list's back: the grid still shows M0004, so Edit can be pressed on it.
    exec(QStringLiteral("DELETE FROM member WHERE nomor = 'M0004'"));
    goTo("M0004");
    w->Command2->click();
    EXPECT_EQ(messages.texts(), QStringList{" Member M0004 sudah tidak ada, data tidak disimpan ... "});
    // The same entry stays open and still holds M0001, in its boxes as well as for saving.
    EXPECT_EQ(find<isiMember>(), e);
    EXPECT_EQ(e->Text12->text(), QStringLiteral("M0001")) << "the entry still shows the member it writes";
    EXPECT_EQ(e->Text8->text(), QStringLiteral("BUDI SANTOSO"));

    // An entry emptied of its member writes nothing until it shows one again.
    messages.clear();
    // Empties the entry and takes it out of update mode. The boxes are then filled by hand with
    // the other member, the state in which a save could hit BUDI's row if the entry still
    // remembered it.
    e->loadState();
    EXPECT_FALSE(e->inUpdateMode());
    e->Text12->setText(QStringLiteral("M0004"));
    e->Text8->setText(QStringLiteral("LIM WEI MING"));
    // Refused by its return value, and the comparison after it shows that BUDI's row is unchanged.
    EXPECT_FALSE(e->runUpdate());
    EXPECT_EQ(stored(), before);
}

TEST_F(MemberEntryTest, EditOfAMemberWithoutBirthDateKeepsNone)
{
    member(QStringLiteral("N1"), QStringLiteral("TANPA"), QVariant());
    isiMember *e = editWindow(QStringLiteral("TANPA"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Text18->text(), QStringLiteral("-"));
    e->Command3->click();
    // The missing date is shown as "-" and saved as "-". The column no longer holds NULL after the
    // save, but no date has been made up.
    EXPECT_EQ(cell("N1", "tgllahir").toString(), QStringLiteral("-"));
}

// The e-mail, the place of birth and the country's name take what the
// registration form holds whole; a member stored longer shows and saves whole.
TEST_F(MemberEntryTest, EmailBirthPlaceAndNationalityTakeWhatThePrintsHoldAndKeepWhatIsStoredLonger)
{
    member(QStringLiteral("L1"), QStringLiteral("PANJANG"));
    const QString email = QStringLiteral("raden.mas.muhammad.wibowo.santoso@hadikusumo-putra.co.id");
    const QString born = QStringLiteral("KOTA ADMINISTRASI JAKARTA SELATAN");
    const QString nationality = QStringLiteral("SAINT HELENA, ASCENSION AND TRISTAN DA CUNHA RAYA");
    // The test depends on values longer than the limits. If a limit grows past one of them, it
    // stops here and does not pass without having tested anything.
    ASSERT_GT(email.size(), records::EmailLength);
    ASSERT_GT(born.size(), records::CityLength);
    ASSERT_GT(nationality.size(), records::NationalityLength);
    // Written straight to the table, because the entry would not let texts of this length be
    // typed.
    platform::execSql(db(), QStringLiteral("UPDATE member SET email = ?, tmplahir = ?, nationality = ? WHERE nomor = 'L1'"),
                      {email, born, nationality});
    isiMember *e = editWindow(QStringLiteral("PANJANG"));
    ASSERT_NE(e, nullptr);
    // A QLineEdit cuts a text set by code to its maximum length, so for this member the box must
    // allow more than the usual limit. Otherwise the save below would shorten the stored value
    // without a word.
    EXPECT_EQ(e->Text17->text(), email);
    EXPECT_EQ(e->Text19->text(), born);
    EXPECT_EQ(e->Text1->text(), nationality);
    e->Command3->click();
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(',').toStdString();
    EXPECT_EQ(cell("L1", "email").toString(), email);
    EXPECT_EQ(cell("L1", "tmplahir").toString(), born);
    EXPECT_EQ(cell("L1", "nationality").toString(), nationality);

    // A clerk's note of several clauses is kept as written.
    e = editWindow(QStringLiteral("PANJANG"));
    ASSERT_NE(e, nullptr);
    testsupport::typeNote(e->Text7);
    e->Command3->click();
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(',').toStdString();
    EXPECT_EQ(cell("L1", "catatan").toString(), testsupport::VipNote);

    // A new member has no longer values to protect, so here the ordinary limits must be in force.
    e = addWindow();
    ASSERT_NE(e, nullptr);
    for (const auto &[box, length] : {std::pair{e->Text17, records::EmailLength},
                                      std::pair{e->Text19, records::CityLength},
                                      std::pair{e->Text1, records::NationalityLength}}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->maxLength(), length);
        testsupport::expectTypingKeeps(box, length);
    }
    // For the note the limit is checked by typing alone, not by a maximum length set on the box.
    testsupport::expectTypingKeeps(e->Text7, records::NoteLength);
}

TEST_F(MemberListTest, DeleteAsksThenSaysAndReloads)
{
    member(QStringLiteral("A"), QStringLiteral("ANI"));
    member(QStringLiteral("B"), QStringLiteral("BUDI"));
    MemberList *w = list();
    w->Command6->click();
    // Row 1 is BUDI, as rows count from 0.
    clickRow(w->FlexGrid1, 1);

    messages.answerNo();
    w->Command7->click();
    EXPECT_EQ(count(QStringLiteral("member")), 2);

    messages.clear();
    messages.answerYes();
    w->Command7->click();
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Anda yakin ingin menghapus data ini?"),
                                             QStringLiteral(" Data sudah dihapus...")}));
    // The grid has been read anew, and ANI is now the current row without a click, which the
    // second deletion relies on.
    EXPECT_EQ(column(w->FlexGrid1, 1), QStringList{QStringLiteral("A")});

    messages.clear();
    messages.answerYes();
    w->Command7->click();
    // When the last member goes, the notice that there is no data takes the place of the one that
    // the data has been deleted.
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Anda yakin ingin menghapus data ini?"),
                                             QStringLiteral("Tidak ada data ! ")}));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(count(QStringLiteral("member")), 0);
}

// The member printout and the workbook.
class MemberPrintTest : public MemberListTest {
protected:
    // Finds the preview among the application's top-level windows, as the list gives the test no
    // pointer to it. Hidden ones are passed over, because a closed preview may still exist.
    // Returns null if none is visible.
    static platform::ReportPreview *preview()
    {
        platform::ReportPreview *found = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<platform::ReportPreview *>(w); p && p->isVisible())
                found = p;
        return found;
    }
    // Closes the previews and lets the pending events run, so that what follows from closing is
    // done before the caller goes on.
    static void closePreviews()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<platform::ReportPreview *>(w))
                p->close();
        QApplication::processEvents();
    }
    // Earlier previews are closed first, so the one found after the click belongs to this print.
    // Without a preview the expectation fails and empty pages come back, and the test reports that
    // instead of crashing.
    platform::ReportPages print(MemberList *w)
    {
        closePreviews();
        w->Command8->click();
        platform::ReportPreview *p = preview();
        EXPECT_NE(p, nullptr);
        return p ? p->report().paginate() : platform::ReportPages{};
    }
    // Leaves one 'logo' row with the given value, or none at all for a null pointer. Deleting
    // first keeps the rows of earlier cases from adding up.
    void logoRow(const char *tampil)
    {
        exec(QStringLiteral("DELETE FROM header WHERE keterangan = 'logo'"));
        if (tampil)
            exec(QStringLiteral("INSERT INTO header (keterangan, tampil) VALUES ('logo', ?)"), {QString::fromLatin1(tampil)});
    }
};

TEST_F(MemberPrintTest, PrintsTheShownMembersHeadedByTheMarkedSearch)
{
    exec(QStringLiteral("UPDATE hotelid SET nama = 'HOTEL MAWAR'"));
    // Puts two rows of an earlier report into the work table, which the print has to clear before
    // it writes its own.
    core::FillReportWorkTable(db(), {{{QStringLiteral("old")}, {}}, {{QStringLiteral("older")}, {}}});
    member(QStringLiteral("A1"), QStringLiteral("ANI"));
    // DANI contains "ani" and ANI matches in capitals, so the search lists both and leaves BUDI
    // out. DANI has no birth date and must print an empty one.
    member(QStringLiteral("A2"), QStringLiteral("DANI"), QVariant());
    member(QStringLiteral("B1"), QStringLiteral("BUDI"));
    MemberList *w = list();

    // The click marks the search. Because of it the printout is headed by "Nomor" and the text
    // searched for; without it the heading is "Semua" and "Data".
    QTest::mouseClick(w->Text4, Qt::LeftButton);
    search(w, QStringLiteral("ani"));
    platform::ReportPages pages = print(w);
    EXPECT_EQ(preview()->windowTitle(), QStringLiteral("Member"));
    EXPECT_EQ(texts(pages, "Text6"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(texts(pages, "Text1"), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
    EXPECT_EQ(texts(pages, "Text7"), (QStringList{QStringLiteral("01/01/1980"), QString()}));
    EXPECT_EQ(texts(pages, "Text8"), (QStringList{QStringLiteral("ok"), QStringLiteral("ok")}));
    // This label is printed once for each member, while the hotel name and the search heading
    // below appear once.
    EXPECT_EQ(texts(pages, "Label13").size(), 2);
    EXPECT_EQ(texts(pages, "Label2"), QStringList{QStringLiteral("HOTEL MAWAR")});
    EXPECT_EQ(texts(pages, "Label11"), QStringList{QStringLiteral("Nomor")});
    EXPECT_EQ(texts(pages, "Label12"), QStringList{QStringLiteral("ani")});
    const auto rows = testsupport::workTableRows(db());
    ASSERT_EQ(rows.size(), 2) << "the rows of an earlier report are gone";
    EXPECT_EQ(rows.at(0).T(6), QStringLiteral("01/01/1980"));
    EXPECT_FALSE(w->P1->isVisible());

    // Resfresh takes the mark away again: all three members print, under the general heading.
    w->Command6->click();
    pages = print(w);
    EXPECT_EQ(texts(pages, "Text1").size(), 3);
    EXPECT_EQ(texts(pages, "Label11"), QStringList{QStringLiteral("Semua")});
    EXPECT_EQ(texts(pages, "Label12"), QStringList{QStringLiteral("Data")});

    search(w, QStringLiteral("budi")); // typed without a click
    pages = print(w);
    EXPECT_EQ(texts(pages, "Text1"), QStringList{QStringLiteral("B1")});
    // The search was typed without a click. The printout has just the one member found but is
    // still headed "Semua".
    EXPECT_EQ(texts(pages, "Label11"), QStringList{QStringLiteral("Semua")});
    closePreviews();
}

// A list just opened shows headings only; its print lists what Resfresh
// lists (and the list then shows it), never an empty page.
TEST_F(MemberPrintTest, AListNotYetFilledPrintsEveryMember)
{
    member(QStringLiteral("MW00000001"), QStringLiteral("ANI"));
    member(QStringLiteral("MW00000002"), QStringLiteral("BUDI"));
    MemberList *w = list();
    // Makes sure the list is really empty, or the print would have nothing to prove.
    ASSERT_EQ(w->FlexGrid1->rowCount(), 0);
    const platform::ReportPages pages = print(w);
    EXPECT_EQ(texts(pages, "Text1"), (QStringList{QStringLiteral("MW00000001"), QStringLiteral("MW00000002")}));
    // Printing has filled the list as well, so paper and screen show the same members.
    EXPECT_EQ(w->FlexGrid1->rowCount(), 2);
    closePreviews();
}

// A member's note prints on the lines its box has, set smaller where it
// must; one that goes on past them ends with the mark that says so, and a
// reader finds on paper what the list shows, never a note cut without it.
TEST_F(MemberPrintTest, TheNotePrintsWholeOrMarkedWhereItGoesOn)
{
    member(QStringLiteral("A1"), QStringLiteral("ANI"));
    MemberList *w = list();
    // The first note fits its box and must print in full; the second is longer than the box can
    // take and must end with the mark.
    for (const QString &note : {testsupport::VipNote, testsupport::noteStoredLonger()}) {
        SCOPED_TRACE(note.size());
        exec(QStringLiteral("UPDATE member SET catatan = ?"), {note});
        w->Command6->click();
        const platform::ReportPages pages = print(w);
        const auto items = pages.itemsOf(QStringLiteral("Text8"));
        ASSERT_EQ(items.size(), 1u);
        const platform::PlacedItem &item = items.front();
        if (note == testsupport::VipNote) {
            EXPECT_EQ(item.text, note);
        } else {
            EXPECT_TRUE(item.wraps);
            EXPECT_TRUE(item.text.endsWith(platform::GoesOnMark)) << item.text.toStdString();
            // Without its last character, the mark, the printed text must be the exact beginning
            // of the note, with nothing changed or left out on the way.
            EXPECT_TRUE(note.startsWith(item.text.chopped(1))) << item.text.toStdString();
        }
        const platform::Report &report = preview()->report();
        EXPECT_EQ(testsupport::printFaults(report, {QStringLiteral("Text8")}), QStringList());
        const QString pdf = file(QStringLiteral("note.pdf"));
        ASSERT_TRUE(report.writePdf(pdf));
        // The area the text covers on the page. Reading the PDF inside it alone keeps the
        // neighbouring texts out of the comparison.
        const platform::TwipBox ink = platform::inkBox(item);
        const QString read = testsupport::pdfTextIn(pdf, item.page, ink.left, ink.top, ink.width, ink.height);
        // A null string means the tool is missing, as opposed to an empty text that was read. The
        // checks on the report itself have been made by then.
        if (read.isNull())
            GTEST_SKIP() << "pdftotext is not installed";
        EXPECT_EQ(read, item.text);
    }
    closePreviews();
}

TEST_F(MemberPrintTest, ShowsTheLogoUnlessTheHeaderSaysLowerCaseN)
{
    const QString logo = file(QStringLiteral("logo.png"));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(logo));
    exec(QStringLiteral("UPDATE hotelid SET logo = ?"), {logo});
    MemberList *w = list();

    // One picture file serves all cases. The case without a file deletes it, so it has to come
    // last.
    const struct {
        const char *tampil; // nullptr: no 'logo' row
        bool fileThere;
        bool placed;
    } cases[] = {{"n", true, false}, {"N", true, true}, {"y", true, true}, {nullptr, true, false},
                 {"y", false, false}};
    for (const auto &c : cases) {
        logoRow(c.tampil);
        if (!c.fileThere)
            QFile::remove(logo);
        const platform::ReportPages pages = print(w);
        EXPECT_EQ(pages.itemsOf(QStringLiteral("Image1")).size(), c.placed ? 1u : 0u) << (c.tampil ? c.tampil : "none");
        EXPECT_TRUE(messages.shown.empty());
    }
    closePreviews();
}

// The cells of the workbook's sheet as "A1" -> (type, text), read back
// from the written file.
struct SheetCell {
    QString type; // "s" a string, "n" a number
    QString text;
};
// Reads the first sheet back without a spreadsheet library. An xlsx file is a zip archive of XML
// parts, so two parts are unpacked and searched by pattern. Cells without a value are left out of
// the result, so a missing key means an empty cell.
QMap<QString, SheetCell> readSheet(const QString &path)
{
    const auto unzip = [&](const char *part) {
        QProcess p;
        // The option -p writes the part to standard output, so nothing has to be unpacked to disk.
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QString::fromLatin1(part)});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString xml = unzip("xl/worksheets/sheet1.xml");
    const QString shared = unzip("xl/sharedStrings.xml");
    QStringList strings;
    // Cells refer to these texts by position, so they must be collected in file order with none
    // missed. The pattern expects each entry to hold one plain text element.
    static const QRegularExpression si(QStringLiteral("<si><t[^>]*>(.*?)</t></si>"));
    for (auto it = si.globalMatch(shared); it.hasNext();)
        strings << it.next().captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    QMap<QString, SheetCell> cells;
    // Captures the cell's reference, its attributes and its content. A cell closed at once has no
    // content and falls out below.
    static const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*?)(/>|>(.*?)</c>)"));
    for (auto it = c.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        static const QRegularExpression v(QStringLiteral("<v>(.*?)</v>"));
        const auto value = v.match(m.captured(4));
        if (!value.hasMatch())
            continue; // a blank, formatted cell
        // With the type "s" the value is no text but an index into the shared strings: 0 stands
        // for the first one collected. Other values are taken as they are, as numbers.
        const bool isString = m.captured(2).contains(QStringLiteral("t=\"s\""));
        cells.insert(m.captured(1), {isString ? QStringLiteral("s") : QStringLiteral("n"),
                                     isString ? strings.value(value.captured(1).toInt()) : value.captured(1)});
    }
    // Checked here so that it holds for every workbook a test reads.
    EXPECT_FALSE(xml.contains(QStringLiteral("<f>"))) << "no formula";
    return cells;
}

TEST_F(MemberPrintTest, ExcelWritesEveryMemberByNumberWithoutFormulas)
{
    const QString path = file(QStringLiteral("members.xlsx"));
    int asked = 0;
    // The chooser answers with an empty path on the first call, as if the user had cancelled, and
    // with the real path from the second call on.
    platform::setSaveFileChooser([&](QWidget *, const QString &, const QString &) {
        ++asked;
        return asked == 1 ? QString() : path; // the first time cancelled
    });
    member(QStringLiteral("M2"), QStringLiteral("ZED"));
    member(QStringLiteral("007"), QStringLiteral("ANI"));
    // Values that a spreadsheet could spoil: an address that looks like a formula, and an identity
    // number of 16 digits, where Excel keeps 15 significant digits of a number.
    exec(QStringLiteral("UPDATE member SET kelamin = -1, jumlahci = 3, alamat = '=1+1', noid = '3175012345678901', "
                        "tgllahir = '1980-02-03' WHERE nomor = '007'"));
    exec(QStringLiteral("UPDATE member SET kelamin = 0, noid = '123', catatan = NULL WHERE nomor = 'M2'"));
    MemberList *w = list(); // nothing listed: the export takes the whole file

    w->cmdExcel->click();
    EXPECT_FALSE(QFile::exists(path)) << "cancelled: nothing happens";
    w->cmdExcel->click();
    EXPECT_TRUE(messages.shown.empty());
    const auto cells = readSheet(path);
    EXPECT_EQ(cells.value(QStringLiteral("A1")).text, QStringLiteral("Daftar Member"));
    EXPECT_EQ(cells.value(QStringLiteral("A2")).text, QStringLiteral("Nomor"));
    EXPECT_EQ(cells.value(QStringLiteral("P2")).text, QStringLiteral("Catatan"));
    // Row 1 is the title and row 2 the headings, so members start at row 3, with 007 before M2.
    // The number 007 and the 16 digits must be strings, while the short identity number 123
    // becomes a number. The kelamin value -1 is written as "Perempuan" and 0 as "Laki-laki".
    const struct {
        const char *cell, *type, *text;
    } expected[] = {
        {"A3", "s", "007"}, {"B3", "s", "ANI"}, {"C3", "s", "=1+1"}, {"F3", "s", "3175012345678901"},
        {"J3", "s", "03/02/1980"}, {"K3", "s", "Perempuan"}, {"O3", "n", "3"}, {"E3", "s", "0"},
        {"A4", "s", "M2"}, {"F4", "n", "123"}, {"K4", "s", "Laki-laki"},
    };
    for (const auto &e : expected) {
        const SheetCell cell = cells.value(QString::fromLatin1(e.cell));
        EXPECT_EQ(cell.type, QString::fromLatin1(e.type)) << e.cell;
        EXPECT_EQ(cell.text, QString::fromLatin1(e.text)) << e.cell;
    }
    EXPECT_FALSE(cells.contains(QStringLiteral("P4"))) << "NULL stays an empty cell";

    // Exports again to the same path, now without members: the old rows must be gone and just
    // title and headings remain, in cells such as A1 and P2.
    exec(QStringLiteral("DELETE FROM member"));
    w->cmdExcel->click();
    const auto empty = readSheet(path);
    for (const QString &ref : empty.keys())
        EXPECT_TRUE(ref.endsWith(QLatin1Char('1')) || ref.endsWith(QLatin1Char('2'))) << ref.toStdString();
}

} // namespace
