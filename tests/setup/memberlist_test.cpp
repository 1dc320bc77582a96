// The member file: the list with its search, bands, Select into the
// reservation entry, Edit and Delete, and the member entry's saves.
#include "roomsetup.h"

#include "handoffs/memberlist.h"
#include "handoffs/windows.h"
#include "platform/colors.h"
#include "setup/isimember.h"
#include "setup/memberlist.h"

#include <QComboBox>
#include <QPlainTextEdit>

using namespace setup;
using namespace roomsetup;

namespace {

// The reservation entry, standing in: what the member list handed it.
class ReservationStandIn : public Caller {
public:
    ReservationStandIn()
    {
        onHandoff<handoffs::MemberListChosen>([this](const handoffs::MemberListChosen &m) {
            chosen = m;
            ++handed;
        });
    }
    handoffs::MemberListChosen chosen;
    int handed = 0;
};

const QString NumberInUse = QStringLiteral("Kode tersebut sudah dipakai,\n     Cari kode yang lain! ");

class MemberListTest : public RoomSetupTest {
protected:
    void SetUp() override
    {
        RoomSetupTest::SetUp();
        windows().add(handoffs::windows::isireservasi, [] { return new ReservationStandIn; });
    }

    qint64 member(const QString &nomor, const QString &nama, const QVariant &tgllahir = QStringLiteral("1980-01-01"),
                  const QString &telp = QStringLiteral("-"), int identitas = 0)
    {
        exec(QStringLiteral("INSERT INTO member (nomor, nama, alamat, kota, identitas, noid, telp, email, tmplahir, "
                            "tgllahir, kelamin, agama, kerja, kawin, warga, segmen, nationality, jumlahci, tanggalci, "
                            "tanggalreg, lama, catatan, tlos) VALUES (?, ?, 'Jl. Mawar', 'BANDUNG', ?, 'K1', ?, 'a@b', "
                            "'BANDUNG', ?, 1, 'ISLAM', 'GURU', 'Liburan', 'IDN', 'FIT', 'INDONESIA', 2, '2024-01-02', "
                            "'2023-05-06', 3, 'ok', 4)"),
             {nomor, nama, identitas, telp, tgllahir});
        return platform::scalarSql(db(), QStringLiteral("SELECT MAX(id) FROM member")).toLongLong();
    }
    MemberList *list()
    {
        auto *w = open<MemberList>();
        activate(w);
        return w;
    }
    static void search(MemberList *w, const QString &text)
    {
        w->Text4->setText(text);
        QTest::keyClick(w->Text4, Qt::Key_Return);
    }
    static QList<int> banded(MemberList *w)
    {
        QList<int> rows;
        const QColor band = platform::bgrColor(0x80000018);
        for (int r = 0; r < w->FlexGrid1->rowCount(); ++r) {
            if (w->FlexGrid1->cellBackColor(r, 1) == band) {
                EXPECT_EQ(w->FlexGrid1->cellBackColor(r, w->FlexGrid1->columnCount() - 1), band);
                EXPECT_NE(w->FlexGrid1->cellBackColor(r, 0), band);
                rows << r + 1; // as the user counts them, the heading being row 0
            }
        }
        return rows;
    }
    ReservationStandIn *reservation() { return find<ReservationStandIn>(handoffs::windows::isireservasi); }
};

TEST_F(MemberListTest, OpensWithHeadingsOnlyAndResfreshListsByNumber)
{
    member(QStringLiteral("M2"), QStringLiteral("B"));
    member(QStringLiteral("M1"), QStringLiteral("A"));
    MemberList *w = list();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Member List"));
    EXPECT_EQ(w->FlexGrid1->rowCount(), 0);
    const QStringList h = headings(w->FlexGrid1);
    ASSERT_EQ(h.size(), 24);
    EXPECT_EQ(h.at(0), QStringLiteral("id"));
    EXPECT_EQ(h.at(1), QStringLiteral("Nomor"));
    EXPECT_EQ(h.at(7), QStringLiteral("Telp/HP"));
    EXPECT_EQ(h.at(10), QStringLiteral("Tgl Lahir"));
    EXPECT_EQ(h.at(22), QStringLiteral("Catatan"));
    EXPECT_EQ(h.at(23), QStringLiteral("tlos"));
    expectWidths(w->FlexGrid1, {0, 700, 2300, 2300, 1700, 0, 0, 1400, 0, 0, 1200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                1900, 0});
    EXPECT_TRUE(w->Text4->hasFocus());
    EXPECT_EQ(w->Text4->selectedText(), QStringLiteral("-"));
    EXPECT_TRUE(w->Command3->isVisible());
    EXPECT_FALSE(w->Command8->isEnabled());

    w->Command6->click();
    EXPECT_EQ(column(w->FlexGrid1, 1), (QStringList{QStringLiteral("M1"), QStringLiteral("M2")}));
    EXPECT_EQ(w->FlexGrid1->text(0, 10), QStringLiteral("01/01/1980"));
    EXPECT_TRUE(banded(w).isEmpty());
}

TEST_F(MemberListTest, BandsEveryOtherRowBelowTheLastUpTo500)
{
    const struct {
        int rows;
        QList<int> banded;
    } cases[] = {{1, {}}, {2, {}}, {3, {2}}, {4, {2}}, {5, {2, 4}}};
    for (const auto &c : cases) {
        exec(QStringLiteral("DELETE FROM member"));
        for (int i = 0; i < c.rows; ++i)
            member(QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("X"));
        MemberList *w = list();
        w->Command6->click();
        EXPECT_EQ(banded(w), c.banded) << c.rows << " rows";
        w->close();
    }

    exec(QStringLiteral("DELETE FROM member"));
    {
        platform::Transaction t(db());
        for (int i = 0; i < 600; ++i)
            member(QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("X"));
        t.commit();
    }
    MemberList *w = list();
    search(w, QStringLiteral("N"));
    QList<int> expected;
    for (int r = 2; r <= 498; r += 2)
        expected << r;
    EXPECT_EQ(banded(w), expected);
}

TEST_F(MemberListTest, SearchFindsTheTextLiterallyInTheSevenColumns)
{
    member(QStringLiteral("A1"), QStringLiteral("ANI 100%"), QStringLiteral("-"), QStringLiteral("0812"));
    member(QStringLiteral("A2"), QStringLiteral("BUDI"), QStringLiteral("-"), QStringLiteral("0812-3"));
    member(QStringLiteral("A3"), QStringLiteral("CICI"), QVariant(), QStringLiteral("0813"));
    exec(QStringLiteral("UPDATE member SET kota = 'X_Y' WHERE nomor = 'A3'"));
    exec(QStringLiteral("UPDATE member SET email = 'zzz' WHERE nomor = 'A3'")); // not searched
    MemberList *w = list();

    const struct {
        const char *text;
        QStringList found; // empty: the notice
    } cases[] = {
        {"-", {"A1", "A2"}},  // "-" as birth date and in a telephone
        {"%", {"A1"}},
        {"_", {"A3"}},
        {"  budi ", {"A2"}},
        {"", {"A1", "A2", "A3"}},
        {"zzz", {}},
    };
    for (const auto &c : cases) {
        messages.clear();
        const QStringList before = column(w->FlexGrid1, 1);
        search(w, QString::fromUtf8(c.text));
        if (c.found.isEmpty()) {
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Data Tidak Ditemukan!")}) << c.text;
            EXPECT_EQ(column(w->FlexGrid1, 1), before);
            EXPECT_TRUE(w->Text4->hasFocus());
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
    member(QStringLiteral("B1"), QStringLiteral("BUDI"), QStringLiteral("1979-12-31"), QStringLiteral("0812"), 2);
    MemberList *w = list();
    w->Command6->click(); // ANI is selected
    search(w, QStringLiteral("Budi"));
    w->Command3->click();

    ReservationStandIn *r = reservation();
    ASSERT_NE(r, nullptr) << "loaded by the hand-over";
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(r->handed, 1);
    EXPECT_EQ(r->chosen.nomor, QStringLiteral("B1"));
    EXPECT_EQ(r->chosen.nama, QStringLiteral("BUDI"));
    EXPECT_EQ(r->chosen.identitas, 2);
    EXPECT_EQ(r->chosen.kelamin, 1);
    EXPECT_EQ(r->chosen.tgllahir, QStringLiteral("31/12/1979"));
    EXPECT_EQ(r->chosen.telp, QStringLiteral("0812"));
    EXPECT_EQ(r->chosen.warga, QStringLiteral("IDN"));
    EXPECT_EQ(r->chosen.nationality, QStringLiteral("INDONESIA"));
    EXPECT_EQ(r->chosen.purpose, QStringLiteral("Bisnis / Wisata"));
    EXPECT_EQ(find<MemberList>(), nullptr) << "the list closes";

    // An open entry is refilled in place; a double-click selects as well.
    w = list();
    w->Command6->click();
    doubleClickRow(w->FlexGrid1, 0);
    EXPECT_EQ(reservation()->handed, 2);
    EXPECT_EQ(reservation()->chosen.nomor, QStringLiteral("A1"));
}

class MemberEntryTest : public MemberListTest {
protected:
    isiMember *addWindow()
    {
        MemberList *w = list();
        w->Command1->click();
        auto *e = find<isiMember>();
        if (e)
            activate(e);
        return e;
    }
    isiMember *editWindow(const QString &nomor)
    {
        MemberList *w = list();
        search(w, nomor);
        w->Command2->click();
        return find<isiMember>();
    }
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
    e->Text12->setText(QStringLiteral(" 007 "));
    e->Text8->setText(QStringLiteral("ANI"));
    e->Text3->setText(QStringLiteral("9"));
    e->Text11->setText(QStringLiteral("1.5"));
    e->Command1->click();

    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Data Sudah disimpan")});
    EXPECT_EQ(find<isiMember>(), nullptr);
    EXPECT_EQ(cell("007", "identitas").toInt(), -1);
    EXPECT_EQ(cell("007", "kelamin").toInt(), -1);
    EXPECT_EQ(cell("007", "jumlahci").toInt(), 0);
    EXPECT_EQ(cell("007", "tgllahir").toString(), QStringLiteral("1990-01-01"));
    EXPECT_EQ(cell("007", "tanggalreg").toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(cell("007", "tanggalci").toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(cell("007", "warga").toString(), QStringLiteral("IDN"));
    EXPECT_DOUBLE_EQ(cell("007", "tlos").toDouble(), 1.5);
    EXPECT_EQ(find<MemberList>()->FlexGrid1->rowCount(), 0) << "no save reloads the list";
}

TEST_F(MemberEntryTest, AddRefusesMissingFieldsTakenNumbersAndNonNumbers)
{
    member(QStringLiteral("007"), QStringLiteral("A"));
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
        ASSERT_EQ(messages.texts(), QStringList{c.text}) << c.nomor << c.nama << c.tlos;
        EXPECT_EQ(messages.last().title.isEmpty() ? QString() : messages.last().title, c.title) << c.nomor;
        EXPECT_EQ(count(QStringLiteral("member")), 1);
        ASSERT_EQ(find<isiMember>(), e) << "the window stays open";
    }

    // Leaving the number box on a taken number says so and comes back.
    messages.clear();
    e->Text12->setText(QStringLiteral("007"));
    e->Text12->setFocus();
    e->Text8->setFocus();
    EXPECT_EQ(messages.texts(), QStringList{NumberInUse});
    EXPECT_TRUE(e->Text12->hasFocus());
}

TEST_F(MemberEntryTest, UpdateRefusesANumberChangedOntoAnotherMembersButKeepsSharedOnes)
{
    member(QStringLiteral("A"), QStringLiteral("ANI"));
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
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT nomor FROM member WHERE id = ?"), {b}).toString(),
              QStringLiteral("B"));

    e->Text12->setText(QStringLiteral("B"));
    e->Text3->setText(QStringLiteral("x"));
    messages.clear();
    e->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Proses update data tidak berhasil!")});

    e->Text3->setText(QStringLiteral("5"));
    e->Text12->setText(QStringLiteral("B2"));
    messages.clear();
    e->Command3->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(find<isiMember>(), nullptr);
    EXPECT_EQ(cell("B2", "jumlahci").toInt(), 5);

    e = editWindow(QStringLiteral("SAMA 2"));
    e->Text8->setText(QStringLiteral("SAMA DUA"));
    e->Command3->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM member WHERE nomor = 'S' AND "
                                                       "nama IN ('SAMA 1', 'SAMA DUA')")).toInt(), 2);
}

TEST_F(MemberEntryTest, EditOfAMemberWithoutBirthDateKeepsNone)
{
    member(QStringLiteral("N1"), QStringLiteral("TANPA"), QVariant());
    isiMember *e = editWindow(QStringLiteral("TANPA"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Text18->text(), QStringLiteral("-"));
    e->Command3->click();
    EXPECT_EQ(cell("N1", "tgllahir").toString(), QStringLiteral("-"));
}

TEST_F(MemberListTest, DeleteAsksThenSaysAndReloads)
{
    member(QStringLiteral("A"), QStringLiteral("ANI"));
    member(QStringLiteral("B"), QStringLiteral("BUDI"));
    MemberList *w = list();
    w->Command6->click();
    clickRow(w->FlexGrid1, 1);

    messages.answerNo();
    w->Command7->click();
    EXPECT_EQ(count(QStringLiteral("member")), 2);

    messages.clear();
    messages.answerYes();
    w->Command7->click();
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Anda yakin ingin menghapus data ini?"),
                                             QStringLiteral(" Data sudah dihapus...")}));
    EXPECT_EQ(column(w->FlexGrid1, 1), QStringList{QStringLiteral("A")});

    messages.clear();
    messages.answerYes();
    w->Command7->click();
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Anda yakin ingin menghapus data ini?"),
                                             QStringLiteral("Tidak ada data ! ")}));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(count(QStringLiteral("member")), 0);
}

} // namespace
