#pragma once

#include <QString>

namespace handoffs {

// What the member list's Select hands the reservation entry (isireservasi):
// the chosen member's fields, for the reservation's guest boxes. The entry
// applies them whether it is on screen or was just loaded unseen:
//   Text12 nomor, Text8 nama, Text9 alamat, Text10 kota, Combo2 identitas (list
//   position, -1 none), Text14 noid, Text13 telp, Text17 email, Text19
//   tmplahir, Text18 tgllahir, Combo3 kelamin (list position), Text20 agama,
//   Text21 kerja, Text23 warga, Text24 segmen, Text25 nationality, and Text22
//   purpose (always "Bisnis / Wisata", whatever the member's last purpose).
// Texts are as the list shows them: tgllahir in the short date form
// ("15/03/1980") or "-".
// `reservation` is the reservation the entry named when it opened the list
// (platform::PickFor{"isireservasi", norsv}): an entry that now shows
// another reservation drops the answer. Empty when the list was opened from
// the main menu: the member then goes to the entry the clerk opens next for
// a new reservation.
struct MemberListChosen {
    QString reservation;
    QString nomor;
    QString nama;
    QString alamat;
    QString kota;
    int identitas = 0;
    QString noid;
    QString telp;
    QString email;
    QString tmplahir;
    QString tgllahir;
    int kelamin = 0;
    QString agama;
    QString kerja;
    QString warga;
    QString segmen;
    QString nationality;
    QString purpose = QStringLiteral("Bisnis / Wisata");
};

} // namespace handoffs
