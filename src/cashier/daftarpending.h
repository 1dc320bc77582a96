#pragma once

#include "platform/form.h"
#include "platform/rows.h"
#include "platform/widgetsfwd.h"

#include <QWidget>

namespace cashier {

// "Dummy Folio List": the parked dummy folios, from which one is resumed
// into the dummy folio window. The highlighted row is the chosen folio.
class DaftarPending : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit DaftarPending(QWidget *parent = nullptr);

    void load() override;
    // Reloads the list and its total.
    void isi_data();
    // Resumes the highlighted folio into the dummy folio window and closes.
    void submit();

    platform::Grid *FlexGrid;
    QLineEdit *Text1; // the total of the balances
    QPushButton *Command5, *Command4; // "Submit", "Exit"

private:
    platform::Rows m_rows;
};

} // namespace cashier
