#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QString>
#include <QWidget>

#include <array>

namespace reports {

// "Report List": the report catalogue. One tab per report group, each
// listing the `laporan` rows of its letter; View runs the report chosen
// (the window holds its code; `kode` only shows it), when the user holds the
// right of the tab shown.
class Laporan : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit Laporan(QWidget *parent = nullptr);

    void load() override;

    // The steps of the window.
    void chooseTab(int tab);                 // fills the tab's grid and chooses the tab's own code
    // The report View runs; the tab shown highlights its row when it lists it.
    // A row made current in the tab shown (a click, the keys) chooses its
    // report in turn.
    void chooseReport(const QString &code);
    void view();                             // Command1 "View"

    QLabel *Label8;
    QTabWidget *SSTab1;
    std::array<platform::Grid *, 4> FlexGrid; // FlexGrid1 .. FlexGrid4
    QLineEdit *kode;                          // shows the code View runs, never seen
    QPushButton *Command1;                    // View
    QPushButton *Command2;                    // Exit
    QProgressBar *P1;

private:
    void rowCurrent(int tab, int row);

    QString m_chosen;
};

} // namespace reports
