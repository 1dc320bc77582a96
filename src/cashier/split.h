#pragma once

#include "cashier/billtransfer.h"
#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QDate>
#include <QWidget>

class QHBoxLayout;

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
    // side reads the folio's stay and lines and shows them, its total the
    // stay's balance. A folio no stay has is refused.
    void fillSide(int side, const QString &folio);
    // Reloads a side's lines from its folio; its total becomes their sum.
    void FillBillGrid(int side);
    // The folio of a side ("-" until it is chosen).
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
    // The two bills side by side, each in its frame, the hint to transfer
    // in red.
    QHBoxLayout *layOutSides();
    struct Side {
        QLineEdit *folio, *room, *name, *total, *selected;
        platform::Grid *grid;
        QLabel *remark;
    };
    Side sideOf(int side) const;
    TransferSide &recordOf(int side) { return side == 1 ? m_first : m_second; }
    const TransferSide &recordOf(int side) const { return side == 1 ? m_first : m_second; }
    // Shows what the side's record holds, its total as given.
    void showSide(int side, platform::Money total);
    void lineClicked(int side, int row);
    void transfer(int from, int row);
    void selectRoom(int side);

    QDate m_date;
    // Each side as its folio stores it: every action works from these; the
    // boxes and grids only show them.
    TransferSide m_first, m_second;
};

} // namespace cashier
