#pragma once

#include "platform/form.h"

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QShowEvent;

namespace platform {
class Grid;
}

namespace statistics {

// "Statistic By Company / Travel Agent": each partner's revenue and room
// nights of today, the month and the year, read at load. "Print" prints the
// partners as shown. Opens maximised; closed by its close box.
class StatComp : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit StatComp(QWidget *parent = nullptr);

    void load() override;
    // The partners into the grid, banded and merged.
    void FillCompanyGrid();
    // The widths, the heading rows' style and the centring.
    void SetCompanyGridHeader();
    void print(); // "Print"

    QLabel *Label1;
    platform::Grid *FlexGrid1;
    QProgressBar *P1;
    QPushButton *Command8; // "Print"

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_shown = false;
};

} // namespace statistics
