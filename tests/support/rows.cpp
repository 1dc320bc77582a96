/*
 * Turns a filled row struct into one INSERT on the caller's connection. Each insert function pairs
 * its table's column names with references to the struct's members and hands the list to
 * insertRow, which builds the SQL and binds the values. Nothing is computed, checked or filled in
 * on the way, so a row holds just what the test gave it plus the struct's defaults. No state is
 * kept between calls, and rows that refer to each other are the test's to insert one by one.
 */
#include "support/rows.h"

#include "platform/database.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

namespace testsupport {

namespace {

using Column = std::pair<const char *, const QVariant &>;

// The table and column names are this file's constants, never input.
void insertRow(const QSqlDatabase &db, const char *table, std::initializer_list<Column> columns)
{
    // Both lists grow together, one mark for each name, so the nth mark belongs to the nth column.
    // Columns kode and tipe of tipekamar give INSERT INTO tipekamar ("kode", "tipe") VALUES (?,
    // ?).
    QStringList names, marks;
    for (const Column &c : columns) {
        // The quotes let a column carry the name of an SQL keyword: tipekamar has a column Group,
        // which would be a syntax error if left bare.
        names << QLatin1Char('"') + QLatin1String(c.first) + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    // The three texts go into one arg() call, which replaces the markers in a single pass, so
    // nothing inside an inserted text is taken for a marker.
    platform::Sql insert(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(QLatin1String(table), names.join(QStringLiteral(", ")),
                                      marks.join(QStringLiteral(", "))));
    // The values must be bound in the same order as the names were listed, since the marks carry
    // no names. A null member is bound too: its column is named in the INSERT, so the schema's
    // default does not step in. That is why the structs themselves start such members at 0.
    for (const Column &c : columns)
        insert.bind(c.second);
    insert.exec();
}

} // namespace

// Only builds the struct and leaves the database alone, so a test can still change members before
// passing it to insertPostingCode. For "RM" it gives kode "RM" and keterangan "Desc RM".
PostingCode postingCode(const char *kode)
{
    const QString k = QString::fromLatin1(kode);
    // Designated initializers must follow the order in which the struct declares its members, or
    // this does not compile. The members after urut, from today to budgetytd, are not named and
    // keep their default of 0.
    return {.kode = k, .keterangan = QStringLiteral("Desc ") + k, .jenis = "+", .perkiraan = "-", .deskripsi = "-",
            .tax = "N", .service = "N", .aktif = "Y", .kas = "N", .include = "N", .piutang = "N", .pos = "N",
            .lock = "N", .pendapatan = "N", .paket = "S", .Type = "-", .travel = "PBLS", .nilai = 0, .ntax = 0,
            .nservice = 0, .urut = "-"};
}

// A member added to the struct must also get a pair here. Without one the code still compiles, but
// the value a test sets never reaches the table. The same holds for the other insert functions.
void insertPostingCode(const QSqlDatabase &db, const PostingCode &r)
{
    insertRow(db, "pos", {{"kode", r.kode}, {"keterangan", r.keterangan}, {"jenis", r.jenis},
                       {"perkiraan", r.perkiraan}, {"deskripsi", r.deskripsi}, {"tax", r.tax},
                       {"service", r.service}, {"aktif", r.aktif}, {"kas", r.kas}, {"include", r.include},
                       {"piutang", r.piutang}, {"pos", r.pos}, {"lock", r.lock}, {"pendapatan", r.pendapatan},
                       {"paket", r.paket}, {"Type", r.Type}, {"travel", r.travel}, {"nilai", r.nilai},
                       {"ntax", r.ntax}, {"nservice", r.nservice}, {"urut", r.urut}, {"today", r.today},
                       {"mtd", r.mtd}, {"ytd", r.ytd}, {"taxtoday", r.taxtoday}, {"taxmtd", r.taxmtd},
                       {"taxytd", r.taxytd}, {"sertoday", r.sertoday}, {"sermtd", r.sermtd}, {"serytd", r.serytd},
                       {"budgetmtd", r.budgetmtd}, {"budgetytd", r.budgetytd}});
}

// Harga is the one member that starts at 0; the others, Left and Top included, go in as NULL
// unless the test sets them.
void insertRoom(const QSqlDatabase &db, const RoomRow &r)
{
    insertRow(db, "kamar", {{"nomor", r.nomor}, {"tipe", r.tipe}, {"lokasi", r.lokasi}, {"Harga", r.Harga},
                       {"Status", r.Status}, {"keterangan", r.keterangan}, {"nokey", r.nokey},
                       {"smoking", r.smoking}, {"block", r.block}, {"Left", r.Left}, {"Top", r.Top}});
}

void insertRoomType(const QSqlDatabase &db, const RoomTypeRow &r)
{
    insertRow(db, "tipekamar", {{"kode", r.kode}, {"tipe", r.tipe}, {"Harga", r.Harga}, {"fasilitas", r.fasilitas},
                                {"gambar", r.gambar}, {"Group", r.Group}});
}

// Writes to tamu alone: the room named in nokamar and the lines under notagihan need inserts of
// their own. Of the amounts, harian starts at 0 but totaltagihan at NULL.
void insertStay(const QSqlDatabase &db, const StayRow &r)
{
    insertRow(db, "tamu", {{"nokamar", r.nokamar}, {"notamu", r.notamu}, {"nama", r.nama}, {"status", r.status},
                       {"tanggal_CI", r.tanggal_CI}, {"Tanggal_CO", r.Tanggal_CO}, {"notagihan", r.notagihan},
                       {"harian", r.harian}, {"totaltagihan", r.totaltagihan}, {"waktuCO", r.waktuCO},
                       {"pax", r.pax}, {"tanggal_rs", r.tanggal_rs}, {"grup", r.grup}, {"NoMember", r.NoMember},
                       {"alamat", r.alamat}, {"noid", r.noid}, {"idtravel", r.idtravel},
                       {"namatravel", r.namatravel}, {"catatan", r.catatan}, {"lama", r.lama}, {"kota", r.kota},
                       {"identitas", r.identitas}, {"WaktuCI", r.WaktuCI}, {"telp", r.telp}, {"email", r.email},
                       {"tmplahir", r.tmplahir}, {"kelamin", r.kelamin}, {"tgllahir", r.tgllahir},
                       {"agama", r.agama}, {"kerja", r.kerja}, {"kawin", r.kawin}, {"warga", r.warga},
                       {"nationality", r.nationality}, {"segmen", r.segmen}, {"feedback", r.feedback},
                       {"nokey", r.nokey}, {"peta", r.peta}, {"tagihke", r.tagihke}, {"tagihkekam", r.tagihkekam},
                       {"tagihtamu", r.tagihtamu}, {"citime", r.citime}, {"cotime", r.cotime}});
}

// No member here has a default of 0, so whatever the test leaves out is stored as NULL. Member
// names are case-sensitive and differ from the stay's: Status and Grup here, status and grup
// there.
void insertReservation(const QSqlDatabase &db, const ReservationRow &r)
{
    insertRow(db, "reservasi", {{"norsv", r.norsv}, {"nama", r.nama}, {"tanggal_CI", r.tanggal_CI},
                       {"Tanggal_CO", r.Tanggal_CO}, {"tanggal_rs", r.tanggal_rs}, {"nokamar", r.nokamar},
                       {"Status", r.Status}, {"pax", r.pax}, {"nokey", r.nokey}, {"alamat", r.alamat},
                       {"kota", r.kota}, {"identitas", r.identitas}, {"noid", r.noid}, {"namatravel", r.namatravel},
                       {"catatan", r.catatan}, {"idtravel", r.idtravel}, {"lama", r.lama}, {"Grup", r.Grup},
                       {"Status_CI", r.Status_CI}, {"NoMember", r.NoMember}, {"telp", r.telp}, {"email", r.email},
                       {"tmplahir", r.tmplahir}, {"tgllahir", r.tgllahir}, {"kelamin", r.kelamin},
                       {"agama", r.agama}, {"kerja", r.kerja}, {"kawin", r.kawin}, {"warga", r.warga},
                       {"segmen", r.segmen}, {"nationality", r.nationality}, {"peta", r.peta}});
}

// TOTAL and saldo are stored as given, not worked out: a line with jumlah 100 and tax 10 but no
// TOTAL is stored with TOTAL 0. A qty left out is NULL, not 1.
void insertFolioLine(const QSqlDatabase &db, const FolioLineRow &r)
{
    insertRow(db, "tagihan", {{"tanggal", r.tanggal}, {"nobill", r.nobill}, {"notagihan", r.notagihan},
                       {"notamu", r.notamu}, {"dept", r.dept}, {"keterangan", r.keterangan}, {"jumlah", r.jumlah},
                       {"tax", r.tax}, {"service", r.service}, {"TOTAL", r.TOTAL}, {"saldo", r.saldo},
                       {"cetak", r.cetak}, {"kasir", r.kasir}, {"jam", r.jam}, {"Import", r.Import}, {"eod", r.eod},
                       {"tanggaleod", r.tanggaleod}, {"co", r.co}, {"paket", r.paket}, {"qty", r.qty},
                       {"kas", r.kas}, {"piutang", r.piutang}});
}

// As with a folio line, TOTAL does not follow from jumlah, tax and service, and a missing qty
// stays NULL.
void insertDailyCharge(const QSqlDatabase &db, const DailyChargeRow &r)
{
    insertRow(db, "tagihanharian", {{"notagihan", r.notagihan}, {"NoBill", r.NoBill}, {"notamu", r.notamu},
                       {"dept", r.dept}, {"jumlah", r.jumlah}, {"tax", r.tax}, {"service", r.service},
                       {"TOTAL", r.TOTAL}, {"keterangan", r.keterangan}, {"kasir", r.kasir}, {"Status", r.Status},
                       {"paket", r.paket}, {"qty", r.qty}, {"KodePak", r.KodePak}});
}

// The counters are independent of each other: setting today to 5 leaves mtd and ytd at 0 unless
// the test sets them as well.
void insertPartner(const QSqlDatabase &db, const PartnerRow &r)
{
    insertRow(db, "travel", {{"jenis", r.jenis}, {"kode", r.kode}, {"nama", r.nama}, {"alamat", r.alamat},
                       {"kota", r.kota}, {"telp", r.telp}, {"email", r.email}, {"kontak", r.kontak}, {"web", r.web},
                       {"catatan", r.catatan}, {"berlaku", r.berlaku}, {"allotment", r.allotment},
                       {"allotuse", r.allotuse}, {"Status", r.Status}, {"tampil", r.tampil}, {"kodepel", r.kodepel},
                       {"namapel", r.namapel}, {"noperkiraan", r.noperkiraan}, {"namaperkiraan", r.namaperkiraan},
                       {"today", r.today}, {"mtd", r.mtd}, {"ytd", r.ytd}, {"ntoday", r.ntoday}, {"nmtd", r.nmtd},
                       {"nytd", r.nytd}});
}

} // namespace testsupport
