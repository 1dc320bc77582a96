#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"
#include "reports/historyreports.h"

#include <QString>
#include <QWidget>

namespace reports {

// "Pilih Tanggal": the date-range dialog. The catalogue shows it with one
// of its hidden "Tampilkan" buttons made visible; that button previews its
// history report over the period of the two pickers.
class Flaporan1 : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit Flaporan1(QWidget *parent = nullptr);

    void load() override;

    // Sets the dialog up for one report: only the named button shows, and
    // the prompt reads `prompt` ("Pilih Tanggal" when empty).
    void prepare(const QString &button, const QString &prompt = QString());

    // The pickers' dates with the texts the dialog shows.
    Period period() const;

    QFrame *Frame1;
    QLabel *Label5; // the prompt
    QProgressBar *P1;
    QLabel *Label4, *Label1, *Label2, *Label3;
    QLineEdit *Text1, *Text2;
    QDateEdit *DTPicker1, *DTPicker2;
    QPushButton *Command2; // Keluar
    // The "Tampilkan" buttons, all at one spot.
    QPushButton *Command1, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8, *Command9, *Command10,
        *Command11, *Command12, *cmdFeed, *cmdTagHisTA;

private:
    QList<QPushButton *> showButtons() const;
    void run(DateRangeReport which);
    void transactionsPerAccount();
};

// Shows the dialog for one report (the catalogue's codes a2 to a8, b6, b7,
// b10, b11, b14 and d3).
void showDateRangeDialog(const QString &button, const QString &prompt = QString());

} // namespace reports
