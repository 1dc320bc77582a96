#pragma once

#include "handoffs/dldlock.h"
#include "handoffs/dleguard.h"
#include "handoffs/dlguardy8.h"
#include "handoffs/dlonindo.h"
#include "handoffs/dlxeeder.h"
#include "records/stays.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace frontoffice {

// The tambahan2 rows the key cards take; a missing row reads as "".
struct KeyCardSettings {
    QString cit;        // standard check-in time, hhmm
    QString cot;        // standard check-out time, hhmm
    QString eguardbloc; // the E-Guard lock system's database
    QString eguardy8;   // the hotel's code in the E-Guard Y8 lock system
};

// Throws DbError.
KeyCardSettings readKeyCardSettings(const QSqlDatabase &db);

// Whether the stay can have a card: found and still in house.
enum class KeyCardStay { Ready, NoSuchStay, CheckedOut };

struct KeyCardLookup {
    KeyCardStay outcome = KeyCardStay::NoSuchStay;
    records::Stay stay; // set when Ready
};

// The stay with the number, read afresh. Throws DbError.
KeyCardLookup keyCardStay(const QSqlDatabase &db, const QString &notamu);

// The value each caller hands the family's window, from the stay's row.
handoffs::DlOnindoSetup onityCard(const records::Stay &stay, const KeyCardSettings &s);
handoffs::DLXeederSetup xeederCard(const records::Stay &stay, const KeyCardSettings &s);
handoffs::DlEguardSetup eguardCard(const records::Stay &stay, const KeyCardSettings &s);
handoffs::DlGuardY8Setup guardY8Card(const records::Stay &stay, const KeyCardSettings &s);
// The reservation window writes the first card from the dates; the guest
// list takes the stay's stored card times.
handoffs::DLDLockSetup dlockCardAtCheckIn(const records::Stay &stay, const KeyCardSettings &s);
handoffs::DLDLockSetup dlockCardFromList(const records::Stay &stay, const KeyCardSettings &s);

} // namespace frontoffice
