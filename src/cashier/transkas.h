#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QDate>
#include <QString>
#include <QWidget>

namespace cashier {

// "Transaksi Kas": petty cash received or paid out, one cash line of
// tagihan per entry, with its voucher. The KS number shown is a preview;
// the save takes the real one. The entry is dated the day the window
// opened.
class transkas : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit transkas(QWidget *parent = nullptr);

    void load() override;
    // Readies the fields for the next entry.
    void ClearPettyCashEntry();

    QComboBox *Combo1;
    QLineEdit *txtnomor, *Text2, *Text3, *Text4;
    QLabel *Label4, *lblangka, *Label8, *Label12, *Label13;
    QPushButton *Command2, *cmdsimpan, *Command1, *cmdkeluar;
    QTimer *Timer1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void amountEnter();
    void save();
    void newEntry();
    void print();

    QDate m_tanggal;
    QString m_nobill; // the entry's number, as saved; txtnomor shows it
};

} // namespace cashier
