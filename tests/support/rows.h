#pragma once

// Rows for the tests to insert, one builder per table the tests fill by
// hand. Every column of the table is a member in its stored order, so a
// test names only what it is about with designated initializers:
//
//     testsupport::insertPostingCode(db(), {.kode = "RM", .keterangan = "Room", .paket = "S"});
//
// A member left out stays as a plain INSERT would leave its column: NULL,
// or 0 where the schema gives the column a default of 0 (each member has
// its default, so leaving one out is no oversight). Every value is
// bound; none is spelled into the SQL.

#include <QSqlDatabase>
#include <QVariant>

namespace testsupport {

// A posting code (pos).
struct PostingCode {
    QVariant kode{}, keterangan{}, jenis{}, perkiraan{}, deskripsi{}, tax{}, service{}, aktif{}, kas{}, include{};
    QVariant piutang{}, pos{}, lock{}, pendapatan{}, paket{}, Type{}, travel{}, nilai = 0, ntax = 0, nservice = 0;
    QVariant urut{}, today = 0, mtd = 0, ytd = 0, taxtoday = 0, taxmtd = 0, taxytd = 0, sertoday = 0, sermtd = 0;
    QVariant serytd = 0, budgetmtd = 0, budgetytd = 0;
};
void insertPostingCode(const QSqlDatabase &db, const PostingCode &row);
// A plain active code to post on: described "Desc <kode>", a sale ("+") of a
// single item, no account, open to every partner, no tax, service or fixed
// amounts. A test changes the members it is about, then inserts it.
PostingCode postingCode(const char *kode);

// A room (kamar).
struct RoomRow {
    QVariant nomor{}, tipe{}, lokasi{}, Harga = 0, Status{}, keterangan{}, nokey{}, smoking{}, block{}, Left{};
    QVariant Top{};
};
void insertRoom(const QSqlDatabase &db, const RoomRow &row);

// A room type (tipekamar).
struct RoomTypeRow {
    QVariant kode{}, tipe{}, Harga = 0, fasilitas{}, gambar{}, Group{};
};
void insertRoomType(const QSqlDatabase &db, const RoomTypeRow &row);

// A stay (tamu).
struct StayRow {
    QVariant nokamar{}, notamu{}, nama{}, status{}, tanggal_CI{}, Tanggal_CO{}, notagihan{}, harian = 0;
    QVariant totaltagihan{}, waktuCO{}, pax{}, tanggal_rs{}, grup{}, NoMember{}, alamat{}, noid{}, idtravel{};
    QVariant namatravel{}, catatan{}, lama{}, kota{}, identitas{}, WaktuCI{}, telp{}, email{}, tmplahir{};
    QVariant kelamin{}, tgllahir{}, agama{}, kerja{}, kawin{}, warga{}, nationality{}, segmen{}, feedback{};
    QVariant nokey{}, peta{}, tagihke{}, tagihkekam{}, tagihtamu{}, citime{}, cotime{};
};
void insertStay(const QSqlDatabase &db, const StayRow &row);

// A reservation row (reservasi).
struct ReservationRow {
    QVariant norsv{}, nama{}, tanggal_CI{}, Tanggal_CO{}, tanggal_rs{}, nokamar{}, Status{}, pax{}, nokey{};
    QVariant alamat{}, kota{}, identitas{}, noid{}, namatravel{}, catatan{}, idtravel{}, lama{}, Grup{};
    QVariant Status_CI{}, NoMember{}, telp{}, email{}, tmplahir{}, tgllahir{}, kelamin{}, agama{}, kerja{}, kawin{};
    QVariant warga{}, segmen{}, nationality{}, peta{};
};
void insertReservation(const QSqlDatabase &db, const ReservationRow &row);

// A folio line (tagihan).
struct FolioLineRow {
    QVariant tanggal{}, nobill{}, notagihan{}, notamu{}, dept{}, keterangan{}, jumlah = 0, tax = 0, service = 0;
    QVariant TOTAL = 0, saldo = 0, cetak{}, kasir{}, jam{}, Import{}, eod{}, tanggaleod{}, co{}, paket{}, qty{};
    QVariant kas{}, piutang{};
};
void insertFolioLine(const QSqlDatabase &db, const FolioLineRow &row);

// A daily charge (tagihanharian).
struct DailyChargeRow {
    QVariant notagihan{}, NoBill{}, notamu{}, dept{}, jumlah = 0, tax = 0, service = 0, TOTAL = 0, keterangan{};
    QVariant kasir{}, Status{}, paket{}, qty{}, KodePak{};
};
void insertDailyCharge(const QSqlDatabase &db, const DailyChargeRow &row);

// A partner (travel).
struct PartnerRow {
    QVariant jenis{}, kode{}, nama{}, alamat{}, kota{}, telp{}, email{}, kontak{}, web{}, catatan{}, berlaku{};
    QVariant allotment = 0, allotuse = 0, Status{}, tampil{}, kodepel{}, namapel{}, noperkiraan{}, namaperkiraan{};
    QVariant today = 0, mtd = 0, ytd = 0, ntoday = 0, nmtd = 0, nytd = 0;
};
void insertPartner(const QSqlDatabase &db, const PartnerRow &row);

} // namespace testsupport
