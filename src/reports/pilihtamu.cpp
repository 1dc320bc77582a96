/*
 * Lists stays from the guest history in a paged grid and hands the folio of the chosen one to an
 * open Flaporan3 window. The radio buttons pick a filter: all stays, one travel name, one check-in
 * date or one check-out date; the search box is a further way to a list. Each path gets a
 * GuestHistoryKeys and ends in show(), where the grid is filled. The queries these handlers start
 * run under platform::guarded. select() reads the folio from the current row and closes the
 * window.
 */
#include "reports/pilihtamu.h"

#include "core/connection.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "reports/flaporan3.h"
#include "reports/guesthistory.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

const QString pilihtamu::Name = QStringLiteral("pilihtamu");

pilihtamu::pilihtamu(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Select Guest"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    platform::resizeTwips(this, 11385, 7560);

    lblSelectRoom = platform::titleBand(this, "lblSelectRoom", QStringLiteral("Select Guest"));
    OptionSemua = platform::named(new QRadioButton(QStringLiteral("All"), this), "OptionSemua");
    OptionGroup = platform::named(new QRadioButton(QStringLiteral("Group"), this), "OptionGroup");
    OptionCI = platform::named(new QRadioButton(QStringLiteral("CI"), this), "OptionCI");
    OptionCO = platform::named(new QRadioButton(QStringLiteral("CO"), this), "OptionCO");
    OptionSemua->setChecked(true);
    ComboGroup = platform::dropDown(this, "ComboGroup", {});
    ComboCI = platform::dropDown(this, "ComboCI", {});
    ComboCO = platform::dropDown(this, "ComboCO", {});
    FlexGrid = platform::named(new platform::Grid(this), "FlexGrid");
    FlexGrid->verticalHeader()->hide();
    // The filter sees key presses before the grid does, which lets eventFilter() turn a typed
    // character into a selection.
    FlexGrid->installEventFilter(this);
    Text4 = platform::field(this, "Text4", QString());
    cmdCari = platform::button(this, "cmdCari", QStringLiteral("Search"));
    cmdPilih = platform::button(this, "cmdPilih", QStringLiteral("Select"));
    cmdPilih->hide();
    cmdKeluar = platform::button(this, "cmdKeluar", QStringLiteral("Exit"));

    auto *options = new QHBoxLayout;
    options->addWidget(OptionSemua);
    options->addWidget(OptionGroup);
    options->addWidget(ComboGroup, 1);
    options->addWidget(OptionCI);
    options->addWidget(ComboCI);
    options->addWidget(OptionCO);
    options->addWidget(ComboCO);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(platform::label(this, QStringLiteral("Search  :")));
    bottom->addWidget(Text4, 1);
    bottom->addWidget(cmdCari);
    bottom->addStretch();
    bottom->addWidget(cmdPilih);
    bottom->addWidget(cmdKeluar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblSelectRoom);
    layout->addLayout(options);
    layout->addWidget(FlexGrid, 1);
    layout->addLayout(bottom);

    platform::EntryKeys::of(this).selectOnFocus({Text4});
    // clicked and activated fire on the user's action only, so checking OptionSemua or refilling a
    // list in code starts no query; the choose methods therefore call the fill themselves.
    connect(OptionSemua, &QRadioButton::clicked, this, &pilihtamu::chooseAll);
    connect(OptionGroup, &QRadioButton::clicked, this, &pilihtamu::chooseGroup);
    connect(OptionCI, &QRadioButton::clicked, this, &pilihtamu::chooseCheckIn);
    connect(OptionCO, &QRadioButton::clicked, this, &pilihtamu::chooseCheckOut);
    connect(ComboGroup, &QComboBox::activated, this, &pilihtamu::isi_dataa);
    connect(ComboCI, &QComboBox::activated, this, &pilihtamu::isi_datab);
    connect(ComboCO, &QComboBox::activated, this, &pilihtamu::isi_datac);
    connect(Text4, &QLineEdit::returnPressed, this, &pilihtamu::search);
    connect(cmdCari, &QPushButton::clicked, this, &pilihtamu::search);
    connect(cmdPilih, &QPushButton::clicked, this, &pilihtamu::select);
    connect(FlexGrid, &platform::Grid::rowDoubleClicked, this, &pilihtamu::select);
    connect(cmdKeluar, &QPushButton::clicked, this, [] { platform::windows().close(Name); });
}

void pilihtamu::load()
{
    isi_data();
}

void pilihtamu::show(const GuestHistoryKeys &keys)
{
    platform::RowPages pages;
    pages.columns = guestHistoryColumns();
    pages.count = keys.count;
    pages.first = keys.firstRows;
    // keys is captured by copy because the grid can ask for further rows after show() has
    // returned; each call takes the database handle anew.
    pages.fetch = [keys](int first, int n) {
        const QSqlDatabase db = core::hotelDb();
        return guestHistoryWithIds(db, keys.idsFrom(db, first, n));
    };
    FlexGrid->fillPaged(std::move(pages));
    // Column 0 has no heading and zero width, so it stays out of sight; No Tagihan is column 2,
    // the one select() reads.
    FlexGrid->setHeadings({QString(), QStringLiteral("No Kamar"), QStringLiteral("No Tagihan"), QStringLiteral("Nama"),
                           QStringLiteral("Check In"), QStringLiteral("Check Out")});
    FlexGrid->setColumnWidthsTwips({0, 1000, 1700, 5000, 1300, 1300});
    if (keys.countLater) {
        // The whole count once the first screen has shown, unless another
        // list took its place meanwhile.
        FlexGrid->afterRowsShown(this, [this, fill = ++m_fills, count = keys.countLater] {
            // fill holds the number of this list. If this was list 4 and another show() has since
            // raised m_fills to 5, the count belongs to a replaced list and is dropped.
            if (fill != m_fills)
                return;
            int all = 0;
            // If counting fails, the grid keeps the count given in pages.
            if (platform::guarded(this, [&] { all = count(core::hotelDb()); }))
                FlexGrid->setPagedCount(all);
        });
    } else {
        // Raised here too, so a count still pending from an earlier list finds itself outdated.
        ++m_fills;
    }
}

void pilihtamu::enableLists(QComboBox *enabled)
{
    // A null argument matches no list and so disables all three, as chooseAll() needs.
    for (QComboBox *list : {ComboGroup, ComboCI, ComboCO})
        list->setEnabled(list == enabled);
}

void pilihtamu::isi_data()
{
    platform::guarded(this, [this] { show(guestHistoryAll(core::hotelDb())); });
}

void pilihtamu::chooseAll()
{
    isi_data();
    enableLists(nullptr);
}

void pilihtamu::chooseGroup()
{
    platform::guarded(this, [this] {
        ComboGroup->clear();
        // Filling the emptied list makes its first name current without sending activated, so
        // isi_dataa() is called below to show that name's stays.
        ComboGroup->addItems(travelNames(core::hotelDb()));
        enableLists(ComboGroup);
        isi_dataa();
    });
}

void pilihtamu::chooseCheckIn()
{
    platform::guarded(this, [this] {
        m_checkIn = stayDates(core::hotelDb(), StayDate::CheckIn);
        ComboCI->clear();
        // Every date gets an entry, an invalid one as empty text, so list index and m_checkIn
        // index stay equal: the third entry is m_checkIn.at(2).
        for (const QDate &date : m_checkIn)
            ComboCI->addItem(date.isValid() ? platform::shortDateText(date) : QString());
        enableLists(ComboCI);
        if (!m_checkIn.isEmpty())
            isi_datab();
    });
}

void pilihtamu::chooseCheckOut()
{
    platform::guarded(this, [this] {
        m_checkOut = stayDates(core::hotelDb(), StayDate::CheckOut);
        ComboCO->clear();
        // Same pairing as in chooseCheckIn(): item i of ComboCO stands for m_checkOut.at(i), so
        // neither may be refilled alone.
        for (const QDate &date : m_checkOut)
            ComboCO->addItem(date.isValid() ? platform::shortDateText(date) : QString());
        enableLists(ComboCO);
        if (!m_checkOut.isEmpty())
            isi_datac();
    });
}

void pilihtamu::isi_dataa()
{
    // An empty list leaves an empty grid.
    platform::guarded(this, [this] {
        if (ComboGroup->count() == 0)
            show(GuestHistoryKeys{});
        else
            show(guestHistoryOfTravel(core::hotelDb(), ComboGroup->currentText()));
    });
}

void pilihtamu::isi_datab()
{
    // The date is taken by position, not read back from the shown text, so an entry with empty
    // text still has its own value to search by.
    const int i = ComboCI->currentIndex();
    if (i < 0 || i >= m_checkIn.size())
        return;
    platform::guarded(this, [&] { show(guestHistoryOfDate(core::hotelDb(), StayDate::CheckIn, m_checkIn.at(i))); });
}

void pilihtamu::isi_datac()
{
    const int i = ComboCO->currentIndex();
    if (i < 0 || i >= m_checkOut.size())
        return;
    platform::guarded(this, [&] { show(guestHistoryOfDate(core::hotelDb(), StayDate::CheckOut, m_checkOut.at(i))); });
}

void pilihtamu::search()
{
    platform::guarded(this, [this] {
        const GuestHistoryKeys found = searchGuestHistory(core::hotelDb(), Text4->text());
        // A search without a match returns before show(), so the list on screen stays and the
        // cursor goes back to the text.
        if (found.count == 0) {
            platform::notice(platform::texts::NotFound, platform::programTitle(), this);
            Text4->setFocus();
            return;
        }
        show(found);
        FlexGrid->setFocus();
    });
}

void pilihtamu::select()
{
    const int row = FlexGrid->currentRow();
    if (row < 0 || row >= FlexGrid->rowCount())
        return; // nothing listed: nothing to take
    // Copied out of the grid before this window is closed, so the folio no longer depends on it.
    const QString folio = FlexGrid->value(row, 2).toString();
    // The picker answers an open reprint window only; it never opens one.
    if (auto *reprint = platform::windows().find<Flaporan3>(Flaporan3::Name))
        reprint->setFolio(folio);
    platform::windows().close(Name);
}

bool pilihtamu::eventFilter(QObject *watched, QEvent *event)
{
    // Any key that types a character takes the row; the arrows only move.
    if (watched == FlexGrid && event->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent *>(event)->text().isEmpty()) {
        // Enter carries text as well, so it selects too. Returning true keeps the key from the
        // grid, whose own key handling would otherwise still run.
        select();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace reports
