#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QDate>
#include <QString>
#include <QWidget>

namespace users {

// "Log Activity": lists the permanent activity log for a range of days,
// whole or for one sub-module, shows one row in full, moves today's log into
// the permanent log ("Update") and prints the list as the activity report.
class LogAct : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit LogAct(QWidget *parent = nullptr);

    void load() override;
    void isi_data() override; // lists the range, all sub-modules

    QLabel *Label1;          // title band
    QLabel *Label2;          // "From"
    QLineEdit *Text1;        // the range's first day as text
    QDateEdit *DTPicker1;
    QLabel *Label3;          // "Until"
    QLineEdit *Text2;        // the range's last day as text
    QDateEdit *DTPicker2;
    QRadioButton *Option2;   // "All"
    QRadioButton *Option1;   // "Activity :"
    QComboBox *Combo1;       // the sub-modules of the range
    QPushButton *Command1;   // "View"
    platform::Grid *FlexGrid;
    QProgressBar *P1;
    QPushButton *Command2;   // "Update"
    QPushButton *Command4;   // "Print"
    QPushButton *Command3;   // "Exit"

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The window's parts, built in the order they stand (and are tabbed).
    void buildTitleBand();
    void buildRangeBoxes();
    void layOutWindow();
    void startOnToday();
    void connectControls();

    bool m_shown = false;
    // The range as last picked, for the print's heading; Text1 and Text2 show it.
    QDate m_from;
    QDate m_until;
    void listAll();
    void listSubmodule();
    void fillSubmodules();
    void showRow(int row);
    void moveTodaysLog();
    void print();
};

} // namespace users
