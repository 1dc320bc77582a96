#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QString>
#include <QWidget>

namespace reports {

// "Masukkan Nomor": reprints the bill of a checked-out stay from the
// history, by its folio number typed in Text1 or chosen in the guest-history
// picker: "Simple" the simple invoice, "Tampilkan" (shown for the
// catalogue's code b1) the detailed bill. Text1 keeps its text between
// prints; a closed window opens again empty.
class Flaporan3 : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit Flaporan3(QWidget *parent = nullptr);

    // The picker's answer: the chosen stay's folio number.
    void setFolio(const QString &folio);

    void pickGuest();     // "..."
    void reprintSimple(); // "Simple"
    void reprintDetail(); // "Tampilkan"

    QFrame *Frame1;
    QLabel *Label5; // title band
    QLabel *Label4, *Label1;
    QLineEdit *Text1;
    QPushButton *cmdPilihTamu; // "..."
    QPushButton *cmdSimple;
    QPushButton *Command1; // "Tampilkan"
    QPushButton *Command2; // "Keluar"
    QProgressBar *P1;
};

} // namespace reports
