#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"
#include "setup/headerlayout.h"

#include <QWidget>

#include <vector>

class QGridLayout;
class QHBoxLayout;

namespace setup {

// The invoice-header settings: for each page-header element of the printed
// bills whether it shows and where (table header), the logo switches, the
// invoice title and the column heading. "Simpan" writes them in one go;
// "Default" only fills the boxes.
class frmHeader : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;
    explicit frmHeader(QWidget *parent = nullptr);

    void load() override;

    HeaderForm form() const;

    // One row of boxes per element, in the order of headerElements(); each
    // carries its own name (Check21, Text41, Text46 ...).
    struct Row {
        QCheckBox *shown;
        QLineEdit *top;
        QLineEdit *left;
    };
    std::vector<Row> rows;

    QComboBox *Combo1;  // the logo switch
    QCheckBox *chkLogo; // the invoice logo
    QLineEdit *Text51;  // title
    QLineEdit *Text52;  // column heading
    QPushButton *Command1; // "Simpan"
    QPushButton *Command3; // "Default"
    QPushButton *Command2; // "Keluar"

private:
    // The window's parts, built in the order they stand (and are tabbed).
    void makeRow(QWidget *owner, std::size_t i);
    void placeRow(QGridLayout *grid, std::size_t i, int row, int column);
    QGroupBox *upperBlock();
    QGridLayout *logoAndTitleBoxes();
    QGroupBox *lowerBlock();
    QHBoxLayout *buttonRow();

    void Command1_Click();
    void setForm(const HeaderForm &form);
    void Command3_Click();

    HeaderForm m_loaded; // the layout as the load read it
};

} // namespace setup
