#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"
#include "setup/siteplan.h"

#include <QList>
#include <QListWidget>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace setup {

// The plan of the site plan: one item per room, each at a place of its own
// (in pixels from the top-left corner of the plan's contents), over the
// floor-plan picture. Items are placed by the view itself until placeItem()
// puts them somewhere; while movable, the mouse drags an item to a new place.
class PlanView : public QListWidget {
public:
    explicit PlanView(QWidget *parent = nullptr);

    void setMovable(bool movable) { m_movable = movable; }
    bool movable() const { return m_movable; }

    // The item's top-left corner in the plan's contents.
    QPoint placeOf(int row) const;
    void placeItem(int row, const QPoint &topLeft);

    // The floor plan under the items; a null picture shows none.
    void setPlanPicture(const QPixmap &picture);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint contentsOffset() const;

    bool m_movable = false;
    int m_dragRow = -1;
    QPoint m_grab; // where in the dragged item the mouse holds it
    QPixmap m_picture;
};

// "Site Plan": the rooms of one location over its floor plan, coloured by
// their housekeeping status, with the clicked room's description and type
// picture. Opened from the main menu's "Mapping Room" (rooms movable, their
// places stored with "Simpan"), the status board ("Simpan" disabled), the
// guest list and the room picker (handoffs::DenahSetup).
class Denah : public QWidget, public platform::Form {
public:
    static const QString Name;

    explicit Denah(QWidget *parent = nullptr);

    void load() override;
    // Reloads the plan for the location code Combo1 shows; moves not stored
    // are dropped.
    void isi_data() override;

    QLabel *Label1;         // heading: "Room Info", then the location's name
    QComboBox *Combo1;      // location codes the rooms carry
    PlanView *ListView1;    // the plan
    QPlainTextEdit *Text1;  // description of the clicked room
    QLabel *Image1;         // picture of the clicked room's type
    QPushButton *Command1;  // Simpan

protected:
    void showEvent(QShowEvent *event) override;

private:
    void chooseLocation();
    void describe(int row);
    void storePlaces();

    QList<PlanRoom> m_rooms; // the plan's rooms as read, one per item
    bool m_shownOnce = false;
};

} // namespace setup
