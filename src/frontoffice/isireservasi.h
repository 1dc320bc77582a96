#pragma once

#include "handoffs/memberlist.h"
#include "platform/form.h"
#include "platform/money.h"
#include "platform/widgetsfwd.h"
#include "records/reservations.h"
#include "setup/hotelidentity.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <optional>

namespace handoffs {
struct MemberListChosen;
struct pilihkamarChosen;
}

namespace frontoffice {

// "Add Reservation": enters a new reservation of one or more rooms, or shows
// one stored reservation row for editing, with the status rules, the date
// arithmetic and the pickers for partner, segment, nationality and room.
//
// Every opening starts from the load state: the Booking List opens it
// through openForNew() or openForEdit(), which unload an open window first,
// so nothing of an earlier reservation (fields, holders, button states)
// carries over. Picker answers are no openings and change only their own
// fields; each names the reservation it was asked for, and an answer meant
// for another reservation than the one shown is dropped. A member chosen in
// the Member List opened from the main menu (which names none) loads the
// window unseen, and the next openForNew() starts with that member.
//
// A stored reservation is kept as it was read (or last written by the
// window): Update and the room picker write only while the stored row is
// still that one, so a change made on another workstation is never undone.
//
// Its load proposes the next reservation number (TxtNomor, txtRevSblm) and
// the check-in's stay, folio and line numbers; these are previews only: the
// numbers are taken when a reservation is saved or checked in.
//
// The window's state (the reservation it is on, the partner and member
// chosen, the stored status, the dates, the daily total, the stay and folio
// of its last check-in) is held in typed members; the hidden boxes named
// after the given controls only show it and are never read back.
class isireservasi : public QWidget, public platform::Form {
    Q_OBJECT
public:
    inline static const QString Name = QStringLiteral("isireservasi");

    explicit isireservasi(QWidget *parent = nullptr);

    void load() override;

    // The Booking List's Add: a fresh window with status "Confirmed", ID
    // card "KTP", gender "LAKI-LAKI", shown.
    static isireservasi *openForNew();
    // The Booking List's Edit of the reservation with the number: a fresh
    // window filled from the stored row (read again here) and shown. A
    // checked-in, "Deleted" or "Block" row says " Maaf, Tidak bisa di edit "
    // and is shown with Update disabled; readOnly (a user without the edit
    // right) shows it so without the message. A number no longer stored
    // leaves the fresh window's fields, Update disabled. Read failures are reported and the
    // window is shown with what could be filled.
    static isireservasi *openForEdit(const QString &norsv, bool readOnly);

    // The window's own rules, as the controls run them.
    void applyStatusRule();      // Combo1 changed: Deposit is reached and left only by the deposit entry
    void checkInChanged();       // DTPicker2 changed
    void checkOutChanged();      // DTPicker3 changed
    void nightsEntered();        // Enter in Text4
    void chooseRoom();           // Command9

    // The reservation the fields show (nights and pax nullopt when they
    // are no whole number), under the number the window is on.
    records::Reservation record() const;
    // The number of the reservation the window is on (shown in txtRevSblm):
    // what its saves, its pickers and the daily-rate window are asked for.
    QString reservationNumber() const { return m_number; }
    // The stored reservation as the window read or last wrote it; nullopt
    // for a reservation not yet saved.
    const std::optional<records::Reservation> &stored() const { return m_stored; }
    // Add (Command1): the checks and questions, then the booking stored.
    void SaveReservation();
    // Update (Command3): the reservation the window is on rewritten.
    void UpdateReservation();
    // Check In (CmdCI): the reservation the window is on checked in.
    void checkIn();
    // A "Key card" button: the checked-in stay handed to its lock family's
    // window.
    void handKeyCard(QPushButton *which);
    // Payment (cmdPayment): the Guest Folio of the stay just checked in.
    void OpenReservationFolio();
    // Select in "Daily Rate" (Command10): the reservation's routine charges;
    // their new totals come back into Text28.
    void OpenReservationDailyRate();
    // Form Reg (Command8): the registration form of the reservation in a preview.
    void PrintRegistrationForm();

    // "Reservation Data"
    QLineEdit *Text8, *Text13, *Text24, *Text11;
    QLineEdit *Text7, *Text12; // hidden: partner code, member number
    QPushButton *Command5, *Command4, *ComMember; // segment, partner, member list
    // "Detail Reservation"
    QLineEdit *Text4, *Text5, *Text6; // nights, rooms, pax
    // "Date Data"
    QDateEdit *DTPicker1, *DTPicker2, *DTPicker3;
    QLineEdit *Text1, *Text2, *Text3; // hidden: the pickers' dates as text
    // "ID and Additional Information"
    QLineEdit *Text9, *Text10;
    QComboBox *Combo2; // ID card
    QLineEdit *Text14, *Text17, *Text19;
    QDateEdit *DTPicker4;
    QLineEdit *Text18; // hidden: DTPicker4's date as text
    QLineEdit *Text20, *Text21;
    QComboBox *Combo3; // gender
    QLineEdit *Text22, *Text23, *Text25;
    QPushButton *Command7; // nationality
    // "Rate and Other"
    QLineEdit *Text27;
    QPushButton *Command9; // room
    QComboBox *Combo1;     // status
    QLineEdit *Text15, *Text16;
    // "Daily Rate"
    QGroupBox *Frame7;
    QLineEdit *Text28;
    QPushButton *Command10;
    // Hidden holders
    QLineEdit *TxtNomor, *txtRevSblm, *Text26;
    QLineEdit *txtnomorci, *txtnomort, *txtnobill, *txtNoCISBblmnya, *txtNotagSBblmnya;
    // Buttons
    QPushButton *Command1, *Command3; // Add, Update
    QPushButton *CmdCI, *cmdPayment, *Command8; // Check In, Payment, Form Reg
    QPushButton *cmd_onindo, *CmdEguard, *DLockCmd, *EGuardY8Cmd, *cmdXeeder; // key cards

private:
    // The constructor's steps: the controls, their rules and answers, the layout.
    void createControls();
    void wireEvents();
    void buildLayout();
    // The frames buildLayout() sets the boxes in, in the order they stand.
    QGroupBox *reservationFrame();
    QGroupBox *detailFrame();
    QGroupBox *datesFrame();
    QGroupBox *identityFrame();
    QGroupBox *rateFrame();
    // The hotel's identity as read at load, for the registration form.
    std::optional<setup::HotelIdentity> m_hotel;
    void fill(const records::Reservation &r);
    // The edit opening on a fresh window: the Booking List's Edit, and the
    // isireservasiEdit hand-off (which asks no right: the window's Update is
    // what changes the row).
    void fillForEdit(const QString &norsv, bool readOnly);
    // A date held, shown in its box and set on its picker.
    void setDate(QDateEdit *picker, QLineEdit *box, QDate &held, const QDate &date);
    void setNumber(const QString &norsv);
    void setPartnerCode(const QString &kode);
    void setMemberNumber(const QString &nomor);
    void setStoredStatus(const QString &status);
    void setDailyTotal(const platform::Money &total);
    void setStatusChoice(const QString &status);
    void roomChosen(const handoffs::pilihkamarChosen &room);
    // The member list's Select: the member's guest fields.
    void memberChosen(const handoffs::MemberListChosen &member);
    // True for an answer asked for the reservation shown.
    bool isForMe(const QString &record) const;
    // A picker opened for the reservation shown.
    void pick(const QString &window) const;
    // The stored row read again, after the window wrote it.
    void rereadStored();

    std::optional<records::Reservation> m_stored;
    QString m_number;                                        // txtRevSblm
    QString m_partnerCode;                                   // Text7
    QString m_memberNumber = records::Untouched;             // Text12
    QString m_storedStatus = records::ReservationStatus::WalkIn; // Text26
    QDate m_booked, m_checkIn, m_checkOut, m_born;           // Text1, Text2, Text3, Text18
    platform::Money m_dailyTotal;                            // Text28
    QString m_checkedInStay, m_checkedInFolio;               // txtNoCISBblmnya, txtNotagSBblmnya
    // Picked or loaded, as a new reservation starts them; Text27, Text11
    // and Text24 only show them.
    QString m_room = records::Untouched, m_partnerName, m_segment = records::Untouched;
    // The member applied while the window was never shown (the main menu's
    // Member List): carried into the next new reservation.
    std::optional<handoffs::MemberListChosen> m_member;
};

} // namespace frontoffice
