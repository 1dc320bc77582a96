/*
 * Shows the component lines of one package line with four sums below them and, when opened from
 * the daily charges, applies the package again for a typed quantity. A hand-off starts each
 * showing: the window is cleared, the package line is read, and the source decides which views are
 * filled and which controls stay usable. The bill number kept from the hand-off is the key for
 * every later read, while the line and the reference amounts read at opening are the input for
 * applying a quantity. Database calls run inside platform::guarded, and a method stops where that
 * returns false, leaving on screen what was there before the call.
 */
#include "cashier/listpaket.h"

#include "cashier/tagihanrutin.h"
#include "core/connection.h"
#include "handoffs/listpaket.h"
#include "platform/controls.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/totalbox.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "setup/packages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace cashier {

const QString ListPaket::Name = QStringLiteral("ListPaket");

using platform::button;
using platform::field;
using platform::label;
using platform::named;

namespace {

// One width per column, in twips, shared by both grids. Entries 3 to 6 (1300, 1200, 1200, 1400)
// belong to the money columns set in grid(), so a change of column order has to be made in both
// places.
const QList<int> Widths = {0, 700, 2150, 1300, 1200, 1200, 1400, 0};

platform::Grid *grid(QWidget *parent, const char *name)
{
    auto *g = named(new platform::Grid(parent), name);
    g->setMoneyColumns({3, 4, 5, 6});
    g->setHeadings(setup::packageGridHeadings());
    g->setColumnWidthsTwips(Widths);
    return g;
}

// The frame of the four sums (value, service, tax, total), each box named
// as the member it is stored in.
struct SumBox {
    // A reference to the window's member pointer, so that sums() can store the new field in it.
    // The list itself is const, but the pointer referred to can still be assigned.
    QLineEdit *&box;
    const char *name;
};

// Builds each field and stores it through the reference: the entry {txtnilai, "txtnilai"} leaves
// the member txtnilai pointing at the first box. Until this has run the member pointers are unset,
// so code that reads them must come after it.
QGroupBox *sums(QWidget *parent, const char *name, std::initializer_list<SumBox> boxes)
{
    auto *frame = named(new QGroupBox(parent), name);
    auto *row = new QHBoxLayout(frame);
    row->addStretch();
    for (const SumBox &b : boxes) {
        b.box = platform::readOnlyField(frame, b.name, QStringLiteral("0.00"), Qt::AlignRight);
        row->addWidget(b.box);
    }
    return frame;
}

// Serves both views; the caller picks the view by the four boxes it passes. The order is value,
// service, tax, total, and since all four have the same type the compiler will not notice a swap.
void showSums(const PackageLineAmounts &a, QLineEdit *nilai, QLineEdit *service, QLineEdit *tax, QLineEdit *total)
{
    nilai->setText(a.jumlah.standard());
    service->setText(a.service.standard());
    tax->setText(a.tax.standard());
    total->setText(a.total.standard());
}

} // namespace

ListPaket::ListPaket(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Add Package"));

    Label8 = platform::titleBand(this, "Label8", QStringLiteral("Package"));
    Text1 = platform::readOnlyField(this, "Text1", QString());
    Text3 = platform::readOnlyField(this, "Text3", QString());
    Text4 = platform::readOnlyField(this, "Text4", QString(), Qt::AlignRight);
    Text2 = platform::readOnlyField(this, "Text2", QString());
    auto *header = new QGridLayout;
    header->addWidget(label(this, QStringLiteral("Id")), 0, 0);
    header->addWidget(Text1, 0, 1);
    header->addWidget(label(this, QStringLiteral("Bill Number")), 0, 2);
    header->addWidget(Text3, 0, 3);
    header->addWidget(label(this, QStringLiteral("Total")), 0, 4);
    header->addWidget(Text4, 0, 5);
    header->addWidget(label(this, QStringLiteral("Description :")), 1, 0);
    header->addWidget(Text2, 1, 1, 1, 5);

    Frame6 = named(new QGroupBox(QStringLiteral("Package List"), this), "Frame6");
    // Both options have Frame6 as parent, which makes them exclude each other: checking one
    // unchecks the other. That is why a single connection to Option1's toggled signal is enough to
    // follow the choice.
    Option2 = named(new QRadioButton(QStringLiteral("Package Bill"), Frame6), "Option2");
    Option1 = named(new QRadioButton(QStringLiteral("Single / Basic"), Frame6), "Option1");
    auto *views = new QHBoxLayout(Frame6);
    views->addWidget(Option2);
    views->addWidget(Option1);

    Label12 = label(this, QStringLiteral("Package Details"), "Label12");
    FlexGrid = grid(this, "FlexGrid");
    Frame8 = sums(this, "Frame8",
                  {{txtnilai, "txtnilai"}, {txtservice, "txtservice"}, {txttax, "txttax"}, {txttot, "txttot"}});
    FlexGrid1 = grid(this, "FlexGrid1");
    Frame9 = sums(this, "Frame9",
                  {{txtnilai1, "txtnilai1"}, {txtservice1, "txtservice1"}, {txttax1, "txttax1"}, {txttot1, "txttot1"}});
    // The pairs copy the pointers, so this loop has to stay below the two sums() calls that set
    // them.
    for (auto [box, name] : {std::pair{txtnilai, "Bill Amount"}, std::pair{txtservice, "Bill Service"},
                             std::pair{txttax, "Bill Tax"}, std::pair{txttot, "Bill Total"},
                             std::pair{txtnilai1, "Basic Amount"}, std::pair{txtservice1, "Basic Service"},
                             std::pair{txttax1, "Basic Tax"}, std::pair{txttot1, "Basic Total"}})
        box->setAccessibleName(QString::fromLatin1(name));
    // The sums of a package's lines.
    for (QLineEdit *sum : {txtnilai, txtservice, txttax, txttot, txtnilai1, txtservice1, txttax1, txttot1})
        platform::holdWidestTotal(sum);

    Frame7 = named(new QGroupBox(QStringLiteral("Quantity"), this), "Frame7");
    Text5 = field(Frame7, "Text5", QStringLiteral("1"));
    Text5->setAlignment(Qt::AlignRight);
    Command1 = button(Frame7, "Command1", QStringLiteral("Apply"));
    auto *quantity = new QHBoxLayout(Frame7);
    quantity->addWidget(Text5);
    quantity->addWidget(Command1);

    txtnotamu = field(this, "txtnotamu");
    txttaghar = field(this, "txttaghar");
    txtnotamu->hide();
    txttaghar->hide();
    Command7 = button(this, "Command7", QStringLiteral("Exit"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Frame6);
    bottom->addWidget(Frame7);
    bottom->addStretch();
    bottom->addWidget(txtnotamu);
    bottom->addWidget(txttaghar);
    bottom->addWidget(Command7);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label8);
    layout->addLayout(header);
    layout->addWidget(Label12);
    layout->addWidget(FlexGrid, 1);
    layout->addWidget(Frame8);
    layout->addWidget(FlexGrid1, 1);
    layout->addWidget(Frame9);
    layout->addLayout(bottom);
    resize(platform::twipsSize(9000, 6500));

    // Limits on typing do not settle whether the text is a usable quantity; applyQuantity still
    // leaves that to parsePackageQuantity.
    platform::EntryKeys::of(this).selectOnFocus({Text5}).acceptDigits({Text5}, QStringLiteral("-."));
    Text5->installEventFilter(this);
    connect(Option1, &QRadioButton::toggled, this, [this](bool single) { showView(single); });
    connect(Command1, &QPushButton::clicked, this, &ListPaket::applyQuantity);
    connect(Command7, &QPushButton::clicked, this, &QWidget::close);

    // Touches nearly all the widgets, so it can only run once they have been built.
    resetToLoadState();
    onHandoff<handoffs::ListPaketSetup>([this](const handoffs::ListPaketSetup &s) { apply(s); });
}

// Brings a reused window back to its opening state before a new hand-off is applied. Text5 is left
// out on purpose of the non-stay case in apply(), which keeps the quantity text: "1" from the
// constructor, or whatever an earlier opening left there.
void ListPaket::resetToLoadState()
{
    for (QLineEdit *box : {Text1, Text3, Text4, Text2, txtnotamu, txttaghar})
        box->clear();
    for (QLineEdit *box : {txtnilai, txtservice, txttax, txttot, txtnilai1, txtservice1, txttax1, txttot1})
        box->setText(QStringLiteral("0.00"));
    FlexGrid->clearRows();
    FlexGrid1->clearRows();
    m_reference = {};
    m_line.reset();
    m_bill.clear();
    m_owner.clear();
    m_reservation = false;
    Frame6->hide();
    // A folio opening disables Option1 and Frame7; without these two calls a later opening from
    // the daily charges would find them still disabled.
    Option1->setEnabled(true);
    Frame7->setEnabled(true);
    Option2->setChecked(true);
    // Needed besides the setChecked above: if Option1 was not checked before, as at construction,
    // its toggled signal does not fire and the view would not be set.
    showView(false);
    // The window opens under its own title; only the switch back to the
    // package bill names that view.
    Label12->setText(QStringLiteral("Package Details"));
}

// Fills the window for one hand-off. The order matters: the reset clears m_bill and m_owner, so
// they are set after it, and the isi_ methods read by m_bill, so they come after that.
void ListPaket::apply(const handoffs::ListPaketSetup &s)
{
    resetToLoadState();
    m_bill = s.bill;
    m_owner = s.owner;
    m_reservation = s.reservation;
    // Any source other than the first two ends up at the non-stay folio, so a new source needs its
    // own arm here as well as a case in the switch below.
    const PackageLineTable table = s.source == handoffs::ListPaketSetup::Source::DailyCharges ? PackageLineTable::DailyCharges
                                   : s.source == handoffs::ListPaketSetup::Source::Folio    ? PackageLineTable::Folio
                                                                                          : PackageLineTable::NonStayFolio;
    // Read into a local first; when the read fails, m_line stays empty from the reset and no
    // quantity can be applied to an earlier line.
    std::optional<PackageLine> line;
    if (!platform::guarded(this, [&] { line = readPackageLine(core::hotelDb(), table, s.bill); }))
        return;
    // A line gone since the click shows its bill number and no components.
    Text3->setText(line ? line->bill : s.bill);
    if (line) {
        Text1->setText(line->code);
        Text2->setText(line->remark);
        Text4->setText(line->total.standard());
    }
    m_line = line;
    // Empty both when the line is gone and when it has no quantity; a quantity of 3 becomes "3".
    const QString quantity = line && line->quantity ? QString::number(*line->quantity) : QString();
    switch (s.source) {
    case handoffs::ListPaketSetup::Source::DailyCharges:
        Text5->setText(quantity);
        txtnotamu->setText(s.owner);
        isi_dataasli();
        // Loads m_reference, which applyQuantity hands on later. Only this source offers the
        // reference view, so only here is it read and Frame6 shown; the reset has hidden Frame6
        // for the others.
        isi_dataBasic();
        Frame6->show();
        break;
    case handoffs::ListPaketSetup::Source::Folio:
        isi_dataasli1();
        Option1->setEnabled(false);
        Frame7->setEnabled(false);
        Text5->setText(quantity);
        break;
    case handoffs::ListPaketSetup::Source::NonStayFolio:
        isi_dataasli2();
        Option1->setEnabled(false);
        Frame7->setEnabled(false); // the quantity box keeps its text
        break;
    }
}

// Swaps the two grids with their sums. The quantity frame goes with the package bill view, so
// Apply is out of reach while the reference amounts are shown.
void ListPaket::showView(bool single)
{
    Label12->setText(single ? QStringLiteral("Single Package / Basic") : QStringLiteral("Tagihan Paket"));
    FlexGrid->setVisible(!single);
    Frame8->setVisible(!single);
    FlexGrid1->setVisible(single);
    Frame9->setVisible(single);
    Frame7->setVisible(!single);
    // The visibility check keeps the calls made during construction, before the window is on
    // screen, from asking for focus.
    if (!single && isVisible())
        Text5->setFocus();
}

// Reads by m_bill and fills the package bill view. When the read fails the grid and sums stay as
// they were: empty during an opening, the former lines after an Apply.
void ListPaket::showLines(PackageLineTable table)
{
    PackageLineAmounts lines;
    if (!platform::guarded(this, [&] { lines = packageLineComponents(core::hotelDb(), table, m_bill); }))
        return;
    FlexGrid->fill(lines.rows);
    showSums(lines, txtnilai, txtservice, txttax, txttot);
}

void ListPaket::isi_dataasli()
{
    showLines(PackageLineTable::DailyCharges);
}

void ListPaket::isi_dataasli1()
{
    showLines(PackageLineTable::Folio);
}

void ListPaket::isi_dataasli2()
{
    showLines(PackageLineTable::NonStayFolio);
}

// Keeps the result in m_reference as well as showing it, because applyQuantity passes it on. It is
// not read again after an Apply, so each new quantity starts from the same amounts: 2 and then 3
// both use those of the opening.
void ListPaket::isi_dataBasic()
{
    if (!platform::guarded(this, [&] { m_reference = packageReference(core::hotelDb(), m_bill); }))
        return;
    FlexGrid1->fill(m_reference.rows);
    showSums(m_reference, txtnilai1, txtservice1, txttax1, txttot1);
}

// Applies the typed quantity to the line in m_line, then refreshes the view and an open
// TagihanRutin window. Text that gives no quantity ends in a notice with the focus back in the
// box, before the database is touched.
void ListPaket::applyQuantity()
{
    const std::optional<int> quantity = parsePackageQuantity(Text5->text());
    if (!quantity) {
        platform::notice(platform::texts::AmountRequired, platform::texts::Pesan, this);
        Text5->setFocus();
        return;
    }
    PackageApplied done;
    // A package line gone when the view opened is applied to nothing.
    if (m_line && !platform::guarded(this, [&] {
            done = applyPackageQuantity(core::hotelDb(), *m_line, m_reference, *quantity, m_owner, m_reservation);
        }))
        return;
    // Reached without an error from the database call, so the user still has to be told that
    // nothing was changed. m_line keeps its value and the view is not read again.
    if (!done.applied) {
        platform::notice(platform::texts::UpdateFailed, platform::texts::Pesan, this);
        return;
    }
    m_line = done.line; // what the next Apply compares with
    isi_dataasli();
    txttaghar->setText(done.dailyTotal.standard());
    // The window may not be open; then there is nothing to update and the new total stays in
    // txttaghar only.
    if (auto *daily = platform::windows().find<TagihanRutin>(TagihanRutin::Name))
        daily->packageApplied(done.folio, done.dailyTotal);
}

// Receives the events of Text5, on which the constructor installs it. Returning true ends the
// handling of Enter here; other keys go on to the box.
bool ListPaket::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text5 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Command1->setFocus(); // moves on to "Apply" without pressing it
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cashier
