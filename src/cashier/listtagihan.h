#pragma once

#include "handoffs/listtagihan.h"
#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QWidget>

namespace cashier {

// Which side of the Bill Transfer window a Bill List opening fills.
struct listtagihanTransferSide {
    int side = 1; // 1 the First Bill (cmdpilih1), 2 the Second Bill (cmdpilih2)
};

// "Bill List": picks one in-house folio, either to receive a stay's routine
// daily charges (the Daily Rate window's "Charge To", cmd_charge) or to
// fill one side of the Bill Transfer window (cmdpilih1, cmdpilih2). Each
// opening shows only its own select; a double-click runs the visible one.
// A completed select closes the list.
class listtagihan : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit listtagihan(QWidget *parent = nullptr);

    void load() override;
    void isi_data() override;

    QLabel *Label1;
    platform::Grid *FlexGrid;
    QGroupBox *Frame2;
    QRadioButton *Option1, *Option2;
    QLineEdit *Text1, *Text3;
    QPushButton *Command3, *cmd_charge, *cmdpilih1, *cmdpilih2, *Command2;
    // Fields never shown.
    QLineEdit *Text2; // picked folio
    QLineEdit *Text6; // picked room
    QLineEdit *Text4; // the Daily Rate window's stay
    QLineEdit *Text5; // that stay's room

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showOnly(QPushButton *select);
    void pick(int row);
    void applyHeadings();
    void search();
    void routeCharges();
    void fillSide(int side);
    void doubleClicked();

    // The stay this opening routes the charges of (Text4 and Text5 show it).
    handoffs::listtagihanChargeTo m_chargeTo;
};

} // namespace cashier
