#pragma once

#include "core/actor.h"

#include <QObject>
#include <QString>
#include <QStringView>

namespace core {

// What a login leaves behind for the rest of the run, read by every window:
// the user (userName(), userId()), the settings switches (keyCardsInUse(),
// guestSignatureColumn(), invoiceInOnePass(), refuseDirtyRoomsAtCheckIn(),
// dollarCurrency()) and the room of the last clicked guest row
// (lastGuestRoom()). Only the login, the property settings and the guest
// lists set them, through the setters below. The private members keep the
// names of the controls that once held them (Text1, Text2, Check1..Check4,
// chkDolar, Text3).
//
// Rights fail closed: right(p) is true only when position p (1..59) of the
// rights string holds '1'; a short, missing or malformed string refuses the
// rest, and so does the state before anyone logged in. A window that offers
// an action under a right checks it where the action runs, not only where
// it hides or disables a control:
//
//     if (!core::LoginState::instance().mayTakeDeposits())
//         return;
//
// The rights string is set once, by the login (ApplyUserRights, rights.h);
// changed() then tells the main window and the dashboard to follow it.
class LoginState : public QObject {
    Q_OBJECT
public:
    static constexpr int RightCount = 59;

    static LoginState &instance();

    const QString &userName() const { return Text2; }
    const QString &userId() const { return Text1; }
    bool loggedIn() const { return !Text1.isEmpty(); }
    // The logged-in user as the actor that logic units take: a window
    // builds it once per action and hands it down with the connection.
    Actor actor() const { return {Text1, Text2, m_flag}; }

    // The rights string of the logged-in user.
    const QString &flag() const { return m_flag; }
    void setFlag(const QString &flag);
    bool right(int position) const;

    // The right boxes, each granted by its position of the rights string:
    // reservations R08..R14, guests T16..T19, cashier K21..K30, housekeeping
    // H32, H33, reports L34..L37, night audit E39..E42, export X44, X45, and
    // chkRoomS the status board's statistics.
    bool R08() const { return right(8); }
    bool R09() const { return right(9); }
    bool R10() const { return right(10); }
    bool R11() const { return right(11); }
    bool R12() const { return right(12); }
    bool R13() const { return right(13); }
    bool R14() const { return right(14); }
    bool T16() const { return right(16); }
    bool T17() const { return right(17); }
    bool T18() const { return right(18); }
    bool T19() const { return right(19); }
    bool K21() const { return right(21); }
    bool K22() const { return right(22); }
    bool K23() const { return right(23); }
    bool K24() const { return right(24); }
    bool K25() const { return right(25); }
    bool K26() const { return right(26); }
    bool K29() const { return right(29); }
    bool K30() const { return right(30); }
    bool H32() const { return right(32); }
    bool H33() const { return right(33); }
    bool L34() const { return right(34); }
    bool L35() const { return right(35); }
    bool L36() const { return right(36); }
    bool L37() const { return right(37); }
    bool E39() const { return right(39); }
    bool E40() const { return right(40); }
    bool E41() const { return right(41); }
    bool E42() const { return right(42); }
    bool X44() const { return right(44); }
    bool X45() const { return right(45); }
    bool chkRoomS() const { return right(59); }
    // The same by name ("K29"); an unknown name is refused.
    bool box(QStringView name) const;

    // The right boxes and switches under what they allow, for new code (the
    // glossary lists each with its position and caption).
    bool mayCreateReservations() const { return R08(); }
    bool mayEditReservations() const { return R09(); }
    bool mayBlockRooms() const { return R10(); }
    bool mayCheckInReservations() const { return R11(); }
    bool mayDeleteReservations() const { return R12(); }
    bool mayEditPartners() const { return R13(); }
    bool mayPrintReservations() const { return R14(); }
    bool mayEditGuests() const { return T16(); }
    bool mayExtendStays() const { return T17(); }
    bool mayMoveRooms() const { return T18(); }
    bool mayPrintGuestList() const { return T19(); }
    bool mayPostToFolios() const { return K21(); }
    bool mayPrintBills() const { return K22(); } // also the split bill and the folio header
    bool mayEditDailyCharges() const { return K23(); }
    bool mayCheckOut() const { return K24(); }
    bool mayTransferBills() const { return K25(); }
    bool mayPrintFolioList() const { return K26(); }
    bool mayTakeDeposits() const { return K29(); }
    bool mayApplyDeposits() const { return K30(); }
    bool mayChangeRoomStatus() const { return H32(); }
    bool mayPrintRoomStatus() const { return H33(); }
    bool mayOpenFrontOfficeReports() const { return L34(); }
    bool mayOpenCashierReports() const { return L35(); }
    bool mayOpenHousekeepingReports() const { return L36(); }
    bool mayOpenManagementReports() const { return L37(); }
    bool mayCheckInFromAudit() const { return E39(); }
    bool mayExtendFromAudit() const { return E40(); }
    bool mayEditDailyChargesFromAudit() const { return E41(); }
    bool mayPostAudit() const { return E42(); }
    bool mayPrintExportRecaps() const { return X44(); }
    bool mayPostExport() const { return X45(); }
    bool mayViewRoomStatistics() const { return chkRoomS(); }

    bool keyCardsInUse() const { return Check1; }
    bool guestSignatureColumn() const { return Check2; }
    bool invoiceInOnePass() const { return Check3; }
    bool refuseDirtyRoomsAtCheckIn() const { return Check4; }
    bool dollarCurrency() const { return chkDolar; }
    // Set by the login from the settings, and by the property settings once
    // they are stored.
    void setKeyCardsInUse(bool on) { Check1 = on; }
    void setGuestSignatureColumn(bool on) { Check2 = on; }
    void setInvoiceInOnePass(bool on) { Check3 = on; }
    void setRefuseDirtyRoomsAtCheckIn(bool on) { Check4 = on; }
    void setDollarCurrency(bool on) { chkDolar = on; }

    // Room of the guest row last clicked in a guest list; "Text3", its
    // initial text, while no row has been clicked.
    const QString &lastGuestRoom() const { return Text3; }
    void setLastGuestRoom(const QString &room) { Text3 = room; }

    // Whether a main-window menu entry or dashboard overlay is granted by
    // its own right (entries no right governs are granted).
    bool menuEntryRight(QStringView entry) const;
    bool overlayShown(QStringView overlay) const;

    // The main window's clock as text, as the check-ins store it.
    static QString clockText();

    // The user a login names: the name as typed and the id (empty when the
    // login was refused); the rights follow through ApplyUserRights.
    void setLoginUser(const QString &name, const QString &id)
    {
        Text2 = name;
        Text1 = id;
    }
    // Sets a logged-in user with every right granted (tests, first user).
    void setUser(const QString &name, const QString &id, const QString &flag = QString(RightCount, QLatin1Char('1')));
    // Forgets the user and every switch (logout, tests).
    void clear();

    // Tells windows that show part of the state to refresh it.
    void notifyChanged() { emit changed(); }

signals:
    void changed();

private:
    LoginState() = default;
    QString Text2; // user name, as typed at login
    QString Text1; // user id
    QString Text3 = QStringLiteral("Text3");
    bool Check1 = false;
    bool Check2 = false;
    bool Check3 = false;
    bool Check4 = false;
    bool chkDolar = true;
    QString m_flag;
};

} // namespace core
