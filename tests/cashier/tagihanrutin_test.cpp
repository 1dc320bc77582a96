// The Daily Rate window opened as its openers open it.
#include "cashier/daftartamu.h"
#include "cashier/registration.h"
#include "cashier/tagihanrutin.h"
#include "handoffs/tagihanrutin.h"
#include "platform/colors.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/queries.h"
#include "platform/windowregistry.h"
#include "records/dailycharges.h"
#include "records/foliodb.h"
#include "records/postingcodes.h"
#include "support/fixture.h"
#include "support/gridcells.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <optional>

using cashier::TagihanRutin;
using foliotest::money;
using platform::windows;
using records::PackageMark;

namespace {

// The numbers under which the fixture stores its guest; the tests reuse them to find the same stay
// or reservation again.
const QString Folio = QStringLiteral("TG0324070001");
const QString Stay = QStringLiteral("CI0324070001");
const QString Reservation = QStringLiteral("RV0324070001");

// Filled by position, like the rows in addCodeTable(). The defaults describe an active, unlocked
// single code for publish guests in room group G. travel may be nullptr, which is stored as NULL
// and is not the same as the empty string.
struct Code {
    const char *kode;
    const char *Type = "G";
    const char *travel = "PBLS";
    const char *pendapatan = "Y";
    const char *paket = "S";
    const char *aktif = "Y";
    const char *lock = "N";
    const char *nilai = "0";
};

class DailyRateWindow : public testsupport::HotelTest {
protected:
    // The codes are deleted after the base set-up, which may bring its own, so the expected lists
    // can be complete. Room 101 is of type DLX in group G, the group that the Type of a code is
    // matched with.
    void SetUp() override
    {
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
        // The code lists below are of the codes each test adds.
        platform::execSql(db(), QStringLiteral("DELETE FROM pos"));
        testsupport::insertRoomType(db(), {.kode = "DLX", .tipe = "Deluxe", .Group = "G"});
        testsupport::insertRoom(db(), {.nomor = "101", .tipe = "DLX"});
    }

    void addCode(const Code &c)
    {
        testsupport::PostingCode row = testsupport::postingCode(c.kode);
        row.aktif = QString::fromLatin1(c.aktif);
        row.lock = QString::fromLatin1(c.lock);
        row.pendapatan = QString::fromLatin1(c.pendapatan);
        row.paket = QString::fromLatin1(c.paket);
        row.Type = QString::fromLatin1(c.Type);
        // A null pointer becomes an empty QVariant and so NULL in the table, while "" stays an
        // empty string; ROOM2 and EMPTY rely on the difference.
        row.travel = c.travel ? QVariant(QString::fromLatin1(c.travel)) : QVariant();
        row.nilai = money(c.nilai).toSql();
        testsupport::insertPostingCode(db(), row);
    }

    // Stores a line without tax or service, so jumlah and TOTAL are equal. For a package line
    // paket is PackageMark; for a component it is the package's bill number, and PackageMark goes
    // into bill instead. Components pass no qty.
    void addLine(const QString &folio, const QString &bill, const char *total, const QString &paket,
                 std::optional<int> qty = 1)
    {
        records::DailyCharge l;
        l.notagihan = folio;
        l.NoBill = bill;
        l.notamu = Stay;
        l.dept = QStringLiteral("RSTD");
        l.jumlah = money(total);
        l.TOTAL = money(total);
        l.keterangan = QStringLiteral("Room");
        l.kasir = QStringLiteral("07");
        l.Status = records::DailyInHouse;
        l.paket = paket;
        l.qty = qty;
        records::addDailyCharge(db(), l);
    }

    // A room line and a package of two components.
    void addExample(const QString &folio = Folio)
    {
        // The two lines in the list make 500,000 + 1,310,000 = 1,810,000, the rate stay() stores.
        // The components make 310,000 + 1,000,000 = 1,310,000, so they only break the package down
        // and must not be counted again.
        addLine(folio, QStringLiteral("RT0324070001"), "500000", {});
        addLine(folio, QStringLiteral("RT0324070002"), "1310000", PackageMark);
        addLine(folio, PackageMark, "310000", QStringLiteral("RT0324070002"), std::nullopt);
        addLine(folio, PackageMark, "1000000", QStringLiteral("RT0324070002"), std::nullopt);
    }

    // The stay (stored anew) of a guest of `travel` in room 101, charged to
    // its own folio, with the daily rate of the example lines.
    handoffs::TagihanRutinSetup stay(const char *travel = "PBLS", const QString &folio = Folio)
    {
        // Deleting first lets a test call this repeatedly with another partner or folio without
        // leaving two rows for the same stay.
        platform::execSql(db(), QStringLiteral("DELETE FROM tamu WHERE notamu = ?"), {Stay});
        testsupport::insertStay(db(), {.nokamar = "101", .notamu = Stay, .nama = "Ani", .status = records::InHouse,
                                       .notagihan = folio, .harian = money("1810000").toSql(),
                                       .idtravel = QString::fromLatin1(travel), .tagihke = folio,
                                       .tagihkekam = "101", .tagihtamu = Stay});
        return handoffs::dailyRateOfStay(Stay);
    }

    // The reservation (stored anew) of a publish guest in room 101.
    handoffs::TagihanRutinSetup reservation(const char *group)
    {
        // Removed first for the same reason as in stay(): one reservation under this number,
        // whatever was stored before.
        platform::execSql(db(), QStringLiteral("DELETE FROM reservasi WHERE norsv = ?"), {Reservation});
        testsupport::insertReservation(db(), {.norsv = Reservation, .nama = "Ani", .nokamar = "101",
                                              .idtravel = "PBLS", .Grup = QString::fromLatin1(group)});
        return handoffs::dailyRateOfReservation(Reservation);
    }

    // Opens the window with its hand-over data, as an opener does, and returns the window found
    // afterwards.
    static TagihanRutin *show(const handoffs::TagihanRutinSetup &s)
    {
        windows().show(TagihanRutin::Name, s);
        return testsupport::find<TagihanRutin>();
    }

    // Keeps the combo's order, so a comparison checks the sorting as well as the contents.
    static QStringList codes(const TagihanRutin *w)
    {
        QStringList out;
        for (int i = 0; i < w->Combo1->count(); ++i)
            out << w->Combo1->itemText(i);
        return out;
    }

    // Apart from the plain ROOM, each code differs in a point that decides whether a list takes
    // it: group, revenue, activity, package or travel. OLD appears in neither mode for any partner
    // tested.
    void addCodeTable()
    {
        addCode({"ROOM", "G", "PBLS"});
        addCode({"ROOM2", "G", nullptr});
        addCode({"ROOMX", "X", "PBLS"});          // another group
        addCode({"FNB", "G", "", "F"});           // not room revenue
        addCode({"OLD", "G", "0000", "Y", "S", "N"}); // inactive
        // The package mark is a lower-case p here, and the code still counts as a package: publish
        // guests get it in contract mode in spite of its group, its partner and its being
        // inactive.
        addCode({"PKG", "X", "ABC", "N", "p", "N"}); // package of another group, partner, inactive
        addCode({"CONTR", "G", "ABC"});           // a partner's contract rate
        addCode({"EMPTY", "G", ""});              // travel empty
    }
};

TEST_F(DailyRateWindow, ListsSingleAndPackageLinesPaintedWithTheHandedTotal)
{
    addExample();
    TagihanRutin *w = show(stay());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Daily Rate"));
    // Four rows are stored but two are listed: the components stay out, and the newest bill comes
    // first.
    EXPECT_EQ(w->FlexGrid->rowCount(), 2);
    EXPECT_EQ(testsupport::column(w->FlexGrid, records::DailyCol::NoBill),
              (QStringList{QStringLiteral("RT0324070002"), QStringLiteral("RT0324070001")}));
    EXPECT_EQ(w->FlexGrid->text(0, records::DailyCol::TOTAL), QStringLiteral("1,310,000.00"));
    EXPECT_EQ(w->FlexGrid->text(1, records::DailyCol::jumlah), QStringLiteral("500,000.00"));
    // The package row is painted, checked at column 1 and at qty; the single line below keeps the
    // normal background.
    EXPECT_EQ(testsupport::backColor(w->FlexGrid, 0, 1), platform::bgrColor(0x80FF80));
    EXPECT_EQ(testsupport::backColor(w->FlexGrid, 0, records::DailyCol::qty), platform::bgrColor(0x80FF80));
    EXPECT_NE(testsupport::backColor(w->FlexGrid, 1, 1), platform::bgrColor(0x80FF80));
    // The figure handed over with the stay, from its harian column.
    EXPECT_EQ(w->Text5->text(), QStringLiteral("1,810,000.00"));
    EXPECT_TRUE(w->Text5->isReadOnly());
    EXPECT_EQ(testsupport::heading(w->FlexGrid, 2), QStringLiteral("Bill Number"));
    EXPECT_EQ(testsupport::heading(w->FlexGrid, 4), QStringLiteral("ID "));
    // Columns 0 and 3 are in the grid but have no width, so the user does not see them while the
    // column numbers stay as they are.
    EXPECT_EQ(testsupport::columnWidthTwips(w->FlexGrid, 0), 0);
    EXPECT_EQ(testsupport::columnWidthTwips(w->FlexGrid, 3), 0);
    EXPECT_TRUE(w->txtnomor->text().startsWith(QStringLiteral("RT")));
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_EQ(w->lblRes->text(), QStringLiteral("-"));
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_TRUE(w->cmdhitulap->isHidden());
    EXPECT_FALSE(w->Frame1->isHidden());
    EXPECT_EQ(w->Text8->text(), QStringLiteral("101"));

    testsupport::clickRow(w->FlexGrid, 1);
    EXPECT_EQ(w->Text7->text(), QStringLiteral("RT0324070001"));
    EXPECT_EQ(w->txttax->text(), QStringLiteral("0.00"));

    // A single line opens nothing.
    testsupport::doubleClickRow(w->FlexGrid, 1);
    EXPECT_FALSE(windows().isOpen(QStringLiteral("ListPaket")));

    // The two extra buttons are hidden on opening, and a double click on this label brings them
    // out.
    QTest::mouseDClick(w->Label6, Qt::LeftButton);
    EXPECT_FALSE(w->cmdhitulap->isHidden());
    EXPECT_FALSE(w->cmdhitall->isHidden());
}

TEST_F(DailyRateWindow, AListWhoseOnlyLineIsAPackageShowsItUnpaintedAndAQuotedFolioLists)
{
    // The apostrophe has to reach the query as part of the number; if it ended the text early, the
    // line would not be found. The single package row also stays unpainted, as there is no other
    // line to set it apart from.
    const QString quoted = QStringLiteral("TG03'24070009");
    addLine(quoted, QStringLiteral("RT0324070005"), "750000", PackageMark);
    TagihanRutin *w = show(stay("PBLS", quoted));
    ASSERT_EQ(w->FlexGrid->rowCount(), 1);
    EXPECT_NE(testsupport::backColor(w->FlexGrid, 0, 1), platform::bgrColor(0x80FF80));
    EXPECT_EQ(w->FlexGrid->text(0, records::DailyCol::NoBill), QStringLiteral("RT0324070005"));
}

// For PBLS and 0000, contract mode lists room codes of the room's group plus packages; an empty
// partner gets the codes with empty travel, even FNB, and ABC gets only its own active code.
// Publish mode gives the same five active codes for all of them.
TEST_F(DailyRateWindow, CodeListFollowsTravelAndModeAndSpaceSwitchesTheMode)
{
    addCodeTable();
    struct Case {
        const char *travel;
        QStringList contract;
    };
    // Group and revenue do not matter here, so ROOMX and FNB are in; PKG and OLD are inactive, and
    // CONTR belongs to a partner.
    const QStringList publish = {QStringLiteral("EMPTY"), QStringLiteral("FNB"), QStringLiteral("ROOM"),
                                 QStringLiteral("ROOM2"), QStringLiteral("ROOMX")};
    for (const Case &c : {Case{"PBLS", {"EMPTY", "PKG", "ROOM", "ROOM2"}}, Case{"0000", {"EMPTY", "PKG", "ROOM", "ROOM2"}},
                          Case{"", {"EMPTY", "FNB"}}, Case{"ABC", {"CONTR"}}}) {
        SCOPED_TRACE(c.travel);
        TagihanRutin *w = show(stay(c.travel));
        EXPECT_EQ(codes(w), c.contract);
        // The button names the mode a click would switch to, the label the mode in force. That is
        // why their texts are opposites after each switch.
        EXPECT_EQ(w->command4->text(), QStringLiteral("Publish Rate"));
        EXPECT_EQ(w->Label7->text(), QStringLiteral("Contract Rate"));

        w->command4->click();
        EXPECT_EQ(codes(w), publish);
        EXPECT_EQ(w->command4->text(), QStringLiteral("Contract Rate"));
        EXPECT_EQ(w->Label7->text(), QStringLiteral("Tagihan Publish Rate"));

        // Space in the combo does the same as the button, so the second switch leads back to the
        // contract list.
        QTest::keyClick(w->Combo1, Qt::Key_Space);
        EXPECT_EQ(codes(w), c.contract);
        EXPECT_EQ(w->command4->text(), QStringLiteral("Publish Rate"));
        EXPECT_EQ(w->Label7->text(), QStringLiteral("Tagihan Contract Rate"));
    }
}

// The partner's contract rate has its code; the publish list is empty.
TEST_F(DailyRateWindow, AModeSwitchToAnEmptyCodeListLeavesNothingToAdd)
{
    // The only code belongs to partner ABC: contract mode lists it, publish mode has nothing.
    addCode({"CONTR", "G", "ABC", "Y", "S", "Y", "N", "500000"});
    const struct {
        const char *by;
        std::function<void(TagihanRutin *)> toggle;
    } switches[] = {
        {"button", [](TagihanRutin *w) { w->command4->click(); }},
        {"Space", [](TagihanRutin *w) { QTest::keyClick(w->Combo1, Qt::Key_Space); }},
    };
    // Both ways of switching run through the same steps, since each has to close Add on its own.
    for (const auto &s : switches) {
        SCOPED_TRACE(s.by);
        TagihanRutin *w = show(stay("ABC"));
        ASSERT_EQ(codes(w), QStringList{"CONTR"});
        w->Text4->setText(QStringLiteral("500000"));
        QTest::keyClick(w->Text4, Qt::Key_Return);
        // Add must be open before the switch; otherwise its being closed afterwards would prove
        // nothing.
        ASSERT_TRUE(w->Command1->isEnabled());
        messages.clear();

        w->Combo1->setFocus();
        s.toggle(w);
        ASSERT_EQ(codes(w), QStringList{});
        EXPECT_FALSE(w->Command1->isEnabled());
        // A click on a disabled button has no effect, so there is neither a message nor a row in
        // tagihanharian.
        w->Command1->click();
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tagihanharian")).toInt(), 0);
        // Closed so that the second way starts from a new opening in contract mode, not from the
        // empty publish list.
        windows().close(TagihanRutin::Name);
    }
}

TEST_F(DailyRateWindow, ChoosingACodeFillsTheEntryAndLocksOnlyALockedSingleCode)
{
    // The initial letters fix the order in the combo: a locked single code, an unlocked package,
    // an unlocked single code. The order matters, because the package has to follow the locked
    // code to show that it leaves the lock alone.
    addCode({"AROOM", "G", "PBLS", "Y", "S", "Y", "Y", "450000"});
    addCode({"BPKG", "G", "PBLS", "Y", "P", "Y", "N", "1310000"});
    addCode({"CROOM", "G", "PBLS", "Y", "S", "Y", "N", "300000"});
    TagihanRutin *w = show(stay());
    ASSERT_EQ(codes(w), (QStringList{"AROOM", "BPKG", "CROOM"}));
    EXPECT_EQ(w->tkode->text(), QStringLiteral("AROOM"));
    EXPECT_EQ(w->tketerangan->text(), QStringLiteral("Desc AROOM"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("450,000.00"));
    EXPECT_EQ(w->lblangka->text(), QStringLiteral("450,000"));
    EXPECT_TRUE(w->Text4->isReadOnly());

    w->Combo1->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt sends only when the user picks an
    // entry, so the test emits it itself.
    emit w->Combo1->activated(1);
    EXPECT_EQ(w->tkode->text(), QStringLiteral("BPKG"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("1,310,000.00"));
    EXPECT_TRUE(w->Text4->isReadOnly()); // a package keeps the lock it found

    w->Combo1->setCurrentIndex(2);
    emit w->Combo1->activated(2);
    EXPECT_FALSE(w->Text4->isReadOnly());
}

// Opens the window for a reservation, for a reservation still being entered and for a stay, one
// after the other. Whatever one opening hides, ticks or disables must not carry over to the next.
TEST_F(DailyRateWindow, EveryOpeningStartsFromTheLoadState)
{
    addCodeTable();
    // A bare widget under the bill list's name is enough here: Command3 depends on that window
    // being registered. With it in place, the button disabled below is due to the reservation.
    windows().add(QStringLiteral("listtagihan"), [] { return new QWidget; });
    TagihanRutin *w = show(reservation("ABC"));
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_FALSE(w->Command3->isEnabled());
    EXPECT_FALSE(w->Command6->isHidden());
    EXPECT_TRUE(w->Frame1->isHidden());
    EXPECT_EQ(w->Text12->text(), QStringLiteral("ABC"));

    w = show(handoffs::dailyRateOfReservationEntry(
        Reservation, {QStringLiteral("101"), QStringLiteral("Ani"), QStringLiteral("PBLS"), QStringLiteral("-")}));
    EXPECT_TRUE(w->Command6->isHidden());
    EXPECT_EQ(w->lblRes->text(), QStringLiteral("Y"));

    // Leaves the window in publish mode on purpose, so that the contract list expected after the
    // next opening shows that the mode was reset.
    w->command4->click(); // publish mode
    w = show(stay());
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_EQ(w->lblRes->text(), QStringLiteral("-"));
    EXPECT_TRUE(w->Command3->isEnabled());
    EXPECT_FALSE(w->Command6->isHidden());
    EXPECT_FALSE(w->Frame1->isHidden());
    EXPECT_EQ(w->command4->text(), QStringLiteral("Publish Rate"));
    EXPECT_EQ(codes(w), (QStringList{"EMPTY", "PKG", "ROOM", "ROOM2"}));
}

TEST_F(DailyRateWindow, ChargeToStaysDisabledWithoutTheBillList)
{
    // Only this window is registered again, so the bill list is missing. For a stay that is the
    // reason the button is disabled; in the test above the same kind of opening enables it.
    windows().clear();
    windows().add<TagihanRutin>(platform::Placement::OnTop);
    TagihanRutin *w = show(stay());
    EXPECT_FALSE(w->Command3->isEnabled());
}

TEST_F(DailyRateWindow, ClosingListsEveryStayOnAnOpenCashierListAndOpensNoOther)
{
    // stay() below deletes this row and stores the stay anew under the same number, so the cashier
    // list ends with one guest, not two.
    foliotest::addStay(db(), Stay, Folio);
    TagihanRutin *w = show(stay());
    // With no cashier list open, closing must not bring one up.
    w->Command2->click();
    EXPECT_FALSE(windows().isOpen(TagihanRutin::Name));
    EXPECT_FALSE(windows().isOpen(cashier::DaftarTamu::Name));

    auto *list = testsupport::open<cashier::DaftarTamu>();
    ASSERT_NE(list, nullptr);
    list->Option6->click();
    // Makes sure the list is on another choice first; only then does a ticked Option7 after
    // closing come from the close.
    ASSERT_FALSE(list->Option7->isChecked());
    w = show(stay());
    // Closes the window itself and not through Command2, so this way out has to refresh the open
    // list too.
    w->close();
    EXPECT_TRUE(list->Option7->isChecked());
    EXPECT_EQ(list->FlexGrid->rowCount(), 1);
}

} // namespace
