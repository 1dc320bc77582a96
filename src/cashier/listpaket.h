#pragma once

#include "cashier/packagelines.h"
#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QWidget>

#include <optional>

namespace handoffs {
struct ListPaketSetup;
}

namespace cashier {

// "Add Package": the component lines of one package line, opened by a
// double-click on the line in the Daily Rate window, the Guest Folio or
// the non-stay folio (handoffs::ListPaketSetup). From the daily charges it
// also shows the amounts of one package ("Single / Basic") and re-applies
// the package for a quantity ("Apply"), while the package line is as the
// view read it or last applied it (one applied elsewhere meanwhile is
// refused with platform::ChangedElsewhereText); from a folio it only shows.
class ListPaket : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit ListPaket(QWidget *parent = nullptr);

    // The package bill view from the daily charges, a guest folio or a
    // non-stay folio.
    void isi_dataasli();
    void isi_dataasli1();
    void isi_dataasli2();
    // The reference view: the daily charges' amounts of one package, fixed
    // until the next opening.
    void isi_dataBasic();

    QLabel *Label8;   // "Package"
    QLineEdit *Text1, *Text3, *Text4, *Text2; // code, bill number, total, description
    QGroupBox *Frame6; // "Package List"
    QRadioButton *Option2, *Option1; // "Package Bill", "Single / Basic"
    QLabel *Label12;
    platform::Grid *FlexGrid;  // the component lines as they stand
    QGroupBox *Frame8;
    QLineEdit *txtnilai, *txtservice, *txttax, *txttot;
    platform::Grid *FlexGrid1; // the amounts of one package
    QGroupBox *Frame9;
    QLineEdit *txtnilai1, *txtservice1, *txttax1, *txttot1;
    QGroupBox *Frame7; // "Quantity"
    QLineEdit *Text5;
    QPushButton *Command1; // "Apply"
    QLineEdit *txtnotamu, *txttaghar; // hidden: the stay or reservation, the daily total
    QPushButton *Command7; // "Exit"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resetToLoadState();
    void apply(const handoffs::ListPaketSetup &setup);
    void showView(bool single);
    void showLines(PackageLineTable table);
    void applyQuantity();

    // The package line shown and whose daily charges it is (the hand-off's).
    QString m_bill;
    QString m_owner;
    bool m_reservation = false;
    std::optional<PackageLine> m_line; // the package line as the view read it; none when gone
    PackageLineAmounts m_reference;
};

} // namespace cashier
