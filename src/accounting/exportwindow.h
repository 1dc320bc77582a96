#pragma once

#include "accounting/exportjournal.h"
#include "accounting/exportlines.h"
#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QDate>
#include <QList>
#include <QTime>
#include <QWidget>

namespace accounting {

// "Export data" (window name "export"; the class cannot carry a keyword):
// the audited folio lines of one audit date waiting for export, their
// recaps, and the way to the journal. The buttons form a chain: a recap
// enables "Backup", "Backup" opens the database copy and enables "Posting".
class exportdata : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;
    explicit exportdata(QWidget *parent = nullptr);

    void load() override;

    QLabel *Label1, *Label4, *Label3;
    QComboBox *Combo1;
    platform::Grid *FlexGrid;
    QLineEdit *Text2, *Text3, *Text4, *Text5;
    QLabel *Label6, *Label5, *Label7, *Label8;
    QLineEdit *tKamar, *tKas, *txtNomor, *tData;
    QLineEdit *txtJan, *Text1, *Text6, *txtket;
    QLabel *Label12, *Label13;
    QTimer *Timer1;
    QProgressBar *P1;
    QPushButton *Command4, *Command5, *Command3, *Command1;

    // The date choice: the chosen date's lines into the grid and the boxes.
    void Combo1_Click();
    // "By Post" and "By Account".
    void PrintExportRecapByPost();
    void PrintExportRecapByAccount();
    // "Backup".
    void Command3_Click();
    // "Posting": the chosen date's lines as one journal; the window closes
    // after success.
    void Command1_Click();
    void Timer1_Timer();

    // The chosen audit date (invalid when none) and its listed lines.
    QDate chosenDate() const;
    const QList<ExportLine> &lines() const { return m_lines; }

    // Where tests make the posting fail.
    ExportSeams seams;

private:
    // The window's parts, built in the order they stand (and are tabbed).
    void buildTotals();
    void buildExportBoxes();
    void layOutWindow();

    void fillDates();
    void printRecap(const platform::ReportLayout &layout, const QStringList &groupBy);

    QList<QDate> m_dates; // Combo1's items
    QList<ExportLine> m_lines;
    ExportTotals m_totals;
    QDate m_windowDate; // Label12's date
    QTime m_clock{0, 0}; // the clock's last tick, the export stamp's time; Label13 shows it
};

} // namespace accounting
