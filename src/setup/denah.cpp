/*
 * Draws the rooms of one location as items over its floor plan, and shows a description and
 * picture of the room clicked. Choosing a location sets the heading and the plan picture, then
 * isi_data() reads the rooms and places their items. PlanView works in contents coordinates, so
 * scrolling does not change an item's place. Item row n always stands for m_rooms[n], and clicks
 * and saving both rely on that. Moved items reach the database only through storePlaces().
 */
#include "setup/denah.h"

#include "core/connection.h"
#include "handoffs/denah.h"
#include "platform/colors.h"
#include "platform/failure.h"
#include "platform/legend.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "platform/wholenumber.h"
#include "platform/controls.h"
#include "setup/locations.h"
#include "setup/rooms.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace setup {

using platform::label;
using platform::named;
using platform::showPicture;

const QString Denah::Name = QStringLiteral("Denah");

namespace {

// Item text by housekeeping status; other statuses keep the plan's own.
constexpr std::uint32_t OccupiedText = 0xFF; // red
constexpr std::uint32_t OutOfOrderText = 0xFF00; // green

// Gives a null pixmap for an empty path, "-", a missing or unreadable file, or one that is no
// picture. PlanView then draws no plan.
QPixmap readablePicture(const QString &path)
{
    QPixmap picture;
    if (path.isEmpty() || path == QLatin1String("-"))
        return picture;
    const QFileInfo info(path);
    if (info.isFile() && info.isReadable())
        picture.load(path);
    return picture;
}

} // namespace

PlanView::PlanView(QWidget *parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Free); // items keep the places given them
    setResizeMode(QListView::Fixed); // a resize never lays the items out again
    setDragEnabled(false);           // the mouse moves items itself (mouse events below)
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSpacing(platform::twipsToPixels(150));
    setUniformItemSizes(true);
}

// How far the plan is scrolled. Added to a viewport position it gives the contents position:
// scrolled down by 200, a mouse at (50, 30) is over (50, 230) of the plan.
QPoint PlanView::contentsOffset() const
{
    return QPoint(horizontalOffset(), verticalOffset());
}

QPoint PlanView::placeOf(int row) const
{
    const QModelIndex index = model()->index(row, 0);
    // rectForIndex() already answers in contents coordinates. A row that does not exist gives (0,
    // 0), the same as an item in the corner.
    return index.isValid() ? rectForIndex(index).topLeft() : QPoint();
}

void PlanView::placeItem(int row, const QPoint &topLeft)
{
    const QModelIndex index = model()->index(row, 0);
    // Negative coordinates are raised to 0, so an item cannot go past the top or left edge: (-5,
    // 40) becomes (0, 40). There is no limit to the right or below.
    if (index.isValid())
        setPositionForIndex(QPoint(std::max(0, topLeft.x()), std::max(0, topLeft.y())), index);
}

void PlanView::setPlanPicture(const QPixmap &picture)
{
    m_picture = picture;
    // The picture is painted on the viewport, so that is the widget to refresh.
    viewport()->update();
}

void PlanView::mousePressEvent(QMouseEvent *event)
{
    // The base handles the press first, so selection and itemClicked keep working while items are
    // movable.
    QListWidget::mousePressEvent(event);
    m_dragRow = -1;
    if (!m_movable || event->button() != Qt::LeftButton)
        return;
    // indexAt() wants a viewport position, whereas m_grab below is measured in contents
    // coordinates.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    m_dragRow = index.row();
    // With the item at (100, 80) and the press at (110, 95) of the contents, m_grab is (10, 15).
    // Moving to (210, 195) then puts the item at (200, 180), still held at the same point.
    m_grab = event->position().toPoint() + contentsOffset() - rectForIndex(index).topLeft();
}

void PlanView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragRow >= 0 && (event->buttons() & Qt::LeftButton)) {
        placeItem(m_dragRow, event->position().toPoint() + contentsOffset() - m_grab);
        // The base does not see moves during a drag, so it cannot change the selection meanwhile.
        return;
    }
    QListWidget::mouseMoveEvent(event);
}

void PlanView::mouseReleaseEvent(QMouseEvent *event)
{
    // The item stays where the last move put it; nothing is stored here.
    m_dragRow = -1;
    QListWidget::mouseReleaseEvent(event);
}

void PlanView::paintEvent(QPaintEvent *event)
{
    // The picture comes before the base's painting, or it would cover the items. The block also
    // ends this painter before the base opens its own, as Qt allows one active painter on a
    // device.
    if (!m_picture.isNull()) {
        // The floor plan lies under the items and scrolls with them.
        QPainter painter(viewport());
        painter.drawPixmap(-contentsOffset(), m_picture);
    }
    QListWidget::paintEvent(event);
}

Denah::Denah(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Site Plan"));

    Label1 = titleBand(this, "Label1", QStringLiteral("Room Info"));
    Combo1 = named(new QComboBox(this), "Combo1");
    ListView1 = named(new PlanView(this), "ListView1");
    Text1 = named(new QPlainTextEdit(this), "Text1");
    Text1->setReadOnly(true);
    Text1->setAccessibleName(QStringLiteral("Room Info")); // under the window's title band, not beside a caption
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Image1 = named(new QLabel(this), "Image1");
    Image1->setScaledContents(true);
    Image1->setFixedSize(platform::twipsSize(3600, 2700));
    Image1->setFrameShape(QFrame::Box);
    Command1 = button(this, "Command1", QStringLiteral("Simpan"));

    auto *side = new QVBoxLayout;
    side->addWidget(label(this, QStringLiteral("Location")));
    side->addWidget(Combo1);
    // The legend has its own colours, apart from the text colours of the items: Occupied is
    // 0x8080FF here and 0xFF there. Changing one does not change the other.
    for (auto [bgr, caption] : {std::pair{std::uint32_t(0x8080FF), "Occupied"},
                                std::pair{std::uint32_t(0x404040), "Vacant"}, std::pair{std::uint32_t(0xC000), "OOO"}}) {
        auto *entry = new QHBoxLayout;
        platform::addLegend(entry, this, platform::bgrColor(bgr), QString::fromLatin1(caption));
        side->addLayout(entry);
    }
    side->addWidget(Text1, 1);
    side->addWidget(Image1);
    side->addWidget(Command1);
    auto *body = new QHBoxLayout;
    body->addWidget(ListView1, 1);
    body->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(body, 1);
    resize(platform::twipsSize(15360, 10800));

    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { chooseLocation(); });
    connect(ListView1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { describe(ListView1->row(item)); });
    connect(Command1, &QPushButton::clicked, this, [this] { storePlaces(); });

    // Each flag acts in one direction only, and showing the button is separate from disabling it,
    // so a caller can ask for a visible but disabled "Simpan".
    onHandoff<handoffs::DenahSetup>([this](const handoffs::DenahSetup &setup) {
        if (setup.showSave)
            Command1->setVisible(true);
        if (setup.manualDrag)
            ListView1->setMovable(true);
        if (setup.disableSave)
            Command1->setEnabled(false);
    });
}

void Denah::load()
{
    QStringList codes;
    if (!platform::guarded(this, [&] { codes = roomLocationsInUse(core::hotelDb()); }))
        return;
    {
        // Clearing and refilling the box would fire currentIndexChanged and read the database
        // along the way. With signals blocked, the plan is loaded once, by the call below.
        const QSignalBlocker quiet(Combo1);
        Combo1->clear();
        Combo1->addItems(codes);
        Combo1->setCurrentIndex(codes.isEmpty() ? -1 : 0);
    }
    if (!codes.isEmpty())
        chooseLocation();
}

void Denah::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Opens maximised; placing the window for its first showing would undo
    // a state set before.
    if (!m_shownOnce) {
        m_shownOnce = true;
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void Denah::chooseLocation()
{
    const QString code = Combo1->currentText();
    std::optional<Location> location;
    // A failed read leaves the heading, picture and rooms as they were.
    if (!platform::guarded(this, [&] { location = findLocation(core::hotelDb(), code); }))
        return;
    // A code whose location row is gone still shows its rooms, under the
    // plain heading and without a floor plan.
    Label1->setText(location ? location->lokasi : QStringLiteral("Room Info"));
    // Paints the new heading at once, since the room query that follows would hold up an ordinary
    // update.
    Label1->repaint();
    ListView1->setPlanPicture(readablePicture(location ? location->file : QString()));
    isi_data();
}

void Denah::isi_data()
{
    QList<PlanRoom> rooms;
    // Reads into a local list, so that after a failure m_rooms still matches the items on show.
    if (!platform::guarded(this, [&] { rooms = planRooms(core::hotelDb(), Combo1->currentText()); }))
        return;
    m_rooms = rooms;
    ListView1->clear();
    for (const PlanRoom &room : m_rooms) {
        auto *item = new QListWidgetItem(room.nomor);
        if (room.status == QLatin1String("OC") || room.status == QLatin1String("OD"))
            item->setForeground(platform::bgrColor(OccupiedText));
        else if (room.status == QLatin1String("OOO"))
            item->setForeground(platform::bgrColor(OutOfOrderText));
        ListView1->addItem(item);
    }
    // Every item stands where the plan put it, then a stored coordinate
    // moves it there. A stored coordinate past a whole number's range
    // (1e300, NaN) moves nothing.
    const auto twips = [](const std::optional<double> &stored) {
        return stored ? platform::roundedInt(*stored) : std::nullopt;
    };
    for (int row = 0; row < m_rooms.size(); ++row) {
        const std::optional<int> left = twips(m_rooms.at(row).left);
        const std::optional<int> top = twips(m_rooms.at(row).top);
        if (!left && !top)
            continue;
        // Starts from the item's present place, so a room with only one stored coordinate keeps
        // the other. At 15 twips to the pixel, a left of 1500 alone moves the item to x = 100 and
        // leaves y.
        QPoint at = ListView1->placeOf(row);
        if (left)
            at.setX(platform::twipsToPixels(*left));
        if (top)
            at.setY(platform::twipsToPixels(*top));
        ListView1->placeItem(row, at);
    }
}

void Denah::describe(int row)
{
    if (row < 0 || row >= m_rooms.size())
        return;
    RoomDescription description;
    // A failure leaves nothing of the room clicked before.
    platform::guarded(this, [&] { description = describeRoom(core::hotelDb(), m_rooms.at(row)); });
    Text1->setPlainText(description.text);
    showPicture(Image1, description.picture);
}

void Denah::storePlaces()
{
    QList<RoomPlace> places;
    // Collects the place of every room, moved or not; the second bound keeps the rows within the
    // items that exist.
    for (int row = 0; row < m_rooms.size() && row < ListView1->count(); ++row) {
        const QPoint at = ListView1->placeOf(row);
        places << RoomPlace{m_rooms.at(row).nomor, double(platform::pixelsToTwips(at.x())),
                            double(platform::pixelsToTwips(at.y()))};
    }
    // The setup:: prefix is needed, because the member of the same name hides the free function.
    if (!platform::guarded(this, [&] { setup::storePlaces(core::hotelDb(), m_rooms, places); }))
        return;
    platform::notice(QStringLiteral(" koordinat baru letak kamar sudah di simpan..."), QString(), this);
}

} // namespace setup
