// A small list, entry and two callers, built on the platform's list/entry/
// picker pattern the way the program's windows are, and driven end to end.
#include "platform/controls.h"
#include "platform/database.h"
#include "platform/entrykeys.h"
#include "platform/entrywindow.h"
#include "platform/grid.h"
#include "platform/listwindow.h"
#include "platform/messages.h"
#include "platform/windowregistry.h"
#include "core/connection.h"
#include "support/fixture.h"
#include "support/windows.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

using platform::Money;
using platform::PickFor;
using platform::Sql;
using platform::windows;

// --- the data access, as a subsystem keeps it beside its windows ---------

namespace tes {

// SQLite keeps a TEMP table private to the connection that made it, so the windows must reach it
// through that same connection. Prices are stored as whole ten-thousandths: 15000000000 is
// 1,500,000.00 on screen. NOCASE on kode makes comparisons and ordering ignore ASCII case, and the
// CHECK on nama gives the failed-add tests a refusal that comes from the table itself.
void create(const QSqlDatabase &db)
{
    platform::runSqlScript(db, QStringLiteral(
        "CREATE TEMP TABLE tes (id INTEGER PRIMARY KEY, kode TEXT COLLATE NOCASE NOT NULL,"
        " nama TEXT NOT NULL CHECK (nama <> ''), harga BIGINT NOT NULL DEFAULT 0);"
        "INSERT INTO tes (kode, nama, harga) VALUES ('STD', 'Standard', 15000000000);"
        "INSERT INTO tes (kode, nama, harga) VALUES ('DLX', 'Deluxe', 25000000000);"));
}

// The column order here is the grid's column order: id is 0, kode 1, nama 2, harga 3. Sorting by
// kode puts DLX on row 0 and STD on row 1 although STD was inserted first, and the tests address
// rows by those numbers.
platform::Rows list(const QSqlDatabase &db)
{
    Sql q(db, QStringLiteral("SELECT id, kode, nama, harga FROM tes ORDER BY kode"));
    q.exec();
    return platform::readRows(q);
}

// The comparison takes the column's NOCASE collation, so "std" finds STD. The table has no unique
// index on kode, which leaves this count as the guard against duplicate codes.
bool codeExists(const QSqlDatabase &db, const QString &kode)
{
    return platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM tes WHERE kode = ?"), {kode}).toInt() > 0;
}

// There is no result to test: a refused row, such as one with an empty nama, leaves by exception
// before the commit, and saveNew does not get to return true.
void insert(const QSqlDatabase &db, const QString &kode, const QString &nama, Money harga)
{
    platform::Transaction t(db);
    platform::execSql(db, QStringLiteral("INSERT INTO tes (kode, nama, harga) VALUES (?, ?, ?)"),
                      {kode, nama, harga.toSql()});
    t.commit();
}

// SQLite counts the rows matched, not the rows whose values differ, so saving a record unchanged
// still counts one. A code that has vanished counts zero and throws before the commit, which is
// how saveChanges reports failure.
void update(const QSqlDatabase &db, const QString &kode, const QString &nama, Money harga)
{
    platform::Transaction t(db);
    Sql q(db, QStringLiteral("UPDATE tes SET nama = ?, harga = ? WHERE kode = ?"));
    q.bind(nama).bind(harga.toSql()).bind(kode.trimmed()).exec();
    if (q.rowsAffected() != 1)
        throw std::runtime_error("no such record");
    t.commit();
}

// A code that matches nothing deletes nothing and is no error here, unlike in update. The tests
// also call this directly to take a record away behind an open window.
void remove(const QSqlDatabase &db, const QString &kode)
{
    platform::execSql(db, QStringLiteral("DELETE FROM tes WHERE kode = ?"), {kode});
}

bool empty(const QSqlDatabase &db)
{
    return platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM tes")).toInt() == 0;
}

} // namespace tes

// What the picker hands its callers (a src/handoffs/ header in the program).
struct TesChosen {
    // Read from grid column 1 when the answer is built.
    QString kode;
    QString nama;
    // Passed as an amount rather than as text, so the receiving window picks the format; callerB
    // shows it with thousands separators.
    Money harga;
};

// --- the windows ---------------------------------------------------------

using platform::button;
using platform::field;
using testsupport::activate;

// The entry window for one record. It supplies the fields, the buttons and three hooks; the base
// class decides between add and update mode, calls the hooks and shows the saved and failed
// messages.
class isites : public platform::EntryWindow {
public:
    isites()
    {
        Text1 = field(this, "Text1");
        Text2 = field(this, "Text2");
        // The starting contents must agree with resetForNext, so that a freshly loaded window and
        // one emptied after an add look the same.
        Text3 = field(this, "Text3", "0.00");
        Command1 = button(this, "Command1", "Add");
        Command3 = button(this, "Command3", "Update");
        Command2 = button(this, "Command2", "Exit");
        auto *layout = new QVBoxLayout(this);
        for (QWidget *w : {static_cast<QWidget *>(Text1), static_cast<QWidget *>(Text2), static_cast<QWidget *>(Text3)})
            layout->addWidget(w);
        auto *row = new QHBoxLayout;
        row->addWidget(Command1); // Update takes Add's place
        row->addWidget(Command3);
        row->addWidget(Command2);
        layout->addLayout(row);

        // The key field is read-only in update mode, because saveChanges finds the record by its
        // text. It also gets the focus when a new record is started.
        setKeyField(Text1);
        setButtons({.add = Command1, .update = Command3, .exit = Command2});
        // The name must be the one the list is registered under. After a successful save the list
        // named here is reloaded, which is how a new row shows up without the user refreshing.
        setListWindows({QStringLiteral("daftartes")});
        // Shown after an add. A successful update closes the window without a message.
        setSavedMessage(QStringLiteral("Data Sudah disimpan"));
        // Enter walks the fields in the order given here and goes from the last one to the visible
        // save button. Selecting on focus lets typing replace the "-" placeholder, and Text3 drops
        // characters other than digits and the point.
        platform::EntryKeys::of(this)
            .enterMovesOn({Text1, Text2, Text3})
            .selectOnFocus({Text1, Text2, Text3})
            .acceptDigits({Text3}, QStringLiteral("."));
    }

    QLineEdit *Text1, *Text2, *Text3;
    QPushButton *Command1, *Command3, *Command2;

protected:
    // Two kinds of failure leave here. A code in use is explained on the spot and returns false,
    // so the base adds no message of its own; an exception from tes::insert makes the base show
    // its add-failed message instead.
    bool saveNew() override
    {
        if (tes::codeExists(core::hotelDb(), Text1->text())) {
            platform::notice(QStringLiteral("Kode tersebut sudah dipakai,\n     Cari Kode yang lain! "),
                             QStringLiteral("PESAN"), this);
            // The code is what has to change, so the cursor goes back there; the other fields keep
            // what was typed.
            Text1->setFocus();
            return false;
        }
        tes::insert(core::hotelDb(), Text1->text(), Text2->text(), Money::parseOr(Text3->text()));
        return true;
    }
    // Returns true without a check because tes::update throws unless exactly one row was changed.
    bool saveChanges() override
    {
        tes::update(core::hotelDb(), Text1->text(), Text2->text(), Money::parseOr(Text3->text()));
        return true;
    }
    // Runs after a successful add, while the window stays open for the next record. A failed add
    // does not come through here, so the typed values survive it.
    void resetForNext() override
    {
        Text1->setText(QStringLiteral("-"));
        Text2->setText(QStringLiteral("-"));
        Text3->setText(QStringLiteral("0.00"));
    }
};

// The list window, which is also the picker. Opened plainly it offers add, edit and delete; opened
// with a PickFor it also shows the Select button of that caller and hands the chosen row over as a
// TesChosen. The overrides at the end supply the data steps, and the base class runs the order
// around them.
class daftartes : public platform::ListWindow {
public:
    daftartes()
    {
        FlexGrid = new platform::Grid(this);
        FlexGrid->setObjectName(QStringLiteral("FlexGrid"));
        // One heading for each column of tes::list, in the same order; the id column gets an empty
        // one because it is hidden.
        FlexGrid->setHeadings({QString(), QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Harga")});
        // A width of 0 hides the id column while its value stays in the row.
        FlexGrid->setColumnWidthsTwips({0, 1500, 3000, 1500});
        // Column 3 holds the stored integer. Marking it as money is what turns 25000000000 into
        // 2,500,000.00 in the cell.
        FlexGrid->setMoneyColumns({3});
        Command1 = button(this, "Command1", "Add");
        Command3 = button(this, "Command3", "Edit");
        Command4 = button(this, "Command4", "Delete");
        Command2 = button(this, "Command2", "Exit");

        setGrid(FlexGrid);
        setButtons({.add = Command1, .edit = Command3, .remove = Command4, .exit = Command2});
        setEntryWindow(QStringLiteral("isites"));
        // The order of the addSelect calls matters: when several callers have the list open, Enter
        // in the grid presses the first visible Select in this order. The second argument must
        // equal the name that the caller passes in its PickFor.
        Command5 = addSelect(QStringLiteral("Command5"), QStringLiteral("callerA"));
        Command6 = addSelect(QStringLiteral("Command6"), QStringLiteral("callerB"));
        // Built from the selected row at the moment of the select. The price comes from the raw
        // stored value through fromSql, not from the formatted cell text.
        answerWith([this] { return TesChosen{selected(1).toString(), selected(2).toString(), Money::fromSql(selected(3))}; });

        auto *layout = new QVBoxLayout(this);
        layout->addWidget(FlexGrid);
        auto *row = new QHBoxLayout;
        // This is only the order on screen; it does not decide which Select Enter presses.
        for (QPushButton *b : {Command5, Command6, Command1, Command3, Command4, Command2})
            row->addWidget(b);
        layout->addLayout(row);
    }

    platform::Grid *FlexGrid;
    QPushButton *Command1, *Command3, *Command4, *Command2, *Command5, *Command6;

protected:
    platform::Rows listRows() override { return tes::list(core::hotelDb()); }
    // The existence check must come before the entry window is touched. When the record is gone,
    // false is returned with the entry's fields untouched, so a window open on another record
    // keeps its typed text and its mode.
    bool fillEntry(int row) override
    {
        if (!tes::codeExists(core::hotelDb(), FlexGrid->text(row, 1))) {
            platform::notice(QStringLiteral("gone"), QString(), this);
            return false;
        }
        auto *e = entry<isites>();
        // The values come from the loaded grid rather than a new query, so the entry shows what
        // the list showed.
        e->Text1->setText(FlexGrid->text(row, 1));
        e->Text2->setText(FlexGrid->text(row, 2));
        // Plain form without separators, 1500000.00 rather than 1,500,000.00, because Text3 takes
        // digits and a point.
        e->Text3->setText(FlexGrid->money(row, 3).plain());
        return true;
    }
    // Called once the user has confirmed. Returning false ends the delete there: the list is not
    // reloaded and the highlight stays on its row. KEEP stands for a record the window will not
    // let go.
    bool deleteRow(int row) override
    {
        if (FlexGrid->text(row, 1) == QLatin1String("KEEP")) {
            platform::notice(QStringLiteral("kept"), QString(), this);
            return false;
        }
        tes::remove(core::hotelDb(), FlexGrid->text(row, 1));
        return true;
    }
    // Asks the table itself, not the grid, after a delete; true brings up the message that there
    // is no data.
    bool tableIsEmpty() override { return tes::empty(core::hotelDb()); }
};

// Caller A takes the code and the name.
class callerA : public QWidget, public platform::Form {
public:
    // The caller's half of the picker pattern: it opens the list under its own name and registers
    // what to do with the answer. It holds no pointer to the list, so either window can close
    // first.
    callerA()
    {
        Text23 = field(this, "Text23", "");
        Text4 = field(this, "Text4", "");
        cmdPick = button(this, "cmdPick", "...");
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(Text23);
        layout->addWidget(Text4);
        layout->addWidget(cmdPick);
        // The lambda captures nothing and finds the list by its registered name. If the list is
        // already open it is brought forward and this caller's Select is added to those showing.
        connect(cmdPick, &QPushButton::clicked, this,
                [] { windows().show(QStringLiteral("daftartes"), PickFor{QStringLiteral("callerA")}); });
        // Registered by the type of the answer. Fields not set here keep their contents, which is
        // why the price is simply ignored.
        onHandoff<TesChosen>([this](const TesChosen &c) {
            Text23->setText(c.kode);
            Text4->setText(c.nama);
        });
    }
    QLineEdit *Text23, *Text4;
    QPushButton *cmdPick;
};

// Caller B takes the price and moves on to its next field.
class callerB : public QWidget, public platform::Form {
public:
    // Same wiring as callerA with a different use of the same TesChosen, which shows that the list
    // needs no knowledge of its callers' fields.
    callerB()
    {
        txtPrice = field(this, "txtPrice", "");
        txtNext = field(this, "txtNext", "1");
        cmdPick = button(this, "cmdPick", "...");
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(txtPrice);
        layout->addWidget(txtNext);
        layout->addWidget(cmdPick);
        connect(cmdPick, &QPushButton::clicked, this,
                [] { windows().show(QStringLiteral("daftartes"), PickFor{QStringLiteral("callerB")}); });
        onHandoff<TesChosen>([this](const TesChosen &c) {
            // The amount is formatted here, on arrival: 15000000000 in the table becomes
            // "1,500,000.00".
            txtPrice->setText(c.harga.standard());
            txtNext->setFocus();
        });
    }
    QLineEdit *txtPrice, *txtNext;
    QPushButton *cmdPick;
};

// The names tie the windows together: setEntryWindow, setListWindows, addSelect and PickFor all
// refer to these strings, so renaming one means changing it in each of those places. The factories
// run when a window is first needed, not at registration.
void registerTesWindows(platform::WindowRegistry &registry)
{
    registry.add(QStringLiteral("daftartes"), [] { return new daftartes; }, platform::Placement::OnTop);
    registry.add(QStringLiteral("isites"), [] { return new isites; }, platform::Placement::OnTop);
    registry.add(QStringLiteral("callerA"), [] { return new callerA; });
    registry.add(QStringLiteral("callerB"), [] { return new callerB; });
}

// --- the tests -----------------------------------------------------------

class ListPatternTest : public testsupport::HotelTest {
protected:
    // The table has to exist before a list is opened, since loading the list queries it at once.
    void SetUp() override
    {
        HotelTest::SetUp();
        tes::create(db());
        registerTesWindows(windows());
    }

    // Returns null when the list is not open, which the tests use to check that it closed. Look it
    // up again after a select, because the earlier pointer belongs to a closed window.
    daftartes *list() { return windows().find<daftartes>(QStringLiteral("daftartes")); }
    // Null when the entry is not loaded, as after a successful update.
    isites *entry() { return windows().find<isites>(QStringLiteral("isites")); }

    // Opens without a PickFor, so no Select button is shown.
    daftartes *openList()
    {
        windows().show(QStringLiteral("daftartes"));
        return list();
    }
    // Reads the grid, not the table, so a matching result also proves that the list was reloaded.
    QStringList codes()
    {
        QStringList out;
        for (int r = 0; r < list()->FlexGrid->rowCount(); ++r)
            out << list()->FlexGrid->text(r, 1);
        return out;
    }
    QPoint cellCentre(int row, int column) { return testsupport::cellCentre(list()->FlexGrid, row, column); }
    void clickRow(int row) { testsupport::clickRow(list()->FlexGrid, row); }
    void doubleClickRow(int row) { testsupport::doubleClickRow(list()->FlexGrid, row); }
};

TEST_F(ListPatternTest, TheListLoadsWithItsFirstRowSelectedAndNoSelectShown)
{
    daftartes *l = openList();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("DLX"), QStringLiteral("STD")}));
    EXPECT_TRUE(l->FlexGrid->isColumnHidden(0));
    // Row 1 is STD: 15000000000 ten-thousandths are 1,500,000 whole units.
    EXPECT_EQ(l->FlexGrid->text(1, 3), QStringLiteral("1,500,000.00"));
    EXPECT_EQ(l->selected(1).toString(), QStringLiteral("DLX"));
    EXPECT_TRUE(l->Command5->isHidden());
    EXPECT_TRUE(l->Command6->isHidden());
    EXPECT_TRUE(l->Command1->isVisible());
}

TEST_F(ListPatternTest, AddKeepsTheEntryOpenEmptiedAndReloadsTheList)
{
    daftartes *l = openList();
    QTest::mouseClick(l->Command1, Qt::LeftButton);
    isites *e = entry();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->isVisible());
    EXPECT_FALSE(e->inUpdateMode());
    EXPECT_TRUE(e->Command1->isVisible());
    EXPECT_TRUE(e->Command3->isHidden());
    EXPECT_FALSE(e->Text1->isReadOnly());

    // Typing: each field selects its "-" on focus, so typing replaces it,
    // and Enter moves on to the next field.
    activate(e);
    // The focus is parked on Exit first, so that the next line is a real change of focus. Setting
    // it on a field that already has it sends no focus event, and the "-" would not be selected.
    e->Command2->setFocus();
    e->Text1->setFocus();
    EXPECT_EQ(e->Text1->selectedText(), QStringLiteral("-"));
    QTest::keyClicks(e->Text1, QStringLiteral("SUI"));
    QTest::keyClick(e->Text1, Qt::Key_Return);
    EXPECT_EQ(e->focusWidget(), e->Text2);
    QTest::keyClicks(e->Text2, QStringLiteral("Suite"));
    QTest::keyClick(e->Text2, Qt::Key_Return);
    EXPECT_EQ(e->focusWidget(), e->Text3);
    // The x is dropped as it is typed, leaving 350000.5, which the grid later shows as 350,000.50.
    QTest::keyClicks(e->Text3, QStringLiteral("3x50000.5"));
    EXPECT_EQ(e->Text3->text(), QStringLiteral("350000.5"));
    QTest::keyClick(e->Text3, Qt::Key_Return);
    EXPECT_EQ(e->focusWidget(), e->Command1) << "Enter in the last field moves on to the Add button";

    QTest::mouseClick(e->Command1, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Data Sudah disimpan")});
    EXPECT_EQ(messages.last().title, platform::programTitle());

    EXPECT_EQ(entry(), e) << "the entry window stays open for the next record";
    EXPECT_TRUE(e->isVisible());
    EXPECT_FALSE(e->inUpdateMode());
    EXPECT_EQ(e->Text1->text(), QStringLiteral("-"));
    EXPECT_EQ(e->Text2->text(), QStringLiteral("-"));
    EXPECT_EQ(e->Text3->text(), QStringLiteral("0.00"));
    EXPECT_EQ(e->focusWidget(), e->Text1);

    // SUI sorts after STD, so the new record lands on row 2.
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("DLX"), QStringLiteral("STD"), QStringLiteral("SUI")}));
    EXPECT_EQ(l->FlexGrid->text(2, 3), QStringLiteral("350,000.50"));
}

TEST_F(ListPatternTest, AddRefusesACodeInUseAndWritesNothing)
{
    openList();
    windows().show(QStringLiteral("isites"));
    isites *e = entry();
    e->Text1->setText(QStringLiteral("std")); // codes compare without regard to case
    e->Text2->setText(QStringLiteral("Another"));
    e->Command1->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Kode tersebut sudah dipakai,\n     Cari Kode yang lain! "));
    EXPECT_EQ(messages.last().title, QStringLiteral("PESAN"));
    EXPECT_EQ(e->focusWidget(), e->Text1);
    EXPECT_EQ(e->Text2->text(), QStringLiteral("Another"));
    EXPECT_EQ(codes().size(), 2);
}

// The empty name passes saveNew's own check and is refused by the table, so this follows the
// exception path: the base shows its default message and runAdd returns false.
TEST_F(ListPatternTest, AFailedAddSaysSoAndKeepsTheEntries)
{
    openList();
    windows().show(QStringLiteral("isites"));
    isites *e = entry();
    e->Text1->setText(QStringLiteral("NEW"));
    e->Text2->setText(QString()); // the table refuses an empty name
    EXPECT_FALSE(e->runAdd());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Masih ada data yang belum diisi!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(e->Text1->text(), QStringLiteral("NEW"));
    EXPECT_FALSE(tes::codeExists(db(), QStringLiteral("NEW")));
    EXPECT_TRUE(e->isVisible());
}

TEST_F(ListPatternTest, EditFillsTheEntryLocksTheKeyAndUpdateClosesIt)
{
    daftartes *l = openList();
    clickRow(1);
    EXPECT_EQ(l->selected(1).toString(), QStringLiteral("STD"));
    QTest::mouseClick(l->Command3, Qt::LeftButton);

    isites *e = entry();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->inUpdateMode());
    EXPECT_EQ(e->Text1->text(), QStringLiteral("STD"));
    EXPECT_EQ(e->Text2->text(), QStringLiteral("Standard"));
    EXPECT_EQ(e->Text3->text(), QStringLiteral("1500000.00"));
    EXPECT_TRUE(e->Text1->isReadOnly());
    EXPECT_TRUE(e->Command3->isVisible());
    EXPECT_TRUE(e->Command1->isHidden());

    e->Text2->setText(QStringLiteral("Standard Twin"));
    QTest::mouseClick(e->Command3, Qt::LeftButton);
    // An update reports nothing on success; the closing window and the changed row are the sign.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(entry(), nullptr) << "a successful update closes the entry window";
    EXPECT_EQ(l->FlexGrid->text(1, 2), QStringLiteral("Standard Twin"));

    // Its next use loads it afresh, in add mode with its built-in contents.
    QTest::mouseClick(l->Command1, Qt::LeftButton);
    // Looked up anew, because the window e pointed to has closed.
    ASSERT_NE(entry(), nullptr);
    EXPECT_FALSE(entry()->inUpdateMode());
    EXPECT_EQ(entry()->Text1->text(), QStringLiteral("-"));
    EXPECT_FALSE(entry()->Text1->isReadOnly());
}

TEST_F(ListPatternTest, AFailedUpdateSaysSoAndKeepsTheWindowOpen)
{
    daftartes *l = openList();
    l->editSelected();
    isites *e = entry();
    ASSERT_TRUE(e && e->inUpdateMode());
    // The window still shows DLX, but the UPDATE will now match no row, so tes::update throws and
    // runUpdate returns false.
    tes::remove(db(), QStringLiteral("DLX")); // gone underneath
    e->Text2->setText(QStringLiteral("Changed"));
    EXPECT_FALSE(e->runUpdate());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Proses update data tidak berhasil!")});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(entry(), e);
    EXPECT_EQ(e->Text2->text(), QStringLiteral("Changed"));
}

TEST_F(ListPatternTest, EditOnARecordGoneLeavesTheEntryOnTheRecordItShows)
{
    daftartes *l = openList();
    // The grid is not reloaded, so row 1 still shows STD while the table no longer has it.
    tes::remove(db(), QStringLiteral("STD"));
    // Loaded only for this Edit: it goes again, never shown half filled.
    clickRow(1);
    l->editSelected();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("gone")});
    EXPECT_EQ(entry(), nullptr);

    // Open on another record: it stays on it, in the mode it was in.
    clickRow(0);
    l->editSelected();
    isites *e = entry();
    ASSERT_TRUE(e && e->inUpdateMode());
    // Typed but not saved: a refill from the grid would put "Deluxe" back, so this text surviving
    // shows that the fields were left alone.
    e->Text2->setText(QStringLiteral("Typed"));
    messages.clear();
    clickRow(1);
    l->editSelected();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("gone")});
    EXPECT_EQ(entry(), e);
    EXPECT_EQ(e->Text1->text(), QStringLiteral("DLX"));
    EXPECT_EQ(e->Text2->text(), QStringLiteral("Typed"));
    EXPECT_TRUE(e->inUpdateMode());
}

// The selection follows the highlight whatever key moved it: the end and
// page keys as the arrows.
TEST_F(ListPatternTest, TheSelectionFollowsTheRowAnyKeyHighlights)
{
    daftartes *l = openList();
    ASSERT_EQ(l->selected(1).toString(), QStringLiteral("DLX"));
    // With two rows, Ctrl+End lands on the last one and Page Up returns to the first.
    QTest::keyClick(l->FlexGrid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(l->selected(1).toString(), QStringLiteral("STD"));
    QTest::keyClick(l->FlexGrid, Qt::Key_PageUp);
    EXPECT_EQ(l->selected(1).toString(), QStringLiteral("DLX"));
}

TEST_F(ListPatternTest, DeleteAsksFirstAndSaysWhenTheTableBecameEmpty)
{
    daftartes *l = openList();

    // The answer is queued before the click, because the question is answered while the click is
    // still being handled.
    messages.answerNo();
    QTest::mouseClick(l->Command4, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Anda yakin ingin menghapus data ini?"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Question);
    EXPECT_EQ(messages.last().buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(codes().size(), 2);

    messages.clear();
    messages.answerYes();
    // Takes STD, leaving DLX as the last record for the next step.
    clickRow(1);
    QTest::mouseClick(l->Command4, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Anda yakin ingin menghapus data ini?")});
    EXPECT_EQ(codes(), QStringList{QStringLiteral("DLX")});
    EXPECT_EQ(l->selected(1).toString(), QStringLiteral("DLX")) << "the reload takes the first row again";

    messages.clear();
    messages.answerYes();
    QTest::mouseClick(l->Command4, Qt::LeftButton);
    // Two boxes: the question, then the message that the table is now empty.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Tidak ada data ! "));
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(l->FlexGrid->rowCount(), 0);
    EXPECT_TRUE(tes::empty(db()));

    // Delete on the empty list: nothing to delete, the same message.
    messages.clear();
    messages.answerYes();
    l->deleteSelected();
    EXPECT_EQ(messages.last().text, QStringLiteral("Tidak ada data ! "));
}

TEST_F(ListPatternTest, ARefusedDeleteEndsTheDeleteThere)
{
    // KEEP sorts between DLX and STD, so it is row 1. Its price is left to the column default of
    // 0.
    platform::execSql(db(), QStringLiteral("INSERT INTO tes (kode, nama) VALUES ('KEEP', 'Kept')"));
    daftartes *l = openList();
    clickRow(1);
    ASSERT_EQ(l->FlexGrid->text(1, 1), QStringLiteral("KEEP"));
    messages.answerYes();
    QTest::mouseClick(l->Command4, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Anda yakin ingin menghapus data ini?"), QStringLiteral("kept")}));
    EXPECT_TRUE(tes::codeExists(db(), QStringLiteral("KEEP")));
    // A reload would have selected row 0 again, so row 1 still being current shows that none took
    // place.
    EXPECT_EQ(l->FlexGrid->currentRow(), 1) << "no reload after a refusal";
}

TEST_F(ListPatternTest, AddPutsTheFocusInTheKeyFieldAndAWindowMayNameItsAddFailure)
{
    daftartes *l = openList();
    l->addNew();
    isites *e = entry();
    activate(e);
    // Moves the focus off the key field, so that the second addNew on the open window has
    // something to correct.
    e->Text2->setFocus();
    l->addNew();
    EXPECT_EQ(e->focusWidget(), e->Text1);

    // Replaces the default text for this window; the title stays "Pesan".
    e->setAddFailedMessage(QStringLiteral("Ada Masalah dalam penyimpanan ....!"));
    e->Text1->setText(QStringLiteral("NEW"));
    e->Text2->setText(QString());
    EXPECT_FALSE(e->runAdd());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Ada Masalah dalam penyimpanan ....!")});
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
}

TEST_F(ListPatternTest, APickerServesTwoCallersThatFillDifferentFields)
{
    auto *a = static_cast<callerA *>(windows().show(QStringLiteral("callerA")));
    auto *b = static_cast<callerB *>(windows().show(QStringLiteral("callerB")));

    // A opens the list; Enter straight away hands over the first row.
    QTest::mouseClick(a->cmdPick, Qt::LeftButton);
    daftartes *l = list();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->Command5->isVisible());
    EXPECT_TRUE(l->Command6->isHidden());
    // No row was clicked: loading the list already selected the first one, so Enter has an answer
    // to give.
    QTest::keyClick(l->FlexGrid, Qt::Key_Return);
    EXPECT_EQ(a->Text23->text(), QStringLiteral("DLX"));
    EXPECT_EQ(a->Text4->text(), QStringLiteral("Deluxe"));
    EXPECT_EQ(list(), nullptr) << "a select closes the list";

    // B opens it; a double-clicked row hands over its price, as a number,
    // and B moves its focus on.
    QTest::mouseClick(b->cmdPick, Qt::LeftButton);
    l = list();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->Command5->isHidden());
    EXPECT_TRUE(l->Command6->isVisible());
    // Row 1 is STD. A double click on a picker acts as its Select, here callerB's.
    doubleClickRow(1);
    EXPECT_EQ(b->txtPrice->text(), QStringLiteral("1,500,000.00"));
    EXPECT_EQ(b->focusWidget(), b->txtNext);
    EXPECT_EQ(a->Text23->text(), QStringLiteral("DLX")) << "A is not touched by B's select";
    EXPECT_EQ(list(), nullptr);

    // The row reached with Down is the selection too.
    QTest::mouseClick(a->cmdPick, Qt::LeftButton);
    l = list();
    QTest::keyClick(l->FlexGrid, Qt::Key_Down);
    EXPECT_EQ(l->selected(1).toString(), QStringLiteral("STD"));
    QTest::keyClick(l->FlexGrid, Qt::Key_Return);
    EXPECT_EQ(a->Text23->text(), QStringLiteral("STD"));
    EXPECT_EQ(a->Text4->text(), QStringLiteral("Standard"));
}

TEST_F(ListPatternTest, ASecondCallerAddsItsSelectAndEnterPressesTheFirstInOrder)
{
    auto *a = static_cast<callerA *>(windows().show(QStringLiteral("callerA")));
    auto *b = static_cast<callerB *>(windows().show(QStringLiteral("callerB")));
    // B asks first and A second, the reverse of the addSelect order, so the test can tell which of
    // the two orders Enter follows.
    QTest::mouseClick(b->cmdPick, Qt::LeftButton);
    daftartes *l = list();
    QTest::mouseClick(a->cmdPick, Qt::LeftButton);
    EXPECT_EQ(list(), l) << "the open list is brought forward, not loaded again";
    EXPECT_TRUE(l->Command5->isVisible());
    EXPECT_TRUE(l->Command6->isVisible());

    QTest::keyClick(l->FlexGrid, Qt::Key_Return);
    EXPECT_EQ(a->Text23->text(), QStringLiteral("DLX"));
    EXPECT_TRUE(b->txtPrice->text().isEmpty());

    // Each Select button answers its own caller.
    QTest::mouseClick(b->cmdPick, Qt::LeftButton);
    list()->Command6->click();
    EXPECT_EQ(b->txtPrice->text(), QStringLiteral("2,500,000.00"));
}

TEST_F(ListPatternTest, WithNothingListedASelectHandsNothingOn)
{
    platform::execSql(db(), QStringLiteral("DELETE FROM tes"));
    auto *a = static_cast<callerA *>(windows().show(QStringLiteral("callerA")));
    // A marker: an empty answer handed over would overwrite it.
    a->Text23->setText(QStringLiteral("kept"));
    QTest::mouseClick(a->cmdPick, Qt::LeftButton);
    daftartes *l = list();
    EXPECT_FALSE(l->hasSelection());
    QTest::keyClick(l->FlexGrid, Qt::Key_Return);
    EXPECT_EQ(a->Text23->text(), QStringLiteral("kept"));
    EXPECT_EQ(list(), l) << "the list stays open";

    // Emptied while open as a picker: the deleted record is not handed on.
    platform::execSql(db(), QStringLiteral("INSERT INTO tes (kode, nama) VALUES ('SUI', 'Suite')"));
    // Reloads the grid, since the row was inserted behind the list's back.
    l->isi_data();
    ASSERT_TRUE(l->hasSelection());
    messages.answerYes();
    // Deletes the one record while the list is still serving callerA; afterwards there must be no
    // selection left over for Enter to hand on.
    l->Command4->click();
    EXPECT_FALSE(l->hasSelection());
    QTest::keyClick(l->FlexGrid, Qt::Key_Return);
    EXPECT_EQ(a->Text23->text(), QStringLiteral("kept"));
}

TEST_F(ListPatternTest, AnAnswerDoesNotReopenACallerThatClosed)
{
    auto *a = windows().show(QStringLiteral("callerA"));
    QTest::mouseClick(static_cast<callerA *>(a)->cmdPick, Qt::LeftButton);
    // The caller goes while its list is still open. The select then closes the list as usual, and
    // the answer is dropped without loading callerA again.
    a->close();
    QTest::keyClick(list()->FlexGrid, Qt::Key_Return);
    EXPECT_FALSE(windows().isOpen(QStringLiteral("callerA")));
    EXPECT_EQ(list(), nullptr);
}

} // namespace
