#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QDate>
#include <QWidget>

namespace cashier {

// "Bill Transfer": two in-house folios side by side, each chosen through
// the Bill List; a double-click on a line moves it, with its package
// components, to the other side's folio (TransferBillLine).
class split : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit split(QWidget *parent = nullptr);

    void load() override;

    // The Bill List's pick for a side (1 First Bill, 2 Second Bill): the
    // header fields as the list shows them, then the side's lines.
    void fillSide(int side, const QString &folio, const QString &room, const QString &name, const QString &total);
    // Reloads a side's lines from its folio; its total becomes their sum.
    void FillBillGrid(int side);
    // The bill number a side shows ("-" until it is chosen).
    QString folioOf(int side) const;

    // First Bill.
    QLineEdit *Text1, *Text2, *Text3, *Text7;
    QPushButton *Command1;
    platform::Grid *FlexGrid1;
    QLabel *Label16;
    // Second Bill.
    QLineEdit *Text4, *Text5, *Text6, *Text8;
    QPushButton *Command2;
    platform::Grid *FlexGrid2;
    QLabel *Label17;
    // Date and clock.
    QLabel *Label15, *Label14;
    QTimer *Timer1;
    // Fields never shown.
    QLineEdit *Text9, *Text10; // the selected line of each side
    QLineEdit *txtnomor;       // the next BL number, a preview

private:
    struct Side {
        QLineEdit *folio, *room, *name, *total, *selected;
        platform::Grid *grid;
        QLabel *remark;
    };
    Side sideOf(int side) const;
    void lineClicked(int side, int row);
    void transfer(int from, int row);
    void selectRoom(int side);

    QDate m_date;
};

} // namespace cashier
