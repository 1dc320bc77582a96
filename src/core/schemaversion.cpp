#include "core/schemaversion.h"

#include "platform/database.h"
#include "platform/queries.h"

#include <QStringList>

namespace core {

namespace {

// The statements that take a file from version n - 1 to n, for n = 1, 2 ...
using Steps = QList<QStringList>;

const QString CreateVersionTable = QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");

// Adds a settings row with the template's values when the file has none of
// that code.
QString missingSetting(const QString &kode, const QString &values)
{
    return QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) SELECT '%1', %2 WHERE NOT EXISTS "
                          "(SELECT 1 FROM tambahan2 WHERE lower(trim(kode)) = '%1')")
        .arg(kode, values);
}

const Steps &hotelSteps()
{
    static const Steps steps = {
        // 1: the version is kept.
        {CreateVersionTable},
        // 2: rooms are found by their number everywhere.
        {QStringLiteral("CREATE INDEX IF NOT EXISTS kamar_nomor ON kamar (nomor)")},
        // 3: the night audit finds the day's rows without reading the history.
        {QStringLiteral("CREATE INDEX IF NOT EXISTS tagihanharian_Status ON tagihanharian (Status, notagihan)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS tagihan_co ON tagihan (co, Import, eod)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS reservasi_Status_CI ON reservasi (Status_CI)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS reservasi_Status ON reservasi (Status)")},
        // 4: the hotel's code in the E-Guard Y8 lock system, entered by the
        // site (no value until then).
        {QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) SELECT 'eguardy8', 0, NULL WHERE NOT EXISTS "
                        "(SELECT 1 FROM tambahan2 WHERE lower(trim(kode)) = 'eguardy8')")},
        // 5: the lists and postings find their rows without reading whole
        // tables: stays by status and room, folio lines by folio,
        // reservations by arrival.
        {QStringLiteral("CREATE INDEX IF NOT EXISTS tamu_status ON tamu (status, nokamar)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS tagihan_notagihan ON tagihan (notagihan)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS reservasi_tanggal_CI ON reservasi (tanggal_CI)")},
        // 6: the status board counts the bookings made today through an
        // index, not by reading every booking.
        {QStringLiteral("CREATE INDEX IF NOT EXISTS reservasi_tanggal_rs ON reservasi (tanggal_rs)")},
        // 7: the card columns a file was first given printed the cashier id
        // into the balance and the line number into the date. Columns still
        // as first given take the ones of a new file; a site's own stay.
        {QStringLiteral("UPDATE SetupKartu SET s1 = '0', s2 = '432', s3 = '1440', s4 = '2880', s5 = '3600', "
                        "s6 = '6480', s7 = '7632', s8 = '9216', s9 = '9504' "
                        "WHERE kode = '1' AND s1 = '72' AND s2 = '432' AND s3 = '1656' AND s4 = '2592' "
                        "AND s5 = '4536' AND s6 = '6048' AND s7 = '7560' AND s8 = '8352' AND s9 = '9072'")},
        // 8: the forecast finds the bookings of a week by their dates among
        // those not checked in, without reading the rest.
        {QStringLiteral("CREATE INDEX IF NOT EXISTS reservasi_arrival ON reservasi (Status_CI, tanggal_CI, Tanggal_CO)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS reservasi_departure ON reservasi (Status_CI, Tanggal_CO, tanggal_CI)")},
        // 9: the settings rows a new file got after the first files were
        // shipped, with the template's values; a row the site already has
        // keeps its own.
        {missingSetting(QStringLiteral("lockdir"), QStringLiteral("0, NULL")),
         missingSetting(QStringLiteral("remoteurl"), QStringLiteral("0, 'https://support.corvantis.example/remote'"))},
        // 10: the hotel file keeps what each posting wrote into the
        // accounting file, so that a posting a crash left in one file only
        // is found.
        {QStringLiteral("CREATE TABLE IF NOT EXISTS bukti_akuntansi (\n"
                        "    ID          INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                        "    jenis       TEXT COLLATE NOCASE NOT NULL,\n"
                        "    nomor       TEXT COLLATE NOCASE NOT NULL,\n"
                        "    notagihan   TEXT COLLATE NOCASE,\n"
                        "    tanggal     TEXT,\n"
                        "    jumlah      BIGINT NOT NULL DEFAULT 0\n"
                        ")"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS bukti_akuntansi_nomor ON bukti_akuntansi (nomor, jenis)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS bukti_akuntansi_tanggal ON bukti_akuntansi (jenis, tanggal)")},
        // 11: the card columns of step 7 let neighbouring values touch (the
        // line number ran into the date, the user id into the time) and put
        // the time past the guest card's edge, and the invoice title stood
        // where a long hotel name runs. Columns and title still as shipped
        // take the places of a new file; a site's own stay.
        {QStringLiteral("UPDATE SetupKartu SET s1 = '0', s2 = '432', s3 = '1368', s4 = '2664', s5 = '3312', "
                        "s6 = '5040', s7 = '6624', s8 = '8208', s9 = '8640' "
                        "WHERE kode = '1' AND s1 = '0' AND s2 = '432' AND s3 = '1440' AND s4 = '2880' "
                        "AND s5 = '3600' AND s6 = '6480' AND s7 = '7632' AND s8 = '9216' AND s9 = '9504'"),
         QStringLiteral("UPDATE header SET ye = 7056 WHERE keterangan = 'judul' AND ex = 0 AND ye = 6768")},
        // 12: the Booking List counts its guests, and finds a group's or a
        // status's bookings in arrival order, from indexes alone, without
        // reading or sorting the bookings themselves.
        {QStringLiteral("CREATE INDEX IF NOT EXISTS reservasi_pax ON reservasi (pax)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS reservasi_Grup_list ON reservasi (Grup, tanggal_CI, ID, pax)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS reservasi_Status_list ON reservasi (Status, tanggal_CI, ID, pax)")},
        // 13: work that grows with the archive finds its rows by index: the
        // purge the lines and reservations of the stays it removes, the
        // bills per travel agent each line's stay, the guest-history picker
        // its first screen, its lists and its search; the Booking List a
        // partner's bookings in arrival order, as it does a group's.
        {QStringLiteral("CREATE INDEX IF NOT EXISTS reservasi_travel_list ON reservasi (namatravel, tanggal_CI, ID, pax)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS reservasihis_Tanggal_CO ON reservasihis (Tanggal_CO)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS tamuhis_notamu ON tamuhis (notamu)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS tamuhis_tanggal_CI ON tamuhis (tanggal_CI)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS tamuhis_travel ON tamuhis (namatravel, tanggal_CI)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS tamuhis_nama ON tamuhis (nama, id, nokamar)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS tagihanhis_notamu ON tagihanhis (notamu)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS tagihanharianhis_notamu ON tagihanharianhis (notamu)")},
        // 14: each accounting document is first kept in the hotel file,
        // pending, with the rows the accounting file is to get, and marked
        // done once they are written there. The documents an earlier
        // version noted were written with their posting: they come over done.
        {QStringLiteral("DROP INDEX IF EXISTS bukti_akuntansi_nomor"),
         QStringLiteral("DROP INDEX IF EXISTS bukti_akuntansi_tanggal"),
         QStringLiteral("ALTER TABLE bukti_akuntansi RENAME TO bukti_akuntansi_lama"),
         QStringLiteral("CREATE TABLE bukti_akuntansi (\n"
                        "    ID          INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                        "    jenis       TEXT COLLATE NOCASE NOT NULL,\n"
                        "    nomor       TEXT COLLATE NOCASE NOT NULL,\n"
                        "    notagihan   TEXT COLLATE NOCASE,\n"
                        "    tanggal     TEXT,\n"
                        "    jumlah      BIGINT NOT NULL DEFAULT 0,\n"
                        "    selesai     TEXT NOT NULL DEFAULT 'Y',\n"
                        "    baris       BLOB\n"
                        ")"),
         QStringLiteral("INSERT INTO bukti_akuntansi (ID, jenis, nomor, notagihan, tanggal, jumlah, selesai) "
                        "SELECT ID, jenis, nomor, notagihan, tanggal, jumlah, 'Y' FROM bukti_akuntansi_lama ORDER BY ID"),
         QStringLiteral("DROP TABLE bukti_akuntansi_lama"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS bukti_akuntansi_nomor ON bukti_akuntansi (nomor, jenis)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS bukti_akuntansi_tanggal ON bukti_akuntansi (jenis, tanggal)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS bukti_akuntansi_selesai ON bukti_akuntansi (selesai)")},
        // 15: the history reports grouped by a column find their groups and
        // read each group's rows in print order by index: a group column
        // compared exactly, then the order of its rows (the bill and cash
        // lines also with the columns they are filtered on).
        {QStringLiteral("CREATE INDEX IF NOT EXISTS reservasihis_segmen_report ON reservasihis (segmen COLLATE BINARY, tanggal_CI, ID)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS reservasihis_kota_report ON reservasihis (kota COLLATE BINARY, tanggal_CI, ID)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS reservasihis_warga_report ON reservasihis (warga COLLATE BINARY, tanggal_CI, ID)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS reservasihis_namatravel_report ON reservasihis (namatravel COLLATE BINARY, tanggal_CI, ID)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS reservasihis_Status_report ON reservasihis (Status COLLATE BINARY, tanggal_CI, ID)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS tamuhis_Tanggal_CO_report ON tamuhis (Tanggal_CO COLLATE BINARY, tanggal_CI, id)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS tagihanhis_dept_report ON tagihanhis (kas, dept COLLATE BINARY, tanggal, nobill, ID, paket, kasir)")},
        // 16: the room-bill histories find a stay's first line, and read a
        // stay's lines in the order printed, from an index alone.
        {QStringLiteral("CREATE INDEX IF NOT EXISTS tagihanhis_stay_time ON tagihanhis (notagihan, tanggal, jam)")},
        // 17: a group's room bills walk the group's check-out days alone.
        {QStringLiteral("CREATE INDEX IF NOT EXISTS tamuhis_Grup_report ON tamuhis (Grup, Tanggal_CO)")},
        // 18: the transactions per revenue account read a large account's
        // lines in print order (by bill number) from an index; the stays
        // with a feedback are found without reading the others; a cashier's
        // bill and cash histories read that cashier's lines alone.
        {QStringLiteral("CREATE INDEX IF NOT EXISTS tagihanhis_account_bill ON tagihanhis (dept COLLATE BINARY, nobill, tanggal, ID, paket)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS tagihanhis_cashier_report ON tagihanhis (kas, kasir, dept COLLATE BINARY, tanggal, nobill, ID, paket)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS tamuhis_feedback ON tamuhis (Tanggal_CO, id) WHERE LENGTH(feedback) > 2")},
        // 19: the code column of step 11 cut a code of ten letters. Columns
        // still as shipped take the places of a new file, the code's box
        // wider and the columns after it moved on; a site's own stay.
        {QStringLiteral("UPDATE SetupKartu SET s1 = '0', s2 = '432', s3 = '1368', s4 = '2664', s5 = '3960', "
                        "s6 = '5688', s7 = '7272', s8 = '8856', s9 = '9288' "
                        "WHERE kode = '1' AND s1 = '0' AND s2 = '432' AND s3 = '1368' AND s4 = '2664' "
                        "AND s5 = '3312' AND s6 = '5040' AND s7 = '6624' AND s8 = '8208' AND s9 = '8640'")},
        // 20: the bookings' status indexes hold only the checked-in and the
        // cancelled bookings, the ones read by those statuses in ID order
        // (the status board's lists): every other look-up by status is served
        // by the arrival, departure and status-list indexes, which lead with
        // the same column. A booking moved out at night then leaves these
        // two only when it was in them, about 1,300 fewer pages rewritten a
        // night at 2,000 rooms.
        {QStringLiteral("DROP INDEX IF EXISTS reservasi_Status_CI"),
         QStringLiteral("DROP INDEX IF EXISTS reservasi_Status"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS reservasi_checked_in ON reservasi (Status_CI) WHERE Status_CI = 'Y'"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS reservasi_cancelled ON reservasi (Status) WHERE Status = 'Cancel'")},
        // 21: the remark column of step 19 cut the longest remark the night
        // audit writes on a line itself. Columns still as shipped take the
        // places of a new file, the remark's box wider and the total and
        // the balance moved on; a site's own stay.
        {QStringLiteral("UPDATE SetupKartu SET s1 = '0', s2 = '432', s3 = '1368', s4 = '2664', s5 = '3960', "
                        "s6 = '6048', s7 = '7416', s8 = '8856', s9 = '9288' "
                        "WHERE kode = '1' AND s1 = '0' AND s2 = '432' AND s3 = '1368' AND s4 = '2664' "
                        "AND s5 = '3960' AND s6 = '5688' AND s7 = '7272' AND s8 = '8856' AND s9 = '9288'")},
        // 22: the shipped last card line, 40, put the check-out card's
        // closing block on a second sheet at the shipped margins. Still as
        // shipped, it takes the last line a sheet holds with the closing
        // block, 39; a site's own stays (the prints hold it to the sheet).
        {QStringLiteral("UPDATE tambahan2 SET nilai = 39 WHERE kode = 'ba' AND nilai = 40 AND EXISTS "
                        "(SELECT 1 FROM SetupKartu WHERE kode = '1' AND MA = '1440' AND mb = '3000')")},
    };
    return steps;
}

const Steps &accountingSteps()
{
    static const Steps steps = {
        {CreateVersionTable},
    };
    return steps;
}

void setVersion(const QSqlDatabase &db, int version)
{
    platform::execSql(db, QStringLiteral("DELETE FROM schema_version"));
    platform::execSql(db, QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"), {version});
}

} // namespace

int schemaVersion(const QSqlDatabase &db)
{
    if (!platform::tableExists(db, QStringLiteral("schema_version")))
        return 0;
    return platform::scalarSql(db, QStringLiteral("SELECT MAX(version) FROM schema_version")).toInt();
}

SchemaCheck upgradeSchema(const QSqlDatabase &db, SchemaKind kind)
{
    const Steps &steps = kind == SchemaKind::Hotel ? hotelSteps() : accountingSteps();
    const int known = int(steps.size());
    const int found = schemaVersion(db);
    if (found > known)
        return SchemaCheck::TooNew;
    if (found == known)
        return SchemaCheck::Current;
    for (int version = found + 1; version <= known; ++version) {
        platform::Transaction t(db);
        for (const QString &statement : steps.at(version - 1))
            platform::execSql(db, statement);
        setVersion(db, version);
        t.commit();
    }
    return SchemaCheck::Upgraded;
}

QString newerSchemaText(const QString &file, int found, int known)
{
    return QStringLiteral("Database %1 dibuat oleh versi program yang lebih baru (versi data %2, program ini "
                          "mengenal sampai versi %3).\nPakai program yang lebih baru untuk membukanya.")
        .arg(file)
        .arg(found)
        .arg(known);
}

} // namespace core
