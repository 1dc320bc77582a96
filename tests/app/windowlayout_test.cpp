// Every registered window, opened on the sample hotel and shown at its own
// size, shows each field, date box and list at least as high as it needs and
// each caption whole; shrunk as far as it lets itself be, it still does.
// On a 1366 x 768 screen with a taskbar each window lies inside the work
// area with its title bar, reaches every button and field (scrolling where
// it must), shows every tab without scroll arrows and the whole value of
// each read-only box. Filled with the hotel's largest amounts, each
// read-only box and list column that shows money shows it whole from its
// start, a total box the largest total there can be.

#include "app/registerall.h"
#include "handoffs/pospendapatan.h"
#include "handoffs/tagihan.h"
#include "platform/database.h"
#include "platform/endprogram.h"
#include "platform/money.h"
#include "platform/totalbox.h"
#include "platform/windowregistry.h"
#include "support/windows.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <QVBoxLayout>

namespace {

using platform::windows;

QString where(const QWidget *window, const QWidget *control)
{
    return window->objectName() + QLatin1Char('/') +
           (control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                            : control->objectName());
}

bool isField(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w);
}

// A box inside another control (a combo's or a date box's own text box, a
// grid's cell editor) is that control's to size.
bool isPartOfAnother(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p) ||
            qobject_cast<const QAbstractItemView *>(p))
            return true;
    }
    return false;
}

// The rows a list must show whole: all of them, up to two.
int rowsToShow(const QAbstractItemView *view)
{
    return view->model() ? std::min(view->model()->rowCount(), 2) : 0;
}

int rowHeight(const QAbstractItemView *view)
{
    if (const auto *table = qobject_cast<const QTableView *>(view))
        return table->verticalHeader()->defaultSectionSize();
    return view->sizeHintForRow(0);
}

// Each control of the shown window that is too small for what it shows, as
// "window/control: what".
QStringList squashedControls(QWidget *window)
{
    QStringList out;
    const auto report = [&](const QWidget *w, const QString &what, const QSize &has, const QSize &needs) {
        out << QStringLiteral("%1: %2 %3x%4 < %5x%6")
                   .arg(where(window, w), what)
                   .arg(has.width())
                   .arg(has.height())
                   .arg(needs.width())
                   .arg(needs.height());
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || isPartOfAnother(w))
            continue;
        if (isField(w)) {
            const QSize needs = w->sizeHint();
            if (w->height() < needs.height())
                report(w, QStringLiteral("field lower than it needs"), w->size(), needs);
            // A date box that cannot show its date is no date box.
            if (qobject_cast<QDateTimeEdit *>(w) && w->width() < needs.width())
                report(w, QStringLiteral("date box narrower than its date"), w->size(), needs);
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            const int rows = rowsToShow(view);
            const int needed = rows * (rows ? rowHeight(view) : 0);
            if (view->height() < view->minimumSizeHint().height() || view->viewport()->height() < needed)
                report(w, QStringLiteral("list shows fewer rows than %1").arg(std::max(rows, 1)),
                       view->viewport()->size(), QSize(view->viewport()->width(), needed));
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty() || label->hasScaledContents())
                continue;
            const QSize needs = label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width()))
                                                  : label->minimumSizeHint();
            if (label->width() < needs.width() || label->height() < needs.height())
                report(w, QStringLiteral("caption \"%1\" cut").arg(label->text()), label->size(), needs);
        }
    }
    return out;
}

// The work area of a 1366 x 768 screen whose taskbar takes 40 pixels at the
// bottom, and the title bar and borders a desktop puts around a window.
const QRect CommonWorkArea(0, 0, 1366, 728);
const QMargins DesktopFrame(4, 31, 4, 4);

// The part of the control its window shows, in the control's coordinates:
// its rectangle clipped by every control it lies in.
QRect shownPart(const QWidget *w)
{
    QRect shown = w->rect();
    QPoint offset;
    for (const QWidget *c = w; !c->isWindow() && c->parentWidget(); c = c->parentWidget()) {
        offset += c->pos();
        shown &= c->parentWidget()->rect().translated(-offset);
    }
    return shown;
}

// Scrolls the area so that the whole control shows, as far as the area can.
void scrollTo(QScrollArea *scroll, const QWidget *w)
{
    const QRect r(w->mapTo(scroll->widget(), QPoint()), w->size());
    const auto bring = [](QScrollBar *bar, int start, int length, int shown) {
        if (start + length - bar->value() > shown)
            bar->setValue(start + length - shown);
        if (start < bar->value())
            bar->setValue(start);
    };
    bring(scroll->verticalScrollBar(), r.top(), r.height(), scroll->viewport()->height());
    bring(scroll->horizontalScrollBar(), r.left(), r.width(), scroll->viewport()->width());
}

bool isInTabBarOrScrollBar(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (qobject_cast<const QTabBar *>(p) || qobject_cast<const QScrollBar *>(p))
            return true;
    }
    return false;
}

// The width a line box gives its text, as the box lays it out.
int textRoom(const QLineEdit *box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    // The box keeps two pixels clear at either side, and room for its cursor.
    const int cursor = box->style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, box);
    return contents.marginsRemoved(box->textMargins()).width() - 2 * 2 - 1 - cursor;
}

// What of the shown window a user cannot see or reach in the work area, as
// "window/control: what": the window beyond the area with its frame, a
// button or field cut off even when scrolled to, tabs behind scroll arrows,
// a read-only box that shows less than its whole value.
// Each finding starts with one of the expected texts, and there are no others.
void expectOneFindingEach(const QStringList &found, const QStringList &expected)
{
    ASSERT_EQ(found.size(), expected.size()) << found.join(QLatin1Char('\n')).toStdString();
    for (const QString &start : expected)
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const QString &f) { return f.startsWith(start); }))
            << start.toStdString() << "\n" << found.join(QLatin1Char('\n')).toStdString();
}

QStringList unreachableControls(QWidget *window, const QRect &area)
{
    QStringList out;
    // A window inside the main window's area is the main window's to place.
    const QRect framed = window->geometry().marginsAdded(DesktopFrame);
    if (window->isWindow() && !area.contains(framed))
        out << QStringLiteral("%1: window %2x%3 at %4,%5 with its frame is not inside the work area %6x%7")
                   .arg(window->objectName())
                   .arg(framed.width())
                   .arg(framed.height())
                   .arg(framed.x())
                   .arg(framed.y())
                   .arg(area.width())
                   .arg(area.height());
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || isPartOfAnother(w) || isInTabBarOrScrollBar(w))
            continue;
        if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            if (tabs->sizeHint().width() > tabs->width())
                out << QStringLiteral("%1: tabs %2 wide shown in %3")
                           .arg(where(window, tabs->parentWidget()))
                           .arg(tabs->sizeHint().width())
                           .arg(tabs->width());
            continue;
        }
        if (auto *grid = qobject_cast<QTableView *>(w)) {
            const QHeaderView *header = grid->horizontalHeader();
            if (header->isHidden() || !grid->model())
                continue;
            for (int column = 0; column < header->count(); ++column) {
                if (header->isSectionHidden(column) || header->sectionSize(column) == 0)
                    continue;
                const QString heading = grid->model()->headerData(column, Qt::Horizontal).toString();
                if (!heading.isEmpty() && header->sectionSize(column) < header->sectionSizeHint(column))
                    out << QStringLiteral("%1: heading \"%2\" cut (%3 < %4)")
                               .arg(where(window, grid), heading)
                               .arg(header->sectionSize(column))
                               .arg(header->sectionSizeHint(column));
            }
            continue;
        }
        if (!qobject_cast<QAbstractButton *>(w) && !isField(w))
            continue;
        // Scrolled to, as a user would.
        for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
            if (auto *scroll = qobject_cast<QScrollArea *>(p))
                scrollTo(scroll, w);
        }
        if (shownPart(w) != w->rect())
            out << QStringLiteral("%1: %2 cut off (%3x%4 of %5x%6 shown)")
                       .arg(where(window, w),
                            qobject_cast<QAbstractButton *>(w) ? QStringLiteral("button") : QStringLiteral("field"))
                       .arg(shownPart(w).width())
                       .arg(shownPart(w).height())
                       .arg(w->width())
                       .arg(w->height());
        // A value wider than its box shows its start; a read-only box is as
        // wide as its value.
        auto *box = qobject_cast<QLineEdit *>(w);
        if (!box || box->text().isEmpty())
            continue;
        const int needs = box->fontMetrics().horizontalAdvance(box->text());
        if (needs <= textRoom(box))
            continue;
        if (box->cursorPosition() != 0 && !box->hasFocus())
            out << QStringLiteral("%1: box shows the end of \"%2\"").arg(where(window, box), box->text());
        if (box->isReadOnly())
            out << QStringLiteral("%1: read-only box \"%2\" cut (%3 < %4)")
                       .arg(where(window, box), box->text())
                       .arg(textRoom(box))
                       .arg(needs);
    }
    return out;
}

// A text that reads as an amount of money as the windows show one: digits
// with thousands separators and two decimals ("0.00", "-1,250,000.00").
bool showsMoney(const QString &text)
{
    const QString t = text.trimmed();
    const int point = t.lastIndexOf(QLatin1Char('.'));
    return point > 0 && point == t.size() - 3 &&
           (platform::Money::parse(t).has_value() || platform::Money::exceedsCeiling(t));
}

// The widest amount one row holds: the money ceiling below zero.
QString widestAmountText()
{
    return (-platform::Money::ceiling()).standard();
}

// Each money value of the shown window that is not shown whole from its
// start, as "window/control: what": a cell of a list column, and a read-only
// box given the widest value it may show (a total box the largest total,
// any other the widest amount), set twice as a window's refresh sets it.
QStringList cutAmounts(QWidget *window)
{
    QStringList out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || isInTabBarOrScrollBar(w))
            continue;
        if (auto *grid = qobject_cast<QTableView *>(w)) {
            const QAbstractItemModel *model = grid->model();
            if (!model)
                continue;
            for (int column = 0; column < model->columnCount(); ++column) {
                if (grid->isColumnHidden(column) || grid->columnWidth(column) == 0)
                    continue;
                for (int row = 0; row < std::min(model->rowCount(), 60); ++row) {
                    const QModelIndex index = model->index(row, column);
                    const QString text = index.data(Qt::DisplayRole).toString();
                    if (!showsMoney(text) || grid->sizeHintForIndex(index).width() <= grid->columnWidth(column))
                        continue;
                    out << QStringLiteral("%1: column \"%2\" cuts \"%3\" (%4 < %5)")
                               .arg(where(window, grid), model->headerData(column, Qt::Horizontal).toString(), text)
                               .arg(grid->columnWidth(column))
                               .arg(grid->sizeHintForIndex(index).width());
                    break;
                }
            }
            continue;
        }
        auto *box = qobject_cast<QLineEdit *>(w);
        if (!box || !box->isReadOnly() || isPartOfAnother(box) || !showsMoney(box->text()))
            continue;
        const QString widest =
            box->property("holdsTotal").toBool() ? platform::widestTotalText() : widestAmountText();
        const QString was = box->text();
        box->setText(widest);
        box->setText(widest);
        const int needs = box->fontMetrics().horizontalAdvance(widest);
        if (needs > textRoom(box)) {
            out << QStringLiteral("%1: read-only box cuts \"%2\" (%3 < %4)")
                       .arg(where(window, box), widest)
                       .arg(textRoom(box))
                       .arg(needs);
            if (box->cursorPosition() != 0 && !box->hasFocus())
                out << QStringLiteral("%1: box shows the end of \"%2\" after it is set again")
                           .arg(where(window, box), widest);
        }
        box->setText(was);
    }
    return out;
}

// The hotel's largest amounts: three stays in house, each with a folio line,
// and every amount column of the hotel file (money is kept as BIGINT) at the
// money ceiling below zero, so every total is the sum of such amounts.
void fillWithLargestAmounts(const QSqlDatabase &db)
{
    for (int i = 1; i <= 3; ++i) {
        const QString n = QString::number(i);
        testsupport::insertStay(db, {.nokamar = QStringLiteral("10") + n, .notamu = QStringLiteral("CI0324MW000") + n,
                                     .nama = QStringLiteral("MUHAMMAD WIJAYA KUSUMA ") + n, .status = "CI",
                                     .tanggal_CI = "2024-03-14", .Tanggal_CO = "2024-03-15",
                                     .notagihan = QStringLiteral("TG0324MW000") + n, .pax = 2});
        testsupport::insertFolioLine(db, {.tanggal = "2024-03-15", .nobill = QStringLiteral("BL0324MW000") + n,
                                          .notagihan = QStringLiteral("TG0324MW000") + n,
                                          .notamu = QStringLiteral("CI0324MW000") + n, .dept = "RSTD",
                                          .keterangan = QStringLiteral("Room Charge"), .kasir = "MW"});
    }
    const qlonglong lowest = (-platform::Money::ceiling()).raw();
    for (const QString &table : db.tables()) {
        QSqlQuery columns(db);
        ASSERT_TRUE(columns.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)));
        while (columns.next()) {
            if (columns.value(2).toString().compare(QLatin1String("BIGINT"), Qt::CaseInsensitive) != 0)
                continue;
            QSqlQuery update(db);
            update.prepare(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ?").arg(table, columns.value(1).toString()));
            update.addBindValue(lowest);
            ASSERT_TRUE(update.exec()) << table.toStdString();
        }
    }
}

// The window's Tab order: the controls Tab stops at, as its focus chain
// holds them, without the scrolling area a window may gain when shown.
QList<QWidget *> tabOrder(QWidget *window)
{
    QList<QWidget *> order;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !qobject_cast<QScrollArea *>(w))
            order << w;
    return order;
}

QString namesOf(QWidget *window, const QList<QWidget *> &controls)
{
    QStringList names;
    for (QWidget *c : controls)
        names << where(window, c).section(QLatin1Char('/'), 1);
    return names.join(QLatin1Char(' '));
}

using testsupport::closeWindow;

void settle(QWidget *w)
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    if (w->layout())
        w->layout()->activate();
    QApplication::processEvents();
}

// What the check finds on each page of each tab control of the window but
// the page it shows, each page shown in turn; the shown pages are restored.
template <typename Check>
QStringList onEveryOtherTabPage(QWidget *w, const Check &check)
{
    QStringList found;
    for (QTabWidget *tabs : w->findChildren<QTabWidget *>()) {
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shown || !tabs->isVisibleTo(w))
                continue;
            tabs->setCurrentIndex(page);
            settle(w);
            found << check();
        }
        tabs->setCurrentIndex(shown);
    }
    return found;
}

class WindowLayout : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        useSampleHotel();
        testsupport::registerEverything();
        windows().setWorkArea(CommonWorkArea);
    }
};

TEST_F(WindowLayout, ASquashedFieldListOrCaptionIsNamed)
{
    QWidget window;
    window.setObjectName(QStringLiteral("planted"));
    auto *layout = new QVBoxLayout(&window);
    auto *low = new QLineEdit(&window);
    low->setObjectName(QStringLiteral("low"));
    low->setFixedHeight(12);
    auto *fine = new QLineEdit(&window);
    fine->setObjectName(QStringLiteral("fine"));
    auto *date = new QDateEdit(&window);
    date->setObjectName(QStringLiteral("date"));
    date->setFixedWidth(36);
    auto *caption = new QLabel(QStringLiteral("A caption far wider than its box"), &window);
    caption->setObjectName(QStringLiteral("caption"));
    caption->setFixedWidth(40);
    auto *list = new QTableWidget(3, 1, &window);
    list->setObjectName(QStringLiteral("list"));
    auto *hidden = new QLineEdit(&window);
    hidden->setFixedHeight(5);
    hidden->hide();
    for (QWidget *w : {static_cast<QWidget *>(low), static_cast<QWidget *>(fine), static_cast<QWidget *>(date),
                       static_cast<QWidget *>(caption), static_cast<QWidget *>(list)})
        layout->addWidget(w);
    list->setFixedHeight(30);
    window.show();
    settle(&window);
    const QStringList found = squashedControls(&window);
    ASSERT_EQ(found.size(), 4) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(found[0].startsWith(QLatin1String("planted/low: field lower"))) << found[0].toStdString();
    EXPECT_TRUE(found[1].startsWith(QLatin1String("planted/date: date box narrower"))) << found[1].toStdString();
    EXPECT_TRUE(found[2].startsWith(QLatin1String("planted/caption: caption"))) << found[2].toStdString();
    EXPECT_TRUE(found[3].startsWith(QLatin1String("planted/list: list"))) << found[3].toStdString();
}

TEST_F(WindowLayout, AControlOutOfReachOrCutIsNamed)
{
    QWidget window;
    window.setObjectName(QStringLiteral("planted"));
    auto *layout = new QVBoxLayout(&window);
    auto *tabs = new QTabWidget(&window);
    tabs->setObjectName(QStringLiteral("tabs"));
    for (const char *caption : {"Housekeeping", "Front Office", "Back Office", "Reports"})
        tabs->addTab(new QWidget, QString::fromLatin1(caption));
    tabs->setFixedWidth(120);
    auto *narrow = new QLineEdit(QStringLiteral("BIAYA OPERASIONAL KANTOR"), &window);
    narrow->setObjectName(QStringLiteral("narrow"));
    narrow->setReadOnly(true);
    narrow->setFixedWidth(60);
    auto *tail = new QLineEdit(&window);
    tail->setObjectName(QStringLiteral("tail"));
    tail->setFixedWidth(80);
    auto *whole = new QLineEdit(QStringLiteral("Kas"), &window);
    whole->setObjectName(QStringLiteral("whole"));
    whole->setReadOnly(true);
    for (QWidget *w : {static_cast<QWidget *>(tabs), static_cast<QWidget *>(narrow), static_cast<QWidget *>(tail),
                       static_cast<QWidget *>(whole)})
        layout->addWidget(w);
    // A button placed by hand beyond the window's right edge.
    auto *beyond = new QPushButton(QStringLiteral("Exit"), &window);
    beyond->setObjectName(QStringLiteral("beyond"));
    window.setFixedSize(300, 700);
    beyond->setGeometry(260, 10, 80, 24);
    window.move(0, 0);
    window.show();
    settle(&window);
    narrow->setCursorPosition(0);
    tail->setText(QStringLiteral("No Tanggal Keterangan Jumlah Saldo User Jam"));

    const QStringList found = unreachableControls(&window, CommonWorkArea);
    const QStringList expected = {
        QStringLiteral("planted: window "),
        QStringLiteral("planted/tabs: tabs"),
        QStringLiteral("planted/narrow: read-only box \"BIAYA OPERASIONAL KANTOR\" cut"),
        QStringLiteral("planted/tail: box shows the end of \"No Tanggal"),
        QStringLiteral("planted/beyond: button cut off"),
    };
    expectOneFindingEach(found, expected);
}

TEST_F(WindowLayout, AnAmountCutOrShownFromItsEndIsNamed)
{
    QWidget window;
    window.setObjectName(QStringLiteral("planted"));
    auto *layout = new QVBoxLayout(&window);
    const auto readOnlyBox = [&](const char *name, int width) {
        auto *box = new QLineEdit(QStringLiteral("0.00"), &window);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        if (width > 0)
            box->setFixedWidth(width);
        layout->addWidget(box);
        return box;
    };
    readOnlyBox("narrow", 60);
    // Wide enough for one amount, not for the total it holds.
    QLineEdit *total = readOnlyBox("total", 150);
    total->setProperty("holdsTotal", true);
    platform::holdWidestTotal(readOnlyBox("widened", 60));
    readOnlyBox("wide", 400);
    auto *name = new QLineEdit(QStringLiteral("Kas"), &window);
    name->setReadOnly(true);
    name->setFixedWidth(20);
    layout->addWidget(name);
    auto *list = new QTableWidget(1, 2, &window);
    list->setObjectName(QStringLiteral("list"));
    list->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Balance")});
    list->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Ani")));
    list->setItem(0, 1, new QTableWidgetItem(widestAmountText()));
    list->setColumnWidth(1, 60);
    layout->addWidget(list);
    window.show();
    settle(&window);

    // None of these boxes keeps to its start: only a window's boxes do.
    const QStringList found = cutAmounts(&window);
    const QStringList expected = {
        QStringLiteral("planted/narrow: read-only box cuts \"-999,999,999,999.00\""),
        QStringLiteral("planted/narrow: box shows the end"),
        QStringLiteral("planted/total: read-only box cuts \"-922,337,203,685,477.58\""),
        QStringLiteral("planted/total: box shows the end"),
        QStringLiteral("planted/list: column \"Balance\" cuts \"-999,999,999,999.00\""),
    };
    expectOneFindingEach(found, expected);
}

TEST_F(WindowLayout, EveryWindowShowsTheHotelsLargestAmountsWholeFromTheirStart)
{
    fillWithLargestAmounts(db());
    QStringList names = windows().names();
    names.sort(Qt::CaseInsensitive);
    QStringList faults;
    for (const QString &name : names) {
        QWidget *w = windows().show(name);
        ASSERT_TRUE(w) << name.toStdString();
        settle(w);
        faults << cutAmounts(w);
        faults << onEveryOtherTabPage(w, [w] { return cutAmounts(w); });
        closeWindow(name);
    }
    messages.forgetUnusedAnswers();
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowLayout, EveryWindowShowsEachControlWholeAtItsOwnSizeAndShrunk)
{
    // In a fixed order: the main window, while open, takes in the windows
    // that live in its area.
    QStringList names = windows().names();
    names.sort(Qt::CaseInsensitive);
    ASSERT_GE(names.size(), 15);
    QStringList faults;
    for (const QString &name : names) {
        // Shown, the window keeps the Tab order it was built with, also
        // when its controls move into a scrolling area to fit the screen.
        QWidget *built = windows().get(name);
        ASSERT_TRUE(built) << name.toStdString();
        const QList<QWidget *> order = tabOrder(built);
        QWidget *w = windows().show(name);
        ASSERT_TRUE(w) << name.toStdString();
        settle(w);
        // Compared over the controls Tab stops at both before and after (a
        // window may take an option out of the order as it shows).
        QList<QWidget *> before = order;
        QList<QWidget *> after = tabOrder(w);
        before.removeIf([&](QWidget *c) { return !after.contains(c); });
        after.removeIf([&](QWidget *c) { return !order.contains(c); });
        if (after != before)
            faults << QStringLiteral("%1: Tab order %2 became %3").arg(name, namesOf(w, before), namesOf(w, after));
        // The desktop gives a maximised window its work area.
        if (w->isMaximized()) {
            w->setWindowState(Qt::WindowNoState);
            w->setGeometry(CommonWorkArea.marginsRemoved(DesktopFrame));
            settle(w);
        }
        faults << squashedControls(w) << unreachableControls(w, CommonWorkArea);
        // The controls of every page of a tab control, each shown in turn.
        faults << onEveryOtherTabPage(w, [w] {
            return squashedControls(w) + unreachableControls(w, CommonWorkArea);
        });
        w->resize(1, 1);
        settle(w);
        for (const QString &f : squashedControls(w))
            faults << QStringLiteral("shrunk ") + f;
        closeWindow(name);
    }
    messages.forgetUnusedAnswers();
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The amount in words of the largest amount a clerk enters shows inside
// the Guest Folio and the Dummy Folio, wrapped onto more lines: each keeps
// its size and its place inside the work area, with Add in view.
TEST_F(WindowLayout, TheAmountInWordsStaysInsideTheFolioWindows)
{
    const QString folio = QStringLiteral("TG0324MW0001");
    testsupport::insertStay(db(), {.nokamar = QStringLiteral("101"), .notamu = QStringLiteral("CI0324MW0001"),
                                   .nama = QStringLiteral("MUHAMMAD WIJAYA KUSUMA"), .status = "CI",
                                   .tanggal_CI = "2024-03-14", .Tanggal_CO = "2024-03-15", .notagihan = folio,
                                   .pax = 2});
    struct Folio {
        QString name;
        std::function<QWidget *()> show;
    };
    const Folio folios[] = {
        {QStringLiteral("tagihan"),
         [&] { return windows().show(QStringLiteral("tagihan"), handoffs::guestFolio(folio)); }},
        {QStringLiteral("tagihannonstay"), [] { return windows().show(QStringLiteral("tagihannonstay")); }},
    };
    for (const Folio &f : folios) {
        SCOPED_TRACE(f.name.toStdString());
        QWidget *w = f.show();
        ASSERT_TRUE(w);
        settle(w);
        const QSize size = w->size();
        auto *amount = w->findChild<QLineEdit *>(QStringLiteral("Text4"));
        auto *add = w->findChild<QPushButton *>(QStringLiteral("Command1"));
        auto *words = w->findChild<QLabel *>(QStringLiteral("Label16"));
        ASSERT_TRUE(amount && add && words);
        amount->setText(QStringLiteral("999999999999"));
        QTest::keyClick(amount, Qt::Key_Return);
        settle(w);
        ASSERT_TRUE(words->isVisible());
        EXPECT_TRUE(words->text().endsWith(QStringLiteral("RUPIAH"))) << words->text().toStdString();
        EXPECT_EQ(w->size(), size);
        EXPECT_EQ(unreachableControls(w, CommonWorkArea), QStringList());
        EXPECT_EQ(shownPart(add), add->rect());
        // The words, whole on the lines the label shows.
        const QRect needs = words->fontMetrics().boundingRect(words->contentsRect(), Qt::TextWordWrap, words->text());
        EXPECT_LE(needs.height(), words->contentsRect().height()) << words->text().toStdString();
        EXPECT_EQ(shownPart(words), words->rect());
        closeWindow(f.name);
    }
    messages.forgetUnusedAnswers();
}

// A list whose columns nearly fill its window still shows its last heading
// whole once enough rows bring a scroll bar beside them.
TEST_F(WindowLayout, TheLastHeadingOfAWideListShowsBesideAScrollBar)
{
    const struct {
        const char *window;
        const char *heading;
    } cases[] = {{"daftartravel", "Name"}, {"pospendapatan", "Payment"}, {"tagihannonstay", "Jam"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        // The revenue accounts are listed for the publish rates.
        QWidget *w = qstrcmp(c.window, "pospendapatan") == 0
                         ? windows().show(QString::fromLatin1(c.window), handoffs::pospendapatanSetup{.publishRates = true})
                         : windows().show(QString::fromLatin1(c.window));
        ASSERT_TRUE(w);
        settle(w);
        auto *grid = w->findChild<QTableView *>(QStringLiteral("FlexGrid"));
        ASSERT_TRUE(grid);
        const QHeaderView *header = grid->horizontalHeader();
        int column = 0;
        while (column < header->count() &&
               grid->model()->headerData(column, Qt::Horizontal).toString() != QLatin1String(c.heading))
            ++column;
        ASSERT_LT(column, header->count());
        const int bar = grid->verticalScrollBar()->isVisible()
                            ? 0
                            : grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
        EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column),
                  header->viewport()->width() - bar);
        windows().close(QString::fromLatin1(c.window));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    messages.forgetUnusedAnswers();
}

} // namespace
