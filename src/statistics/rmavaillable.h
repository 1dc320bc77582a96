#pragma once

#include "platform/form.h"

#include <QDate>
#include <QString>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace platform {
class Grid;
}

namespace statistics {

// "Room Inventory Browser - 7 Days Forecast": the week room map and the
// forecast grid of the seven days from the start date in DTPicker1.
//
// The load opens on the week that begins today and rebuilds; "Refresh" and
// the options rebuild for the week the window holds. "<<<", ">>>" and a
// date the user picks only relabel: the date boxes, the date and weekday
// rows and the month and year boxes move to the new week, the grid keeps
// the last rebuild until "Refresh". A failed rebuild is reported and
// leaves the window usable.
class RmAvaillable : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit RmAvaillable(QWidget *parent = nullptr);

    void load() override;

    // The week's first day, as DTPicker1 holds it.
    QDate startDate() const;

    // The window's steps.
    void RebuildForecast();
    void relabelWeek();
    void previousWeek();  // "<<<"
    void nextWeek();      // ">>>"
    void chooseOption(QRadioButton *option);
    void ShowForecastMonthYear();
    // Binds roomavail in build order and paints the heading rows and bands.
    void ShowForecastGrid();

    QLabel *Label1;
    QLabel *Label2; // "EOD :"
    QLineEdit *Text2;
    QDateEdit *DTPicker1;
    QLineEdit *Text1, *Text3, *TxtBulan, *TxtTahun;
    QRadioButton *Option1, *Option2, *Option3;
    QPushButton *Command1; // "<<<"
    QPushButton *Command2; // ">>>"
    QPushButton *Command5; // "Refresh"
    QPushButton *Command3; // "Density Room"
    QPushButton *Command8; // "Print"
    platform::Grid *FlexGrid1;
    QProgressBar *P1;

private:
    void setStartDate(const QDate &date); // by code: no relabel of its own
};

} // namespace statistics
