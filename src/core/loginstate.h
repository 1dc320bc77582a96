#pragma once

#include "core/actor.h"

#include <QObject>
#include <QString>
#include <QStringView>

namespace core {

// What a login leaves behind for the rest of the run, read by every window:
// the user (userName(), userId()), the settings switches (keyCardsInUse(),
// guestSignatureColumn(), invoiceInOnePass(), refuseDirtyRoomsAtCheckIn())
// and the room of the last clicked guest row
// (lastGuestRoom()). Only the login, the property settings and the guest
// lists set them, through the setters below. The private members keep the
// names of the controls that once held them (Text1, Text2, Check1..Check4,
// Text3).
//
// Rights fail closed: a right is granted only when its position (1..59) of
// the rights string holds '1'; a short, missing or malformed string refuses
// the rest, and so does the state before anyone logged in. A window that offers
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

    // The rights under what they allow; the glossary lists each with its
    // position, its box name (R08..X45, chkRoomS) and its caption. Windows
    // ask these, never a position: the position of a right is the rights
    // table's business (rights.h), and the conventions test refuses a
    // window that asks by number.
    bool mayCreateReservations() const { return right(8); } // R08
    bool mayEditReservations() const { return right(9); } // R09
    bool mayBlockRooms() const { return right(10); } // R10
    bool mayCheckInReservations() const { return right(11); } // R11
    bool mayDeleteReservations() const { return right(12); } // R12
    bool mayEditPartners() const { return right(13); } // R13
    bool mayPrintReservations() const { return right(14); } // R14
    bool mayEditGuests() const { return right(16); } // T16
    bool mayExtendStays() const { return right(17); } // T17
    bool mayMoveRooms() const { return right(18); } // T18
    bool mayPrintGuestList() const { return right(19); } // T19
    bool mayPostToFolios() const { return right(21); } // K21
    bool mayPrintBills() const { return right(22); } // K22; also the split bill and the folio header
    bool mayEditDailyCharges() const { return right(23); } // K23
    bool mayCheckOut() const { return right(24); } // K24
    bool mayTransferBills() const { return right(25); } // K25
    bool mayPrintFolioList() const { return right(26); } // K26
    bool mayTakeDeposits() const { return right(29); } // K29
    bool mayApplyDeposits() const { return right(30); } // K30
    bool mayChangeRoomStatus() const { return right(32); } // H32
    bool mayPrintRoomStatus() const { return right(33); } // H33
    bool mayOpenFrontOfficeReports() const { return right(34); } // L34
    bool mayOpenCashierReports() const { return right(35); } // L35
    bool mayOpenHousekeepingReports() const { return right(36); } // L36
    bool mayOpenManagementReports() const { return right(37); } // L37
    bool mayCheckInFromAudit() const { return right(39); } // E39
    bool mayExtendFromAudit() const { return right(40); } // E40
    bool mayEditDailyChargesFromAudit() const { return right(41); } // E41
    bool mayPostAudit() const { return right(42); } // E42
    bool mayPrintExportRecaps() const { return right(44); } // X44
    bool mayPostExport() const { return right(45); } // X45
    bool mayViewRoomStatistics() const { return right(59); } // chkRoomS
    // Taking a backup of the data (the main window's "bd" entry).
    bool mayBackUpData() const { return right(3); }

    bool keyCardsInUse() const { return Check1; }
    bool guestSignatureColumn() const { return Check2; }
    bool invoiceInOnePass() const { return Check3; }
    bool refuseDirtyRoomsAtCheckIn() const { return Check4; }
    // Set by the login from the settings, and by the property settings once
    // they are stored.
    void setKeyCardsInUse(bool on) { Check1 = on; }
    void setGuestSignatureColumn(bool on) { Check2 = on; }
    void setInvoiceInOnePass(bool on) { Check3 = on; }
    void setRefuseDirtyRoomsAtCheckIn(bool on) { Check4 = on; }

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
    // Tells windows that show part of the state to refresh it.
    void notifyChanged() { emit changed(); }

signals:
    void changed();

private:
    LoginState() = default;
    // Whether position p (1..59) of the rights string holds '1'.
    bool right(int position) const;
    QString Text2; // user name, as typed at login
    QString Text1; // user id
    QString Text3 = QStringLiteral("Text3");
    bool Check1 = false;
    bool Check2 = false;
    bool Check3 = false;
    bool Check4 = false;
    QString m_flag;
};

} // namespace core
