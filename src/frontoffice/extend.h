#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"
#include "records/stayextension.h"

#include <QDate>
#include <QString>
#include <QWidget>

namespace frontoffice {

// "Extend - Early Check Out": moves an in-house stay's check-out by whole
// days, later ("Extend") or earlier ("Early CO").
//
// Opened with handoffs::ExtendStay{notamu}. Callers check the stay first
// (records::extensionStay) and open the window only for a stay in house;
// the window reads the stay afresh from its load state. Should the stay be
// gone or checked out by then, it says so and closes.
//
// "+" and "-" move the proposed check-out one day; Submit is disabled while
// "-" has put it before today and enabled again by "+". Submit asks, then
// writes the new check-out, the nights, the emptied key-card times and the
// log row in one transaction, refusing a stay checked out meanwhile; it
// reloads the Guest In House list and the night audit where open, and
// closes. "Cancel" closes without writing.
class Extend : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit Extend(QWidget *parent = nullptr);

    void load() override;

    void oneDayMore(); // "+"
    void oneDayLess(); // "-"
    void submit();     // "Submit"

    QLabel *Label1;  // "Extend / Early CO", then "Extend" or "Early CO"
    QLabel *Label7;  // the same word, once chosen
    QLabel *Label19; // today's date
    QLineEdit *Text1, *Text2, *Text3, *Text7, *Text4, *Text5, *Text6;
    QLineEdit *Text8; // hidden: days from today to the proposed check-out, minus 1
    QPushButton *Command3; // "+"
    QPushButton *Command4; // "-"
    QPushButton *Command1; // "Submit"
    QPushButton *Command2; // "Cancel"

private:
    void open(const QString &notamu);
    void toLoadState();
    void step(int days);

    // The stay as the window read it, and the days moved: every action works
    // from these; the boxes and captions only show them.
    records::ExtensionStay m_stay;
    int m_change = 0;  // days the check-out moves (Text6)
    int m_counter = 0; // days from today to the proposed check-out, minus 1 (Text8)
};

} // namespace frontoffice
