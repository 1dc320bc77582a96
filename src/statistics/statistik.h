#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"
#include "statistics/board.h"
#include "statistics/boardfigures.h"
#include "statistics/breakdown.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <optional>

class QGridLayout;
class QShowEvent;

namespace statistics {

// "Room Current Status", the status board: the rooms by housekeeping status,
// today's activities, the current-status table, the revenue figures, the
// room grid with its views, the per-type matrix and the room-type panel.
// The figures are computed from typed values (the last count and the room
// list's figures) and only shown in the named boxes and labels; no box is
// read back as a figure.
//
// The buttons that open other windows are enabled only while those windows
// are part of the program. Right 59 (the statistics) is applied at every
// showing and checked again at each of its four buttons.
class statistik : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit statistik(QWidget *parent = nullptr);

    void load() override;
    // The room-list view of FlexGrid and the status boxes.
    void isi_data() override;

    // The date up to which in-house stays count as due out.
    QDate DueOutDate() const { return m_dueOut; }
    // Every figure the board shows, as it last worked them out.
    const BoardShown &shown() const { return m_shown; }

    void readCloseRecord();
    // The room-and-guest view of FlexGrid (through temp_report) and its
    // counts: every room, the rooms of the type in Combo1, or of the
    // location in Combo2.
    void FillRoomGuestGrid();
    void FillRoomGuestGridByType();
    void FillRoomGuestGridByLocation();
    // The per-type matrix in FlexGrid1 and its totals.
    void FillTypeStatusMatrix();
    void refresh(); // "Refresh": the counting pass, then isi_data
    // The counting pass alone: today's movements, arrivals, departures,
    // house use, the room-revenue work boxes and revexptd.
    void RefreshTodayCounts();
    // The counting pass, then the room revenue, the revenue groups, ARR,
    // RevPar and the tonight figures. A failed read leaves every box as it
    // was and says so.
    void ComputeBoardStatistics();
    // The double-clicks on the ARR (Label29) and RevPar (Label16) figures:
    // hand the rate window the board's figures and show it.
    void openBreakdown(bool averageRate);
    void SetRoomGridHeader();
    void SetGuestGridHeader();
    void SetTypeMatrixHeader();
    void chooseView(QRadioButton *option);
    void roomTypeClicked(int row);
    void openRoomLayout();    // "Room Layout"
    void openDensityChart();  // "Density Room"
    void openRoomInventory(); // "Room Inventory"
    void roomStatistic();     // "Room Statistic"
    void openStatistic(const QString &window); // "Statistic Segment", "Statistic Company", "Income Audit"
    void printBoard();        // "Print"

    QLabel *Label1;
    // Today Activities.
    QGroupBox *Frame1;
    QLineEdit *Text8, *Text10, *Text11, *Text12, *Text42, *Text13;
    // Current and tonight.
    QGroupBox *Frame8;
    QLineEdit *Text2, *Text3, *Text5, *Text18, *Text16, *Text17;
    // Summary.
    QGroupBox *Frame12;
    QLineEdit *Text24, *Text20, *txt5, *Text36;
    // Current status table.
    QGroupBox *Frame10;
    QLineEdit *Text19, *Text23, *Text44, *Text25, *Text26, *Text27, *Text28, *Text29, *Text30, *Text32, *Text33,
        *Text34, *Text35, *Text21, *Text37, *Text22;
    // Revenue.
    QLabel *Label12, *Label29, *Label16, *lblBfst, *lblfb, *lblTax, *lblOther;
    // Hidden work boxes: revenue parts and the close record.
    QLineEdit *Text39, *Text40, *Text41, *Text43, *Text45, *Text46, *Text47;
    // Per-type totals.
    QLineEdit *Text4, *Text14, *Text15, *Text31, *Text38;
    // Room-type panel.
    QPlainTextEdit *Text9;
    QLineEdit *Text6;
    QLabel *Image1;
    // Grids and views.
    platform::Grid *FlexGrid;
    platform::Grid *FlexGrid1;
    QGroupBox *Frame2;
    QGroupBox *Frame3, *Frame4; // the room type's facilities and picture
    QRadioButton *Option1, *Option2, *Option3;
    QComboBox *Combo1, *Combo2;
    QProgressBar *P1;
    QPushButton *Command1;  // "Refresh"
    QPushButton *Command2;  // "Room Layout"
    QPushButton *Command3;  // "Density Room"
    QPushButton *Command5;  // "Room Inventory"
    QPushButton *Command6;  // "Room Statistic"
    QPushButton *Command7;  // "Statistic Segment"
    QPushButton *Command8;  // "Print"
    QPushButton *Command9;  // "Statistic Company"
    QPushButton *Command10; // "Income Audit"
    QPushButton *ComRoomLayout3; // "Exit"

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The constructor's steps, in the order the controls are made.
    void buildFigureFrames();
    void buildStatusTable();
    QGridLayout *buildRevenueFigures();
    void buildWorkBoxes();
    void buildRoomTypePanel();
    void buildViews();
    void setToolTips();
    void layOut(QGridLayout *revenue, QGroupBox *facilities, QGroupBox *picture);
    void wireEvents();

    void applyButtonStates();
    // listRows false: only the boxes take the counts, for a fill whose grid
    // another fill replaces at once.
    void fillRoomGuestGrid(int selection, const QString &value, bool listRows = true);
    QProgressBar *progressBar(bool dashboard) const;
    bool statisticsAllowed() const;
    void writeCounts(const TodayCounts &counts);
    // Takes the figures a count gave and shows them; the boxes of figures
    // it did not give keep their text.
    void showStatus(const StatusFigures &figures);

    QDate m_dueOut;
    std::optional<TodayCounts> m_counts; // the last count shown
    BoardRooms m_rooms;                  // the room figures last shown
    BoardShown m_shown;                  // every figure shown, as the print repeats it
    BreakdownFill m_breakdown;           // what the shown rate figures come from
    bool m_statisticsOff = false; // set by a caller for the life of the window
};

} // namespace statistics
