#pragma once

#include "frontoffice/guestrecord.h"
#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QString>
#include <QWidget>

#include <optional>

class QFormLayout;

namespace frontoffice {

// "Guest In House": one stay's guest record for correction while the stay
// is listed. Room, stay number, dates, nights and partner are shown locked.
//
// Opened with handoffs::isitamuSetup{notamu}: the window goes back to its
// load state, then shows the stay (a column without a value leaves its box
// as it was at load). "Update" rewrites the guest columns with the log row,
// says so, closes and reloads the Guest In House list; a failure leaves
// the window open with the user's input and nothing written. "Keluar"
// closes without writing.
class isitamu : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit isitamu(QWidget *parent = nullptr);

    GuestRecord record() const;
    void setRecord(const GuestRecord &record);

    // "Update".
    void update();

    QLabel *TitleBand; // "Guest Data"
    QLineEdit *txtnokamar, *txttravel, *txtnotamu, *txtNama, *txtkota, *txtnomember, *txtnoid, *Text1, *Text2;
    QPlainTextEdit *txtalamat, *txtcatatan;
    QComboBox *Combo1; // identity kinds, typing allowed
    QLineEdit *txtGroup;
    QLineEdit *txtCi, *txtCo, *txtlama, *txtpax;
    QLineEdit *Text19, *Text18, *Text21, *Text20, *Text3, *Text22, *Text23, *Text4;
    QDateEdit *DTPicker4;
    QComboBox *Combo3; // "LAKI-LAKI" or "PEREMPUAN"
    QPushButton *Command5; // segment picker
    QPushButton *Command3; // country picker
    QPushButton *Command1; // "Update"
    QPushButton *Command2; // "Keluar"

private:
    // The constructor's steps, in the order the controls are made.
    QGroupBox *buildGuestFrame();
    QGroupBox *buildReservationFrame();
    QGroupBox *buildDatesFrame();
    QGroupBox *buildOtherFrame();
    void layOut(QFormLayout *top, QGroupBox *guest, QGroupBox *reservation, QGroupBox *dates, QGroupBox *other);
    void setEntryOrder();
    void wireEvents();

    void open(const QString &notamu);
    void toLoadState();

    std::optional<GuestRecord> m_loaded; // the stay as the window read it
    // The stay as read: its key and the values the clerk does not type
    // (room, partner, dates, nights, date of birth as text, segment). The
    // shown boxes only show them; the pickers and DTPicker4 change them.
    GuestRecord m_shown;
};

} // namespace frontoffice
