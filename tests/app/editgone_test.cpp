// Edit in a list opens the record picked, read now. A list still shows a
// row another desk deleted meanwhile: Edit on it says the record is gone,
// by its key, and leaves the entry as it was, on the record it shows, so
// an Update afterwards writes no record over another. Every list window
// with an Edit is a row of the table: a new one fails until it is added.

#include "app/registerall.h"
#include "cashier/adeposit.h"
#include "cashier/isideposito.h"
#include "handoffs/adeposit.h"
#include "handoffs/pospendapatan.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/listwindow.h"
#include "records/deposits.h"
#include "setup/daftartravel.h"
#include "setup/isikamar.h"
#include "setup/isilokasi.h"
#include "setup/isimember.h"
#include "setup/isipos.h"
#include "setup/isitipe.h"
#include "setup/isitravel.h"
#include "setup/lokasi.h"
#include "setup/memberlist.h"
#include "setup/pospendapatan.h"
#include "setup/setupkamar.h"
#include "setup/tipekamar.h"
#include "support/fixture.h"
#include "support/windows.h"
#include "support/workstation.h"

#include <QAbstractButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

namespace {

using platform::windows;

// One list window with an Edit: how it opens, the grid column of its key,
// two records of the sample hotel (the entry opens on the first; the other
// desk deletes the second), the table they live in and how the clerk is
// told the second is gone.
struct EditCase {
    QString list;
    QString entry;
    std::function<void()> open;
    QString keyColumn;
    QString shown;
    QString gone;
    QString table;
    QString keyField; // of the table
    QString goneText;
};

QString goneText(const QString &record)
{
    return QLatin1Char(' ') + record + QStringLiteral(" sudah tidak ada, data tidak disimpan ... ");
}

bool isEdit(const QAbstractButton *b)
{
    return b->text().remove(QLatin1Char('&')).compare(QStringLiteral("Edit"), Qt::CaseInsensitive) == 0;
}

QAbstractButton *editButton(QWidget *list)
{
    for (QAbstractButton *b : list->findChildren<QAbstractButton *>()) {
        if (isEdit(b))
            return b;
    }
    return nullptr;
}

// The visible Update of an entry window (its caption names it in every entry).
QAbstractButton *updateButton(QWidget *entry)
{
    for (QAbstractButton *b : entry->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && b->text().compare(QStringLiteral("Update"), Qt::CaseInsensitive) == 0)
            return b;
    }
    return nullptr;
}

QList<EditCase> cases()
{
    const auto show = [](const QString &name) { return [name] { windows().show(name); }; };
    return {
        {setup::tipekamar::Name, setup::isitipe::Name, show(setup::tipekamar::Name), "kode", "STD", "SUP", "tipekamar", "kode",
         goneText("Tipe SUP")},
        {setup::lokasi::Name, setup::isilokasi::Name, show(setup::lokasi::Name), "kode", "LT1", "LT2", "lokasi", "kode",
         goneText("Lokasi LT2")},
        {setup::setupkamar::Name, setup::isikamar::Name, show(setup::setupkamar::Name), "nomor", "101", "102", "kamar", "nomor",
         goneText("Kamar 102")},
        {setup::pospendapatan::Name, setup::isipos::Name,
         [] { windows().show(setup::pospendapatan::Name, handoffs::pospendapatanSetup{.publishRates = true}); },
         "kode", "MISC", "RSUP", "pos", "kode", goneText("Kode RSUP")},
        {setup::daftartravel::Name, setup::isitravel::Name, show(setup::daftartravel::Name), "kode", "TRV01", "CMP01", "travel", "kode",
         goneText("Travel CMP01")},
        {setup::MemberList::Name, setup::isiMember::Name,
         [] {
             // The members come with the list's Refresh.
             windows().show(setup::MemberList::Name);
             windows().reload(setup::MemberList::Name);
         },
         "nomor", "M0001", "M0004", "member", "nomor",
         goneText("Member M0004")},
        {cashier::aDeposit::Name, cashier::isiDeposito::Name,
         [] { windows().show(cashier::aDeposit::Name, handoffs::aDepositSetup{.showAdd = true, .enableAdd = true}); }, "nomor",
         "AV0324070001", "AV0324070002", "deposito", "nomor", goneText("Deposit AV0324070002")},
    };
}

class EditGone : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        useSampleHotel();
        testsupport::registerEverything();
        // A code the publish list writes back as it reads it: its Update
        // with nothing typed changes nothing.
        platform::execSql(db(), QStringLiteral("UPDATE pos SET travel = '' WHERE kode = 'MISC'"));
        for (const char *nomor : {"AV0324070001", "AV0324070002"}) {
            records::Deposit d;
            d.tanggal = QDate(2024, 3, 15);
            d.nomor = QString::fromLatin1(nomor);
            d.nama = QStringLiteral("Sari");
            d.alamat = QStringLiteral("Jl. Melati");
            d.kodetrav = QStringLiteral("PBLS");
            d.ci = QDate(2024, 3, 20);
            d.co = QDate(2024, 3, 22);
            d.dp = platform::Money::fromWhole(500000);
            d.noreservasi = records::NoReservation;
            records::addDeposit(db(), d);
        }
    }

    // Every row of the table, every column, as text.
    QStringList rows(const QString &table) const
    {
        QStringList out;
        QSqlQuery q(db());
        // The table's name is the test's own, never input.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid")));
        while (q.next()) {
            QStringList row;
            for (int c = 0; c < q.record().count(); ++c)
                row << q.value(c).toString();
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }

    static bool goTo(platform::Grid *grid, const QString &column, const QString &key)
    {
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (grid->value(r, column).toString().trimmed() == key) {
                testsupport::clickRow(grid, r);
                return grid->currentRow() == r;
            }
        }
        ADD_FAILURE() << grid->rowCount() << " rows, columns " << grid->columnNames().join(QLatin1Char(',')).toStdString();
        return false;
    }
};

TEST_F(EditGone, EveryListWindowWithAnEditIsOnTheTable)
{
    QStringList withEdit;
    for (const QString &name : windows().names()) {
        auto *list = dynamic_cast<platform::ListWindow *>(windows().get(name));
        if (list && editButton(list))
            withEdit << name;
    }
    QStringList onTable;
    for (const EditCase &c : cases())
        onTable << c.list;
    withEdit.sort();
    onTable.sort();
    EXPECT_EQ(withEdit, onTable);
}

TEST_F(EditGone, EditOnARecordDeletedElsewhereSaysSoAndUpdateThenChangesNoRecord)
{
    testsupport::OtherWorkstation other(db().databaseName());
    ASSERT_TRUE(other.isOpen());
    for (const EditCase &c : cases()) {
        SCOPED_TRACE(c.list.toStdString());
        c.open();
        auto *list = windows().find<platform::ListWindow>(c.list);
        ASSERT_TRUE(list);
        QAbstractButton *edit = editButton(list);
        ASSERT_TRUE(edit);
        ASSERT_TRUE(edit->isEnabled());
        ASSERT_TRUE(goTo(list->grid(), c.keyColumn, c.shown));
        edit->click();
        QWidget *entry = windows().find<QWidget>(c.entry);
        ASSERT_TRUE(entry && entry->isVisible());
        ASSERT_TRUE(updateButton(entry));

        // Another desk deletes the second record; this list still shows it.
        platform::execSql(other.db(),
                          QStringLiteral("DELETE FROM ") + c.table + QStringLiteral(" WHERE ") + c.keyField +
                              QStringLiteral(" = ?"),
                          {c.gone});
        const QStringList before = rows(c.table);
        messages.clear();
        ASSERT_TRUE(goTo(list->grid(), c.keyColumn, c.gone));
        edit->click();
        EXPECT_EQ(messages.texts(), QStringList{c.goneText});

        // The entry still shows the record it showed, and its Update writes
        // that record as it stands: no record changes.
        messages.clear();
        if (QAbstractButton *update = updateButton(entry))
            update->click();
        EXPECT_EQ(rows(c.table), before);

        windows().close(c.entry);
        windows().close(c.list);
        messages.clear();
    }
}

} // namespace
