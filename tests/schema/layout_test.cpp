// Every table of the built databases, with its columns in their stored
// order. Several windows read rows by position and the history moves copy
// column by column, so an added, dropped or moved column is a fault here.
#include "core/connection.h"
#include "platform/database.h"
#include "support/fixture.h"
#include "schema/schemadb.h"

#include <QStringList>

#include <map>

namespace {

using testsupport::HotelTest;
using Layout = std::map<QString, QStringList>;

// Splits a blank-separated list into column names, keeping their order. Long lists are written as
// several adjacent literals that the compiler joins, so each piece but the last must end in a
// blank: without it the last name of one piece and the first of the next would fuse into one.
// Doubled blanks do no harm, because empty parts are skipped.
QStringList cols(const char *spaced)
{
    return QString::fromLatin1(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Makes a run of numbered column names with both bounds included: prefix s from 1 to 3 gives s1,
// s2, s3. Numbers are not padded with zeros, and a from above to gives an empty list.
QStringList numbered(const char *prefix, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::fromLatin1(prefix) + QString::number(i);
    return out;
}

// The tables expected in a hotel database file, used for both the template and the sample. Names
// are compared with their letter case, so Status and status are different columns here, and both
// spellings occur.
const Layout &hotelTables()
{
    // Built on the first call and kept for the whole run. History tables do not repeat the order
    // of their live tables: tagihan has ID before eod, while tagihanhis has it last. Code that
    // moves rows between them therefore cannot rely on matching positions, and the two entries
    // have to be maintained separately.
    static const Layout l = {
        {"schema_version", cols("version")},
        {"user1", cols("user user_id Password Flag kelompok")},
        {"hitung", cols("user_id RV ci tg bl ex ns rt ks AV tn")},
        {"LogActivity_temp", cols("tanggal jam user modul submodul keterangan urut")},
        {"LogActivity", cols("id tanggal jam user modul submodul keterangan")},
        {"tambahan2", cols("kode nilai nilai2")},
        {"hotelid", cols("nama alamat telp tipe kamar logo")},
        {"bahasa", cols("modul compon bahasa capt")},
        {"salamCO", cols("b1 b2 b3 b4")},
        {"SetupKartu", cols("kode JH UH MA mb") + numbered("s", 1, 9) + cols("Langsung")},
        {"header", cols("keterangan kapsen tampil ex ye")},
        {"tipekamar", cols("id kode tipe Harga fasilitas gambar Group")},
        {"lokasi", cols("id kode lokasi file")},
        {"kamar", cols("id nomor tipe lokasi Harga Status keterangan nokey smoking block Left Top")},
        {"RoomInfo", cols("RoomID bldno FlrNo RomNo Type Status dai lockid CardCount")},
        {"segmen", cols("id kode nama today mtd bmtd varmtd ytd ntoday nmtd bnmtd varnmtd nytd tampil")},
        {"nationality", cols("id nama kode2 KODE3 kodenum dial")},
        {"pos", cols("kode keterangan jenis perkiraan deskripsi tax service aktif kas include piutang pos lock "
                     "pendapatan paket Type travel nilai ntax nservice urut today mtd ytd taxtoday taxmtd taxytd "
                     "sertoday sermtd serytd budgetmtd budgetytd")},
        {"paket", cols("KodePak kode keterangan Priority nilai service tax TOTAL perkiraan deskripsi travel")},
        {"travel", cols("id jenis kode nama alamat kota telp email kontak web catatan berlaku allotment allotuse "
                        "Status tampil kodepel namapel noperkiraan namaperkiraan today mtd ytd ntoday nmtd nytd")},
        {"member", cols("id nomor nama alamat kota identitas noid telp email tmplahir tgllahir kelamin agama kerja "
                        "kawin warga segmen nationality jumlahci tanggalci tanggalreg lama catatan tlos")},
        {"reservasi", cols("ID norsv nama tanggal_CI Tanggal_CO tanggal_rs nokamar Status pax nokey alamat kota "
                           "identitas noid namatravel catatan idtravel lama Grup Status_CI NoMember telp email "
                           "tmplahir tgllahir kelamin agama kerja kawin warga segmen nationality peta")},
        {"tamu", cols("id nokamar notamu nama status tanggal_CI Tanggal_CO notagihan harian totaltagihan waktuCO pax "
                      "tanggal_rs grup NoMember alamat noid idtravel namatravel catatan lama kota identitas WaktuCI "
                      "telp email tmplahir kelamin tgllahir agama kerja kawin warga nationality segmen feedback "
                      "nokey peta tagihke tagihkekam tagihtamu citime cotime")},
        {"tagihan", cols("tanggal nobill notagihan notamu dept keterangan jumlah tax service TOTAL saldo cetak kasir "
                         "jam Import ID eod tanggaleod co paket qty kas piutang")},
        {"tagihanharian", cols("ID notagihan NoBill notamu dept jumlah tax service TOTAL keterangan kasir Status "
                               "paket qty KodePak")},
        {"deposito", cols("ID tanggal nomor nama alamat kodetrav namatrav ci co pesan jumlah catatan dp noreservasi "
                          "Applied")},
        {"tagihanns_pd", cols("nomor tanggal kode_travel nama_travel nama keterangan balance")},
        {"posting", cols("kode tanggal jam")},
        {"statusbulanan", cols("kode urut diskripsi tdact mtdact ytdact mtdbg ytdbg mtdvar ytdvar")},
        {"reservasihis", cols("norsv nama nokamar alamat kota identitas noid tanggal_rs tanggal_CI Tanggal_CO pax "
                              "Status catatan idtravel namatravel lama Grup NoMember telp email tmplahir tgllahir "
                              "kelamin agama kerja kawin warga segmen nationality ID")},
        {"tamuhis", cols("nokamar notamu nama Status tanggal_CI Tanggal_CO notagihan harian totaltagihan waktuCO pax "
                         "tanggal_rs alamat kota identitas noid idtravel namatravel catatan lama Grup NoMember "
                         "WaktuCI telp email tmplahir tgllahir kelamin agama kerja kawin warga nationality feedback "
                         "id")},
        {"tagihanhis", cols("tanggal nobill notagihan notamu dept keterangan jumlah tax service TOTAL saldo cetak "
                            "kasir jam Import kas eod co paket ID")},
        {"tagihanharianhis", cols("notagihan nobill notamu dept jumlah tax service TOTAL keterangan kasir Status "
                                  "paket")},
        {"laporan", cols("kode laporan grup")},
        {"penghubung", cols("jenis perkiraan deskripsi")},
        {"bukti_akuntansi", cols("ID jenis nomor notagihan tanggal jumlah selesai baris")},
    };
    return l;
}

// The tables a hotel connection holds in its temp schema. They are kept apart from hotelTables()
// because they must not appear in the database files, whose main schema is compared with that map
// alone.
const Layout &workTables()
{
    // Numbered runs are joined with fixed names in stored order: petakamar is id, nomor and tipe
    // followed by tgl_1 to tgl_31, 34 columns in all, and roomavail has urut after its seven h
    // columns.
    static const Layout l = {
        {"temp_report", cols("id") + numbered("T", 1, 10) + numbered("n", 1, 5)},
        {"paket_temp", cols("KodePak kode keterangan Priority nilai service tax TOTAL perkiraan deskripsi")},
        {"tagihsplit", cols("tanggal nobill notagihan notamu dept keterangan jumlah tax service TOTAL saldo cetak "
                            "kasir jam Import kas eod co ID")},
        {"tagihanCtk", cols("ID no tanggal nobill dept keterangan TOTAL saldo kasir jam cetak")},
        {"tagihanns", cols("tanggal nobill notagihan notamu dept keterangan jumlah tax service TOTAL saldo cetak "
                           "kasir jam Import eod co kas piutang paket posting ID")},
        {"petakamar", cols("id nomor tipe") + numbered("tgl_", 1, 31)},
        {"petaminggu", cols("nomor tipe") + numbered("h", 1, 7) + numbered("r", 1, 7)},
        {"roomavail", cols("kode remark") + numbered("h", 1, 7) + cols("urut")},
        {"revexptd", cols("norsv nama kamar Status dept jumlah")},
        {"posstatistik", cols("id kode Description today mtd ytd bmtd bytd varmtd varytd")},
    };
    return l;
}

// The tables expected in the accounting file. It needs its own map because schema_version and
// penghubung exist in the hotel database as well, and penghubung has different columns there.
const Layout &accountingTables()
{
    static const Layout l = {
        {"schema_version", cols("version")},
        {"coa", cols("perkiraan deskripsi grup tingkat kode2 debet1 kredit1 saldo1")},
        {"hjurnal", cols("nomor tanggal no_ref keterangan Status")},
        {"djurnal", cols("nomor tanggal perkiraan deskripsi debet kredit valid id")},
        {"penghubung", cols("kode perkiraan")},
        {"piutang", cols("nomor kode_pelanggan no_ref nama_pelanggan debet kredit sisa jatuh_tempo tanggal Status "
                         "keterangan")},
        {"dtrpiutang", cols("nomor kode_pelanggan nama_pelanggan tgl_tagih no_ref keterangan debet tanggal")},
        {"pelanggan", cols("kode nama batas_kredit perkiraan deskripsi status2 Status")},
    };
    return l;
}

// The database holds exactly the expected tables, each with its columns in
// order.
void expectLayout(const QSqlDatabase &db, const QString &schema, const Layout &expected, const QString &what)
{
    // Collects the expected table names in the order of the map, which sorts by character code and
    // so puts capitals before small letters: RoomInfo comes ahead of bahasa.
    QStringList names;
    for (const auto &[name, columns] : expected)
        names << name;
    // Comparing whole lists finds a missing table and an unexpected one alike. Order counts too,
    // so tableNames() has to return the names sorted the same way as the map.
    EXPECT_EQ(testsupport::tableNames(db, schema), names) << what.toStdString();
    // Goes on after a mismatch, so one run reports each table that differs. The message gives the
    // database and the table, since the same table name can be checked in several databases.
    for (const auto &[name, columns] : expected)
        EXPECT_EQ(testsupport::columnNames(db, schema, name), columns)
            << what.toStdString() << ": " << name.toStdString();
}

// Compares the main schema of each database file with its map.
TEST(SchemaLayout, FileDatabasesHoldTheirTablesWithColumnsInOrder)
{
    // 36 hotel tables and 10 work tables. A map silently drops a repeated key, so a table entered
    // twice by mistake would show up here as a lower total. Adding or removing a table means
    // changing this number as well.
    EXPECT_EQ(hotelTables().size() + workTables().size(), 46u);
    // The maps are held by reference, which is sound because they are static and outlive the loop.
    const struct { const char *file; const Layout &tables; } cases[] = {
        {"New/hotelbaru.db", hotelTables()},
        {"hotel.db", hotelTables()},
        {"bohotel.db", accountingTables()},
    };
    for (const auto &c : cases) {
        // Declared inside the loop, so each database exists only for its own round.
        testsupport::BuiltDatabase built(QString::fromLatin1(c.file));
        // A database that did not open would otherwise produce a mismatch for each of its tables.
        // The ASSERT ends the whole test, so the files after it are not examined.
        ASSERT_TRUE(built.db().isOpen()) << c.file;
        expectLayout(built.db(), QStringLiteral("main"), c.tables, QString::fromLatin1(c.file));
    }
}

// Gives the suite its name; the hotel connection comes from the fixture.
class WorkTables : public HotelTest {};

TEST_F(WorkTables, EveryConnectionGetsThemAsTemporaryTables)
{
    // Temporary tables belong to the connection that created them and are not part of the file, so
    // they are looked up in the temp schema of the open connection and not in a freshly built
    // database.
    expectLayout(db(), QStringLiteral("temp"), workTables(), QStringLiteral("hotel connection"));
    // The accounting connection has none.
    core::OpenBackOfficeDatabase();
    // Asks for the accounting connection only after it has been opened; an empty list shows that
    // the work tables are set up for the hotel connection and not for this one.
    EXPECT_TRUE(testsupport::tableNames(core::backOfficeDb(), QStringLiteral("temp")).isEmpty());
}

} // namespace
