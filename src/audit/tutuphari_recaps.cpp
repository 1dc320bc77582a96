// The two recaps of the night-audit window that open the way to "Posting":
// "Room Bill" and "Today's Bill".

#include "audit/tutuphari.h"

#include "audit/eodrecaps.h"
#include "core/connection.h"
#include "core/loginstate.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/reportpreview.h"
#include "platform/texts.h"

#include <QLineEdit>
#include <QPushButton>

namespace audit {

namespace {

const QString NoGuestsText = QStringLiteral(" Tidak ada Guest In House ... ");
const QString WrongChargeToText = QStringLiteral(" Tagihan Rutinnya salah charge nomor tagihan (CHARGE TO:)");
const QString EmptyDayText = QStringLiteral(" Tidak ada data tagihan hari ini, tetap ingin ditutup? ");

} // namespace

void tutuphari::CheckRoomBills()
{
    const QSqlDatabase db = core::hotelDb();
    RoomBillCheck check;
    if (!platform::guarded(this, [&] { check = checkRoomBills(db); }))
        return;
    switch (check.outcome) {
    case RoomBillCheck::NoGuests:
        platform::notice(NoGuestsText, QString(), this);
        break;
    case RoomBillCheck::WrongChargeTo:
        platform::notice(QStringLiteral("Kamar: ") + check.room + WrongChargeToText, QString(), this);
        return;
    case RoomBillCheck::NoDailyCharges:
        platform::notice(platform::texts::noDailyCharge(check.room), QString(), this);
        return;
    case RoomBillCheck::Clean: {
        const bool shown = platform::guarded(this, [&] {
            roomBillRecap(db, core::LoginState::instance().userName(), lastCloseDateText(), m_lastCloseTime).preview();
        });
        if (!shown)
            return;
        break;
    }
    }
    // The way on stays shut while a guest is still to arrive or to leave.
    if (Command5->isEnabled() || Command10->isEnabled())
        return;
    Command6->setEnabled(true);
}

void tutuphari::PrintTodaysBills()
{
    const QSqlDatabase db = core::hotelDb();
    TodaysBills totals;
    if (!platform::guarded(this, [&] { totals = fillTodaysBills(db); }))
        return;
    if (totals.lines == 0) {
        if (platform::question(EmptyDayText, platform::texts::Konfirmasi, this))
            command30->setEnabled(true);
        return;
    }
    // A recap that cannot be shown is reported; the day can still be posted.
    platform::guarded(this, [&] { todaysBillRecap(db, totals, lastCloseDateText(), m_lastCloseTime).preview(); });
    command30->setEnabled(true);
}

} // namespace audit
