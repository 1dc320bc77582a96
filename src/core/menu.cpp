/*
 * Builds the dashboard from one table of ten tiles: each entry gives a tile with a drawn picture
 * and a grey copy of it as a cover in the same cell. A change in LoginState runs refresh(), which
 * shows or hides the covers. A mouse click or a key on a tile becomes clicked() and ends in
 * tileClicked(), which asks LoginState again before it opens the window through the registry.
 * Moves over a tile frame it, and moves over the bare background take the frames off.
 */
#include "core/menu.h"

#include "core/loginstate.h"
#include "handoffs/adeposit.h"
#include "handoffs/statistik.h"
#include "handoffs/windows.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>

#include <algorithm>

namespace core {

namespace {

namespace w = handoffs::windows;

// One tile with its cover. The two numbers do not run in step: the third tile is Picture4 under
// Picture13, the fourth Picture3 under Picture14, so the pairing must be read from here, not
// computed.
struct TileInfo {
    int number;            // PictureN
    const char *label;     // on the picture
    int row, column;       // 1-based
    int overlay;           // Picture11 .. Picture20
    // The address is enough for a constexpr table; the string itself is read at the click, in
    // tileClicked().
    const QString *window; // what a click shows
    QRgb ground;
};

// In the order the tiles stand.
constexpr TileInfo Tiles[] = {
    {1, "Booking", 1, 1, 11, &w::daftarReservasi, 0xff2e86c1},
    {2, "Guest In House", 1, 2, 12, &w::datatamu, 0xff28b463},
    {4, "Housekeeping", 1, 3, 13, &w::DaftarKamar, 0xffd68910},
    {3, "Cashier", 1, 4, 14, &w::DaftarTamu, 0xffc0392b},
    {5, "Petty Cash", 1, 5, 15, &w::transkas, 0xff8e44ad},
    {6, "Report", 2, 1, 16, &w::Laporan, 0xff17a589},
    {7, "EOD", 2, 2, 17, &w::tutuphari, 0xff34495e},
    {8, "Export", 2, 3, 18, &w::exportWindow, 0xffca6f1e},
    {9, "Statistic", 2, 4, 19, &w::statistik, 0xff2874a6},
    {10, "Deposit", 2, 5, 20, &w::aDeposit, 0xffa93226},
};

// Finds a tile by its own number or by its cover's; the ranges 1..10 and 11..20 do not overlap, so
// 13 can only mean the cover of Picture4.
const TileInfo &infoOf(int number)
{
    for (const TileInfo &t : Tiles)
        if (t.number == number || t.overlay == number)
            return t;
    // A number outside 1..20 falls back to the Booking tile, so the reference is valid for any
    // input.
    return Tiles[0];
}

// Left and top edges in twips. The step of 1560 less a tile of 1455 leaves a gap of 105, where
// mouse moves reach Menu and clear the frames.
constexpr int Columns[] = {1680, 3240, 4800, 6360, 7920};
constexpr int Rows[] = {2040, 3600};
constexpr int TileTwips = 1455;

// The white picture of what a tile opens, drawn in a square of side s at
// the painter's origin.
void drawTilePicture(QPainter &p, int number, double s)
{
    // The pen grows with the picture but stays at least 2 wide: s = 56 gives 4, and anything below
    // 28 gives 2.
    p.setPen(QPen(Qt::white, std::max(2.0, s / 14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Both helpers take fractions of the side, so every picture scales with s.
    const auto at = [s](double x, double y) { return QPointF(x * s, y * s); };
    const auto box = [s](double x, double y, double w, double h) { return QRectF(x * s, y * s, w * s, h * s); };
    switch (number) {
    case 1: // booking: a calendar
        p.drawRoundedRect(box(0.15, 0.2, 0.7, 0.65), s / 20, s / 20);
        p.drawLine(at(0.15, 0.38), at(0.85, 0.38));
        p.drawLine(at(0.32, 0.12), at(0.32, 0.27));
        p.drawLine(at(0.68, 0.12), at(0.68, 0.27));
        p.setBrush(Qt::white);
        for (double y : {0.5, 0.68})
            for (double x : {0.3, 0.5, 0.7})
                p.drawEllipse(at(x, y), s / 28, s / 28);
        break;
    case 2: // guests in house: a person
        p.drawEllipse(at(0.5, 0.32), s * 0.15, s * 0.15);
        // Angles count in sixteenths of a degree: 180 * 16 draws the upper half of the ellipse,
        // the shoulders.
        p.drawArc(box(0.2, 0.55, 0.6, 0.6), 0, 180 * 16);
        break;
    case 3: // cashier: a banknote
        p.drawRoundedRect(box(0.1, 0.28, 0.8, 0.45), s / 20, s / 20);
        p.drawEllipse(at(0.5, 0.505), s * 0.11, s * 0.11);
        p.drawLine(at(0.2, 0.38), at(0.27, 0.38));
        p.drawLine(at(0.73, 0.63), at(0.8, 0.63));
        break;
    case 4: // housekeeping: a bed
        p.drawLine(at(0.12, 0.25), at(0.12, 0.8));
        p.drawLine(at(0.12, 0.62), at(0.88, 0.62));
        p.drawLine(at(0.88, 0.45), at(0.88, 0.8));
        p.drawRoundedRect(box(0.2, 0.45, 0.18, 0.1), s / 30, s / 30);
        p.drawLine(at(0.42, 0.5), at(0.88, 0.5));
        break;
    case 5: // petty cash: a stack of coins
        // Drawn from the bottom up; the two lines below join the outer ends of the lowest and
        // highest ellipses.
        for (double y : {0.66, 0.5, 0.34})
            p.drawEllipse(box(0.22, y - 0.08, 0.56, 0.16));
        p.drawLine(at(0.22, 0.34), at(0.22, 0.66));
        p.drawLine(at(0.78, 0.34), at(0.78, 0.66));
        break;
    case 6: // report: a page with lines
        p.drawRect(box(0.24, 0.12, 0.52, 0.74));
        for (double y : {0.3, 0.44, 0.58, 0.72})
            p.drawLine(at(0.34, y), at(y < 0.7 ? 0.66 : 0.52, y));
        break;
    // The braces are needed: without them the later labels would jump over the initialised paths,
    // which does not compile.
    case 7: { // end of day: the moon
        QPainterPath moon;
        moon.addEllipse(box(0.2, 0.15, 0.6, 0.6));
        QPainterPath bite;
        bite.addEllipse(box(0.38, 0.08, 0.55, 0.55));
        p.setBrush(Qt::white);
        p.drawPath(moon.subtracted(bite));
        break;
    }
    case 8: // export: an arrow out of a tray
        p.drawPolyline(QPolygonF({at(0.2, 0.5), at(0.2, 0.82), at(0.8, 0.82), at(0.8, 0.5)}));
        p.drawLine(at(0.5, 0.68), at(0.5, 0.14));
        p.drawPolyline(QPolygonF({at(0.33, 0.3), at(0.5, 0.14), at(0.67, 0.3)}));
        break;
    case 9: // statistics: a bar chart
        p.drawLine(at(0.14, 0.85), at(0.86, 0.85));
        p.setBrush(Qt::white);
        p.drawRect(box(0.22, 0.55, 0.12, 0.25));
        p.drawRect(box(0.44, 0.35, 0.12, 0.45));
        p.drawRect(box(0.66, 0.18, 0.12, 0.62));
        break;
    // Picture10 comes here, as would any number without a case of its own.
    default: // deposit: a safe
        p.drawRoundedRect(box(0.15, 0.15, 0.7, 0.65), s / 20, s / 20);
        p.drawEllipse(at(0.5, 0.475), s * 0.15, s * 0.15);
        p.drawLine(at(0.5, 0.475), at(0.6, 0.4));
        p.drawLine(at(0.25, 0.8), at(0.25, 0.88));
        p.drawLine(at(0.75, 0.8), at(0.75, 0.88));
        break;
    }
    p.setBrush(Qt::NoBrush);
}

// Paints a whole tile face, picture and label, on a square of side pixels; a locked one differs
// only in its grey ground.
QPixmap tilePicture(const TileInfo &t, int side, bool locked)
{
    QPixmap pm(side, side);
    // The ground is filled before the painter opens, as Qt does not fill a pixmap that is being
    // painted on.
    pm.fill(locked ? QColor(0x80, 0x80, 0x80) : QColor::fromRgb(t.ground));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The picture above, the label below it.
    const double area = side * 0.6;
    // The shift holds for the picture alone; without the restore the label below would move with
    // it.
    p.save();
    p.translate((side - area) / 2, side * 0.06);
    drawTilePicture(p, t.number, area);
    p.restore();
    p.setPen(Qt::white);
    p.setFont(platform::layoutFont(QStringLiteral("Arial"), 8.25, true));
    // With side 100 the picture spans 6 to 66 and the label box starts at 66 and is 31 high, so
    // they do not overlap.
    p.drawText(QRect(2, side * 2 / 3, side - 4, side / 3 - 2), Qt::AlignCenter | Qt::TextWordWrap,
               QString::fromLatin1(t.label));
    return pm;
}

} // namespace

DashboardTile::DashboardTile(QWidget *parent) : QLabel(parent)
{
    // Without tracking, moves would arrive only while a button is down, and hovering would not
    // frame the tile.
    setMouseTracking(true);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
}

void DashboardTile::mousePressEvent(QMouseEvent *event)
{
    // Another button pressed while the left one is held clears the flag, so that click is
    // cancelled too.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void DashboardTile::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a press and a release on the tile: moving off it cancels.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the signal goes out, so the tile is already at rest when the slot opens a
    // window.
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

// A cover stops the mouse but not the keyboard, so a locked tile can still emit clicked() from
// here; Menu::tileClicked() turns it away.
void DashboardTile::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        emit clicked();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void DashboardTile::focusInEvent(QFocusEvent *event)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    QLabel::focusInEvent(event);
}

void DashboardTile::focusOutEvent(QFocusEvent *event)
{
    setFrameStyle(QFrame::NoFrame);
    QLabel::focusOutEvent(event);
}

void DashboardTile::mouseMoveEvent(QMouseEvent *event)
{
    // Accepting the move keeps it from going on to Menu, whose handler would take the frame off
    // again.
    emit hovered();
    event->accept();
}

DashboardOverlay::DashboardOverlay(QWidget *parent) : QLabel(parent)
{
    setMouseTracking(true);
}

void DashboardOverlay::mousePressEvent(QMouseEvent *event)
{
    // The tile is a sibling, not the parent, so lying above it is what keeps the press away;
    // accepting also stops it from passing up to Menu.
    event->accept();
}

void DashboardOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void DashboardOverlay::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

const QString Menu::Name = QStringLiteral("Menu");

Menu::Menu(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QString());
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Lets mouseMoveEvent() see moves with no button down, which clear the frames.
    setMouseTracking(true);

    for (const TileInfo &t : Tiles) {
        // Picture1 is 30 twips smaller than the others; its cover has the full size and still
        // hides it whole.
        const int side = t.number == 1 ? 1425 : TileTwips;
        auto *tile = new DashboardTile(this);
        tile->setObjectName(QStringLiteral("Picture%1").arg(t.number));
        tile->setAccessibleName(QString::fromLatin1(t.label));
        platform::setGeometryTwips(tile, Columns[t.column - 1], Rows[t.row - 1], side, side);
        tile->setPixmap(tilePicture(t, platform::twipsToPixels(side), false));
        const int number = t.number;
        connect(tile, &DashboardTile::clicked, this, [this, number] { tileClicked(number); });
        connect(tile, &DashboardTile::hovered, this, [tile] { tile->setFrameStyle(QFrame::Box | QFrame::Plain); });
        m_tiles[t.number - 1] = tile;

        auto *cover = new DashboardOverlay(this);
        cover->setObjectName(QStringLiteral("Picture%1").arg(t.overlay));
        platform::setGeometryTwips(cover, Columns[t.column - 1], Rows[t.row - 1], TileTwips, TileTwips);
        cover->setPixmap(tilePicture(t, platform::twipsToPixels(TileTwips), true));
        cover->hide();
        cover->raise();
        // The table holds each of 11..20 once, as it does 1..10, so both arrays end up without
        // null entries.
        m_overlays[t.overlay - 11] = cover;
    }

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    platform::setGeometryTwips(Text1, 1680, 20000, 1455, 285);
    Text1->hide();

    P1 = new QProgressBar(this);
    P1->setObjectName(QStringLiteral("P1"));
    P1->setTextVisible(false);
    // Spans the tiles exactly: 1680 + 7695 = 9375, the right edge of the last column (7920 +
    // 1455).
    platform::setGeometryTwips(P1, 1680, 1800, 7695, 135);
    P1->hide();

    connect(&LoginState::instance(), &LoginState::changed, this, &Menu::refresh);
}

void Menu::load()
{
    refresh();
}

// Checks the range before calling tile() or overlay(), whose at() throws on a bad index; other
// numbers give null.
QLabel *Menu::picture(int number) const
{
    if (number >= 1 && number <= 10)
        return tile(number);
    if (number >= 11 && number <= 20)
        return overlay(number);
    return nullptr;
}

void Menu::refresh()
{
    const LoginState &state = LoginState::instance();
    Text1->setText(state.userId());
    for (DashboardOverlay *cover : m_overlays) {
        // The object name, such as "Picture13", is the key LoginState decides by, so renaming a
        // cover breaks its lock.
        cover->setVisible(state.overlayShown(cover->objectName()));
        cover->raise();
    }
}

void Menu::tileClicked(int number)
{
    const TileInfo &t = infoOf(number);
    const LoginState &state = LoginState::instance();
    // Asked afresh at each click rather than read from the cover's visibility, which also stops
    // calls that do not come from the mouse.
    if (state.overlayShown(QStringLiteral("Picture%1").arg(t.overlay)))
        return;
    platform::WindowRegistry &reg = platform::windows();
    const QString window = *t.window;
    if (!reg.isRegistered(window))
        return;
    // Statistic gets its setup only when the user lacks the room statistics right; with the right
    // it opens plainly, through the last branch.
    if (number == 9 && !state.mayViewRoomStatistics())
        reg.show(window, handoffs::statistikSetup{true});
    else if (number == 10)
        // Add is enabled from here only for a user who may add deposits.
        reg.show(window, handoffs::aDepositSetup{false, state.mayTakeDeposits(), true});
    else
        reg.show(window);
}

void Menu::clearBorders()
{
    for (DashboardTile *tile : m_tiles)
        tile->setFrameStyle(QFrame::NoFrame);
}

// Tiles and covers accept their own moves, so this runs for the background around them.
void Menu::mouseMoveEvent(QMouseEvent *event)
{
    clearBorders();
    QWidget::mouseMoveEvent(event);
}

void Menu::paintEvent(QPaintEvent *)
{
    // The lilac background texture.
    QPainter p(this);
    p.fillRect(rect(), QColor(0xd8, 0xc8, 0xe8));
    p.setPen(QColor(0xcc, 0xb8, 0xe0));
    // Lines start 6 pixels apart and each drops 3 across the full width, so they slant less as the
    // window widens.
    for (int y = 0; y < height(); y += 6)
        p.drawLine(0, y, width(), y + 3);
}

} // namespace core
