#include "cashier/cashierhandoffs.h"

#include "platform/dates.h"
#include "records/dailycharges.h"
#include "records/nightaudit.h"

namespace cashier {

using platform::Money;

namespace {

QString dateText(const QDate &date)
{
    return date.isValid() ? platform::shortDateText(date) : QString();
}

} // namespace

bool isCheckedOut(const records::Stay &stay)
{
    return stay.waktuCO.isValid();
}

Money shownBalance(const records::Stay &stay)
{
    return Money::parseOr(stay.totaltagihan.value_or(Money()).standard());
}

bool checkOutAllowed(Money balance)
{
    return balance > Money::fromWhole(-2) && balance < Money::fromWhole(2);
}

QString GuestFolioStay::balanceText() const
{
    return stay.totaltagihan ? shownBalance(stay).standard() : QStringLiteral("0");
}

QString GuestFolioStay::checkOutTime() const
{
    return stay.waktuCO.isValid() ? platform::longTimeText(stay.waktuCO) : QString();
}

QString GuestFolioStay::checkInDate() const
{
    return dateText(stay.tanggal_CI);
}

QString GuestFolioStay::checkOutDate() const
{
    return dateText(stay.Tanggal_CO);
}

QString GuestFolioStay::dailyRateText() const
{
    // The rate as the lists show it, then without decimals.
    return Money::parseOr(dailyRate().standard()).grouped();
}

QString GuestFolioStay::nightsText() const
{
    if (!stay.tanggal_CI.isValid() || !stay.Tanggal_CO.isValid())
        return QString();
    return QString::number(stay.tanggal_CI.daysTo(stay.Tanggal_CO));
}

GuestFolioStay readGuestFolioStay(const QSqlDatabase &db, const QString &folio, std::optional<Money> quotedRate)
{
    GuestFolioStay g;
    g.quotedRate = quotedRate;
    if (std::optional<records::Stay> stored = records::findStayByFolio(db, folio.trimmed())) {
        g.stay = *stored;
        g.roomType = records::roomTypeOfRoom(db, g.stay.nokamar).tipe;
    } else {
        g.stay.notagihan = folio.trimmed();
    }
    return g;
}

handoffs::PassManagerSetup cancelCheckOutSetup(const records::Stay &stay)
{
    handoffs::PassManagerSetup s;
    s.action = handoffs::PassManagerSetup::Action::CancelCheckOut;
    s.room = stay.nokamar;
    s.stay = stay.notamu;
    s.folio = stay.notagihan;
    return s;
}

handoffs::lunasSetup checkOutSetup(const records::Stay &stay, bool detailInvoice)
{
    return handoffs::lunasSetup{stay.notamu, detailInvoice};
}

records::Stay readCheckOutStay(const QSqlDatabase &db, const QString &notamu)
{
    return records::findStay(db, notamu.trimmed()).value_or(records::Stay{});
}

handoffs::TagihanRutinSetup dailyRateSetup(const QSqlDatabase &db, const records::Stay &stay)
{
    records::defaultChargeTo(db, stay.notamu);
    const records::Stay stored = records::findStay(db, stay.notamu).value_or(stay);
    const records::RoomTypeOfRoom type = records::roomTypeOfRoom(db, stored.nokamar);
    handoffs::TagihanRutinSetup s;
    s.reservation = false;
    s.Text1 = stored.nokamar;
    s.Text2 = stored.nama;
    s.Text3 = stored.notamu;
    s.Text6 = stored.notagihan;
    s.Text8 = stored.tagihkekam;
    s.Text9 = stored.tagihke;
    s.Text10 = stored.tagihtamu;
    s.Text11 = stored.idtravel;
    s.Text15 = type.tipe;
    s.txtGroupType = type.group;
    const bool listed = !records::dailyChargeGridRows(db, stored.notagihan.trimmed()).isEmpty();
    s.Text5 = listed ? Money::parseOr(stored.harian.standard()) : Money();
    return s;
}

} // namespace cashier
