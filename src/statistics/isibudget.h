#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"
#include "statistics/budgets.h"

#include <QString>
#include <QWidget>

#include <optional>

class QEvent;
class QShowEvent;

namespace statistics {

// The row a statistics window hands the editor: its table and the row's
// key as the sheet's row holds it; the editor reads the budgets by it.
struct BudgetRow {
    BudgetOf table = BudgetOf::Account;
    QString code;
};

// "Budgeting": the two budgets of one row of a statistics table. The caller
// hands the clicked row over with setRecord() and shows the window; its
// Submit stores both figures into the caller's table, reloads the caller and
// closes. An amount that is no number (room nights that are no whole
// number) is refused and the window stays open; so it does when the store
// fails, the row is gone, or another desk stored other budgets for the row
// since it opened (said with platform::ChangedElsewhereText). Exit stores
// nothing.
class isiBudget : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit isiBudget(QWidget *parent = nullptr);

    // Fills the boxes with the row's stored budgets, as its sheet shows them
    // (a row gone meanwhile: its code and empty boxes, which Submit then
    // refuses to store), and shows the one Submit of the row's table.
    void setRecord(const BudgetRow &row);
    BudgetOf table() const { return m_table; }

    void submit(); // the visible Submit
    // Enter in an amount box: a number is rewritten in the standard format.
    void formatAmount(QLineEdit *box);

    QLabel *Label1;
    QLabel *Label2, *Label3, *Label4, *Label5;
    QLineEdit *Text1; // "Id", read only
    QLineEdit *Text2; // "Remark", never stored
    QLineEdit *Text3, *Text4;
    QPushButton *Command1; // "Submit" of the income audit
    QPushButton *Command3; // "Submit" of the room statistic
    QPushButton *Command4; // "Submit" of the statistics by segment
    QPushButton *Command2; // "Exit"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refuse(QLineEdit *box);
    void reloadCaller();

    BudgetOf m_table = BudgetOf::Account;
    QString m_code; // the row's key; Text1 shows it
    std::optional<BudgetFigures> m_loaded; // the row's budgets as stored when it opened; none when gone
};

} // namespace statistics
