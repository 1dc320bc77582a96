#pragma once

#include "platform/listwindow.h"
#include "platform/widgetsfwd.h"

#include <QStringList>

namespace setup {

// "Revenue Account": the posting codes of one price list, the publish rates
// or one partner's contract rates, as its opener sets them
// (handoffs::pospendapatanSetup); adds and edits them through isipos and
// deletes them. Its own load lists nothing: the openers fill it.
class pospendapatan : public platform::ListWindow {
public:
    static const QString Name;

    explicit pospendapatan(QWidget *parent = nullptr);

    void load() override;

    QLabel *Label1;           // title band
    QLabel *Label4;           // "Publish Rate" or "Contract Rate"
    QLabel *Label3, *Label5;  // "Code": the partner's code, empty for the publish list
    QLabel *Label7, *Label6;  // "Name": the partner's name
    platform::Grid *FlexGrid; // an empty column, then every column of pos
    QPushButton *Command1, *Command2, *Command4, *Command3; // Add, Edit, Delete, Exit

protected:
    platform::Rows listRows() override;
    bool fillEntry(int row) override;
    bool deleteRow(int row) override;
    bool tableIsEmpty() override;

private:
    void addAccount();
    QString codeAt(int row) const;

    QStringList m_columns; // of the rows shown, to read cells by name
    // The partner whose list this is, empty for the publish list: the
    // list, a new code and an edited one take it; Label5 only shows it.
    QString m_partnerCode = QStringLiteral("Kode");
};

} // namespace setup
