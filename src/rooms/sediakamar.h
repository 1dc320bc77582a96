#pragma once

#include "platform/form.h"
#include "platform/rows.h"
#include "platform/widgetsfwd.h"

#include <QString>
#include <QWidget>

#include <optional>

class QGridLayout;

namespace rooms {

class ChartGrid;
struct ChartMonth;

// "Density Room Chart": one month of rooms by day, one row per room and
// one column per day, each day cell naming what occupies the room.
//
// The load fills the month, year, type and location lists, sets every
// stay's chart flag back and heads the empty grid with the current month's
// week days. Nothing is drawn until "View" (or refres()), which rebuilds
// the month for the selection and shows it coloured. A month or year that
// is no month or year is refused and nothing runs; a failed build is
// reported and leaves the chart as it was.
class Sediakamar : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit Sediakamar(QWidget *parent = nullptr);

    void load() override;
    // The build behind "View".
    void refres();
    // The grid's click: the detail panel for the cell.
    void showCellDetail(int row, int column);
    // The grid's double-click: releases the room of the reservation shown.
    void unblockShown();
    // The double-click on the number: the stay or reservation for editing.
    void editShown();
    // "Print": the last build's rows.
    void printChart();

    QGroupBox *Frame3; // "Cari Data"
    QLabel *Label2, *Label3; // "Month", "Year"
    QComboBox *Combo1, *Combo2; // month, year
    QRadioButton *Option1, *Option2, *Option3; // All, Type, Location
    QComboBox *Combo3, *Combo4; // types, locations
    QPushButton *Command1; // "View"
    QProgressBar *P1;
    ChartGrid *FlexGrid1;
    // The legend: swatches and captions.
    QLabel *Label12, *Label13, *Label4, *Label10, *Label11, *Label7, *Label9, *Label8;
    // The detail panel: captions, then the values ("-" until a click).
    QLabel *Label5, *Label6, *Label14, *Label15, *Label17, *Label18, *Label19, *Label20, *Label21;
    QLabel *Label22, *Label23, *Label24, *Label25, *Label26; // number, name, travel agent, arrival, departure
    QLabel *Label27, *Label29, *Label30;                     // room, note, kind (in red)
    QPushButton *Command8; // "Print"

private:
    // The constructor's steps, in the order the controls are made.
    void buildSearch();
    void layOutSearch();
    void buildChart();
    QGridLayout *buildLegend();
    void buildDetailPanel();
    QGridLayout *layOutDetailPanel();
    void layOut(QGridLayout *legend, QGridLayout *panel);
    void wireEvents();

    void SetChartColumns();
    void WriteWeekdayHeader(const ChartMonth &month);
    void SetChartHeaders();
    void ColourChartCells();
    // What a chart cell holds as the last build read it: the day cells and
    // the room and type columns of a room's row (the closing row shows
    // none); nullopt for a heading cell, which names a day or a column.
    std::optional<QString> chartValue(int row, int column) const;

    // The month and year boxes' texts of the last build in this window.
    struct Built {
        QString month;
        QString year;
    };
    std::optional<Built> m_built;
    // The chart's rows as the last build read them (densityChartRows): the
    // cells' colours and a clicked cell's number come from these, the grid
    // only shows them.
    platform::Rows m_chart;
    // The number and room of the cell last clicked, as its detail read
    // them ("-" for none): unblocking and editing act on these; Label22 and
    // Label27 only show them.
    QString m_shownNumber = QStringLiteral("-");
    QString m_shownRoom = QStringLiteral("-");
};

} // namespace rooms
