#pragma once

#include "platform/form.h"

#include "platform/widgetsfwd.h"
#include "statistics/forecast.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <optional>

namespace statistics {

// "Room Inventory Browser - 7 Days Forecast": the week room map and the
// forecast grid of the seven days from the start date in DTPicker1.
//
// The load opens on the week that begins today and rebuilds; "Refresh" and
// the options rebuild for the week the window holds. "<<<", ">>>" and a
// date the user picks only relabel: the date boxes, the date and weekday
// rows and the month and year boxes move to the new week, the grid keeps
// the last rebuild until "Refresh". "Print" prints what the grid shows. A
// failed rebuild or print is reported and leaves the window usable.
class RmAvaillable : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit RmAvaillable(QWidget *parent = nullptr);

    void load() override;

    // The week's first day, as DTPicker1 holds it.
    QDate startDate() const;

    // The figure the room-type rows carry, by the option chosen.
    ForecastFigure figure() const;

    // The window's steps.
    // The map, the summary, the date and weekday rows and the totals of the
    // week the window holds, then the grid; EOD (Text2) shows the close date
    // read when the window opened.
    void RebuildForecast();
    void relabelWeek();
    void previousWeek();  // "<<<"
    void nextWeek();      // ">>>"
    void chooseOption(QRadioButton *option);
    void ShowForecastMonthYear();
    // Binds roomavail in build order and paints the heading rows and bands.
    void ShowForecastGrid();
    // "Print": every grid row into the report work table and the preview of
    // CetakAvail, named by the heading (Label1).
    void PrintForecast();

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
    std::optional<QDate> m_closeDate; // the last night-audit close, as read at load
    void setStartDate(const QDate &date); // by code: no relabel of its own
};

} // namespace statistics
