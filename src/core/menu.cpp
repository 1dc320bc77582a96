#include "core/menu.h"

#include "core/loginstate.h"
#include "handoffs/adeposit.h"
#include "handoffs/statistik.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>

namespace core {

namespace {

struct TileInfo {
    int number;         // PictureN
    const char *label;  // on the picture
    int row, column;    // 1-based
    int overlay;        // Picture11 .. Picture20
    const char *window; // what a click shows
    QRgb ground;
};

// In the order the tiles stand.
constexpr TileInfo Tiles[] = {
    {1, "Booking", 1, 1, 11, "daftarReservasi", 0xff2e86c1},
    {2, "Guest In House", 1, 2, 12, "datatamu", 0xff28b463},
    {4, "Housekeeping", 1, 3, 13, "DaftarKamar", 0xffd68910},
    {3, "Cashier", 1, 4, 14, "DaftarTamu", 0xffc0392b},
    {5, "Petty Cash", 1, 5, 15, "transkas", 0xff8e44ad},
    {6, "Report", 2, 1, 16, "Laporan", 0xff17a589},
    {7, "EOD", 2, 2, 17, "tutuphari", 0xff34495e},
    {8, "Export", 2, 3, 18, "export", 0xffca6f1e},
    {9, "Statistic", 2, 4, 19, "statistik", 0xff2874a6},
    {10, "Deposit", 2, 5, 20, "aDeposit", 0xffa93226},
};

const TileInfo &infoOf(int number)
{
    for (const TileInfo &t : Tiles)
        if (t.number == number || t.overlay == number)
            return t;
    return Tiles[0];
}

constexpr int Columns[] = {1680, 3240, 4800, 6360, 7920};
constexpr int Rows[] = {2040, 3600};
constexpr int TileTwips = 1455;

QPixmap tilePicture(const TileInfo &t, int side, bool locked)
{
    QPixmap pm(side, side);
    pm.fill(locked ? QColor(0x80, 0x80, 0x80) : QColor::fromRgb(t.ground));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 3));
    const int r = side / 5;
    p.drawEllipse(QPoint(side / 2, side * 2 / 5), r, r);
    p.setFont(platform::layoutFont(QStringLiteral("Arial"), 8.25, true));
    p.drawText(QRect(2, side * 2 / 3, side - 4, side / 3 - 2), Qt::AlignCenter | Qt::TextWordWrap,
               QString::fromLatin1(t.label));
    return pm;
}

} // namespace

DashboardTile::DashboardTile(QWidget *parent) : QLabel(parent)
{
    setMouseTracking(true);
    setLineWidth(1);
}

void DashboardTile::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    event->accept();
}

void DashboardTile::mouseMoveEvent(QMouseEvent *event)
{
    emit hovered();
    event->accept();
}

DashboardOverlay::DashboardOverlay(QWidget *parent) : QLabel(parent)
{
    setMouseTracking(true);
}

void DashboardOverlay::mousePressEvent(QMouseEvent *event)
{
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
    setMouseTracking(true);

    for (const TileInfo &t : Tiles) {
        const int side = t.number == 1 ? 1425 : TileTwips;
        auto *tile = new DashboardTile(this);
        tile->setObjectName(QStringLiteral("Picture%1").arg(t.number));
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
    platform::setGeometryTwips(P1, 1680, 1800, 7695, 135);
    P1->hide();

    connect(&LoginState::instance(), &LoginState::changed, this, &Menu::refresh);
}

QString Menu::tileWindow(int number)
{
    return QString::fromLatin1(infoOf(number).window);
}

int Menu::tileOverlay(int number)
{
    return infoOf(number).overlay;
}

void Menu::load()
{
    refresh();
}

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
    Text1->setText(state.Text1);
    for (DashboardOverlay *cover : m_overlays) {
        cover->setVisible(state.overlayShown(cover->objectName()));
        cover->raise();
    }
}

void Menu::tileClicked(int number)
{
    const TileInfo &t = infoOf(number);
    const LoginState &state = LoginState::instance();
    if (state.overlayShown(QStringLiteral("Picture%1").arg(t.overlay)))
        return;
    platform::WindowRegistry &reg = platform::windows();
    const QString window = QString::fromLatin1(t.window);
    if (!reg.isRegistered(window))
        return;
    if (number == 9 && !state.chkRoomS())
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
    for (int y = 0; y < height(); y += 6)
        p.drawLine(0, y, width(), y + 3);
}

} // namespace core
