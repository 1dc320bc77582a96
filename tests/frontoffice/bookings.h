#pragma once

// Reservations for the front-office tests, written through the records.

#include "frontoffice/isireservasi.h"
#include "handoffs/daftarsegmen.h"
#include "handoffs/daftartravel.h"
#include "handoffs/memberlist.h"
#include "handoffs/pilihkamar.h"
#include "platform/windowregistry.h"
#include "records/reservations.h"
#include "support/fixture.h"

#include <QLineEdit>

#include <QDate>
#include <QString>

#include <optional>

namespace bookings {

// A reservation arriving on the day of March 2024, with the status, check-in
// flag and pax given; the rest as the entry window leaves it.
inline records::Reservation booking(const char *norsv, const char *nama, int marchDay,
                                    const char *status = "Confirmed", std::optional<int> pax = 1,
                                    const char *statusCi = "N")
{
    records::Reservation r;
    r.norsv = QString::fromLatin1(norsv);
    r.nama = QString::fromLatin1(nama);
    r.tanggal_rs = QDate(2024, 3, 1);
    r.tanggal_CI = QDate(2024, 3, marchDay);
    r.Tanggal_CO = r.tanggal_CI.addDays(2);
    r.lama = 2;
    r.Status = QString::fromLatin1(status);
    r.pax = pax;
    r.Status_CI = QString::fromLatin1(statusCi);
    return r;
}

// The partner list's answer to the reservation window: the partner chosen.
inline void choosePartner(frontoffice::isireservasi *w, const char *kode, const char *nama = "Partner")
{
    platform::windows().deliver(frontoffice::isireservasi::Name,
                                handoffs::daftartravelChosen{QString::fromLatin1(kode), QString::fromLatin1(nama),
                                                             w->reservationNumber()});
}

// The segment list's answer to the reservation window: the segment chosen.
inline void chooseSegment(frontoffice::isireservasi *w, const QString &kode)
{
    platform::windows().deliver(frontoffice::isireservasi::Name,
                                handoffs::daftarsegmenChosen{kode, w->reservationNumber()});
}

// The room picker's answer to the reservation window: the room chosen.
inline void chooseRoom(frontoffice::isireservasi *w, const QString &nomor)
{
    platform::windows().deliver(frontoffice::isireservasi::Name,
                                handoffs::pilihkamarChosen{nomor, QStringLiteral("K") + nomor, w->reservationNumber()});
}

// The member list's answer to the reservation window: the member numbered
// so, with the guest fields the window already shows.
inline void chooseMember(frontoffice::isireservasi *w, const char *nomor)
{
    handoffs::MemberListChosen m;
    m.reservation = w->reservationNumber();
    m.nomor = QString::fromLatin1(nomor);
    m.nama = w->Text8->text();
    m.alamat = w->Text9->text();
    m.kota = w->Text10->text();
    m.segmen = w->Text24->text();
    m.purpose = w->Text22->text();
    m.warga = w->Text23->text();
    m.nationality = w->Text25->text();
    platform::windows().deliver(frontoffice::isireservasi::Name, m);
}

} // namespace bookings
