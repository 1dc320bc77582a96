#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QLabel>
#include <QWidget>

#include <array>

namespace core {

// One picture tile of the dashboard. It is clicked by a press and a
// release on it, or from the keyboard (Tab reaches it; Enter or Space),
// and reports mouse moves. Its accessible name is its label.
class DashboardTile : public QLabel {
    Q_OBJECT
public:
    explicit DashboardTile(QWidget *parent);

signals:
    void clicked();
    void hovered();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_pressed = false;
};

// A lock overlay: covers its tile and swallows the mouse, so the tile
// under it can be neither clicked nor highlighted.
class DashboardOverlay : public QLabel {
    Q_OBJECT
public:
    explicit DashboardOverlay(QWidget *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};

// The dashboard "Menu": the main window's only child window, ten tiles that
// open the front office's daily windows, and a lock overlay over each tile
// whose right the user lacks. The login state itself lives in LoginState;
// Text1 shows the user's id and P1 is the progress bar the status board
// drives while it fills its grids.
//
// A tile's action checks the tile's right again, and a tile whose window is
// not registered yet does nothing.
class Menu : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;
    explicit Menu(QWidget *parent = nullptr);

    void load() override;

    // Picture1 .. Picture10 and Picture11 .. Picture20 by number (1..20).
    QLabel *picture(int number) const;
    DashboardTile *tile(int number) const { return m_tiles.at(number - 1); }
    DashboardOverlay *overlay(int number) const { return m_overlays.at(number - 11); }

    QLineEdit *Text1;
    QProgressBar *P1;

public slots:
    void tileClicked(int number);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void refresh();
    void clearBorders();

    std::array<DashboardTile *, 10> m_tiles{};
    std::array<DashboardOverlay *, 10> m_overlays{};
};

} // namespace core
