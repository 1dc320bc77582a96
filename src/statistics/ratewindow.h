#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <optional>

namespace statistics {

struct BreakdownFill;
struct StayList;

// The twin windows that explain the status board's rate figures: how the
// night's projected room revenue is made up (guests in house, expected
// arrivals, day use, expected departures) beside the matching room counts,
// and the fraction of the headline figure. The board hands over its count
// and room figures; the window shows what their own rules derive. The four "Detail" buttons print the list
// behind each revenue line.
class RateWindow : public QWidget, public platform::Form {
    Q_OBJECT
public:
    void load() override;

    // Writes the boxes from the board's count and room figures (ARR: its
    // denominator becomes "Room Sold" and the rooms sold total).
    void fill(const BreakdownFill &figures);

    void PrintExpectedArrivalRevenue(); // Command1
    void PrintInHouseChargesDetail();   // Command3
    void PrintExpectedDeparturesDetail(); // Command5
    void PrintDayUseDetail();           // Command2

    QLabel *Label10;
    QGroupBox *Frame1; // "Room Revenue - Room Sold"
    QLineEdit *Text1, *Text6, *Text9, *Text10, *Text7;  // revenue
    QLineEdit *Text3, *Text4, *Text8, *Text11, *Text16; // rooms
    QPushButton *Command3, *Command1, *Command2, *Command5; // "Detail"
    QGroupBox *Frame2; // the fraction
    QLabel *Label1, *Label2, *Label3;
    QLineEdit *Text2, *Text12, *Text5;
    QLineEdit *Text13, *Text14, *Text15; // the close record, off the window
    QProgressBar *P1;

protected:
    // Everything in which the twins differ.
    struct Twin {
        bool averageRate; // ARR
        QString caption;
        QString band;
        QString fractionFrame;
        QString numerator;
        QString denominator;
        QString result;
        const char *exitName;
    };
    RateWindow(const Twin &twin, QWidget *parent);

    QPushButton *exitButton() const { return m_exit; }

private:
    // The constructor's steps: the figures' tips and the window's layout.
    void setTips();
    void layOut();
    // The cashier list of the stays, or " tidak ada data..." without any.
    void printStays(const StayList &stays, const QString &kind, bool logo);

    Twin m_twin;
    QPushButton *m_exit;
    QDate m_dueOut;
    std::optional<QDate> m_closeDate;
    QString m_closeTime;
};

// "Average Room Rate".
class ARR : public RateWindow {
    Q_OBJECT
public:
    static const QString Name;
    explicit ARR(QWidget *parent = nullptr);
    QPushButton *ComExit; // "Exit"
};

// "Revenue Per Available Room - RevPar".
class Revpar : public RateWindow {
    Q_OBJECT
public:
    static const QString Name;
    explicit Revpar(QWidget *parent = nullptr);
    QPushButton *Command4; // "Exit"
};

} // namespace statistics
