// The move of finished reservations, folio lines, daily charges and stays
// into the history tables.
#include "audit/archive.h"

#include "audit/auditdb.h"
#include "platform/database.h"
#include "platform/queries.h"
#include "support/fixture.h"

using audittest::exec;
using audittest::scalar;

namespace {

// Snapshots over this list cover both sides of the move, so a row that vanished from a live table
// without arriving in its history table would show up as a difference, and so would a stray copy.
const QStringList LiveAndHistory = {QStringLiteral("reservasi"),     QStringLiteral("reservasihis"),
                                    QStringLiteral("tagihan"),       QStringLiteral("tagihanhis"),
                                    QStringLiteral("tagihanharian"), QStringLiteral("tagihanharianhis"),
                                    QStringLiteral("tamu"),          QStringLiteral("tamuhis")};

// The column lists below are written as adjacent string literals that the compiler joins, so a
// piece that is continued needs its trailing blank. Without it "idtravel" and "namatravel" would
// merge into one unknown column name. Doubled blanks do no harm, because empty parts are skipped.
QStringList columns(const char *list)
{
    return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The same names are used to fill the live table and to read both the live and the history table,
// so a name belongs here if both tables have that column. Status_CI is set by reservation() apart
// from this list and is not compared.
const QStringList ReservationColumns = columns(
    "norsv nama nokamar alamat kota identitas noid tanggal_rs tanggal_CI Tanggal_CO pax Status catatan idtravel "
    "namatravel lama Grup NoMember telp email tmplahir tgllahir kelamin agama kerja kawin warga segmen nationality");
// tanggaleod and qty are missing here on purpose of the comparison: line() sets them on the live
// row, but the history table is not read for them.
const QStringList LineColumns = columns(
    "tanggal nobill notagihan notamu dept keterangan jumlah tax service TOTAL saldo cetak kasir jam Import kas eod "
    "co paket");
// KodePak is given to the live row by daily() and stays outside the column comparison.
const QStringList DailyColumns =
    columns("notagihan nobill notamu dept jumlah tax service TOTAL keterangan kasir Status paket");
// segmen and tagihke are written by stay() in addition to these and are not compared with the
// history row.
const QStringList StayColumns = columns(
    "nokamar notamu nama Status tanggal_CI Tanggal_CO notagihan harian totaltagihan waktuCO pax tanggal_rs alamat "
    "kota identitas noid idtravel namatravel catatan lama Grup NoMember WaktuCI telp email tmplahir tgllahir kelamin "
    "agama kerja kawin warga nationality feedback");
// Columns named here get a number from row(), the rest get text. A new numeric column that is left
// out would be filled with a string such as "jumlah-BL1'".
const QStringList Numbers = columns("pax lama jumlah tax service TOTAL saldo harian totaltagihan");

// Fixture for the move into history. The builders write one live row at a time, archive() runs the
// move and commits it, and keys() and values() read back what each side holds. The builders use
// different seeds, 1 to 4, so generated numbers of different tables do not coincide.
class Archive : public testsupport::HotelTest {
protected:
    // A row whose every history column holds a value of its own ("nama-R1",
    // numbers from the seed), with the given columns set as told.
    void row(const QString &table, const QStringList &cols, const QString &key, int seed,
             const QVariantMap &set)
    {
        // These three lists grow together, one entry per column, because the values are bound by
        // position. An entry added to one of them alone would shift the later values into the
        // wrong columns.
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (const QString &c : cols) {
            names << c;
            marks << QStringLiteral("?");
            // A value the caller gives wins over a generated one. A generated number is the seed
            // times 100 plus the column's position, counted from 1 because the name has already
            // been appended: with seed 2, jumlah is seventh and gets 207, tax gets 208. Two such
            // columns swapped on the way to history would therefore differ. Generated text ends in
            // an apostrophe, so the move also has to cope with quotes inside values.
            if (set.contains(c))
                values << set.value(c);
            else if (Numbers.contains(c))
                values << QVariant(qlonglong(seed * 100 + int(names.size())));
            else
                values << QVariant(c + QStringLiteral("-") + key + QStringLiteral("'"));
        }
        // Adds the columns the caller sets that are not in the history list, such as Status_CI or
        // qty. The match is case-sensitive: "status" given beside a listed "Status" would name the
        // same column twice.
        for (auto it = set.begin(); it != set.end(); ++it) {
            if (!cols.contains(it.key())) {
                names << it.key();
                marks << QStringLiteral("?");
                values << it.value();
            }
        }
        // Table and column names cannot be bound as SQL parameters, so they are joined into the
        // text. The values go through the placeholders.
        platform::Sql q(db(), QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                                  names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                  marks.join(QStringLiteral(", ")) + QStringLiteral(")"));
        for (const QVariant &v : values)
            q.bind(v);
        q.exec();
    }

    // statusCi is a QVariant so that a test can store NULL as well as "Y" or "N".
    void reservation(const QString &norsv, const QVariant &statusCi, const QString &status)
    {
        row(QStringLiteral("reservasi"), ReservationColumns, norsv, 1,
            {{QStringLiteral("norsv"), norsv},
             {QStringLiteral("Status_CI"), statusCi},
             {QStringLiteral("Status"), status}});
    }
    // The three flags decide whether the line may move: co, import and eod must all be "Y". A
    // paket other than "-" ties the line to a package partner.
    void line(const QString &nobill, const QString &notamu, const char *co, const char *import, const char *eod,
              const QString &paket = QStringLiteral("-"))
    {
        row(QStringLiteral("tagihan"), LineColumns, nobill, 2,
            {{QStringLiteral("nobill"), nobill},
             {QStringLiteral("notamu"), notamu},
             {QStringLiteral("co"), QString::fromLatin1(co)},
             {QStringLiteral("Import"), QString::fromLatin1(import)},
             {QStringLiteral("eod"), QString::fromLatin1(eod)},
             {QStringLiteral("paket"), paket},
             {QStringLiteral("tanggaleod"), QStringLiteral("2024-03-14")},
             {QStringLiteral("qty"), 1}});
    }
    // Status "CO" makes the charge ready for history, "CI" keeps it live.
    void daily(const QString &nobill, const QString &notamu, const char *status)
    {
        row(QStringLiteral("tagihanharian"), DailyColumns, nobill, 3,
            {{QStringLiteral("nobill"), nobill},
             {QStringLiteral("notamu"), notamu},
             {QStringLiteral("Status"), QString::fromLatin1(status)},
             {QStringLiteral("KodePak"), QStringLiteral("-")}});
    }
    // Status "CO" marks a stay that may move. Columns not set here are generated with seed 4, for
    // instance 408 for harian, the eighth column.
    void stay(const QString &notamu, const char *status)
    {
        row(QStringLiteral("tamu"), StayColumns, notamu, 4,
            {{QStringLiteral("notamu"), notamu},
             {QStringLiteral("Status"), QString::fromLatin1(status)},
             {QStringLiteral("segmen"), QStringLiteral("S")},
             {QStringLiteral("tagihke"), QStringLiteral("TG")}});
    }

    // Runs the move in a transaction of its own and commits it, so the reads that follow see the
    // final state. Captions are appended to the member and not cleared first, so a second call in
    // one test would add to those of the first.
    audit::ArchiveCounts archive()
    {
        platform::Transaction tx(db());
        const audit::ArchiveCounts counts = audit::ArchiveToHistory(db(), [this](const QString &c) { captions << c; });
        tx.commit();
        return counts;
    }

    // Returns one column as text in the given order. Ordering a history table by its row key gives
    // the order in which the rows arrived, which is how the tests check the sequence of the move.
    QStringList keys(const QString &table, const QString &key, const QString &order)
    {
        const platform::Rows rows =
            platform::queryRows(db(), QStringLiteral("SELECT ") + key + QStringLiteral(" FROM ") + table +
                                          QStringLiteral(" ORDER BY ") + order);
        QStringList out;
        for (const QVariantList &r : rows.data)
            out << r.value(0).toString();
        return out;
    }

    // There is no ORDER BY, so the result is meant for a table with a single row; the caller
    // checks the count before it compares.
    platform::Rows values(const QString &table, const QStringList &cols)
    {
        return platform::queryRows(db(), QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                                             QStringLiteral(" FROM ") + table);
    }

    // Progress captions in the order in which the move announced them.
    QStringList captions;
};

// Each row misses its condition: the reservation is neither checked in nor cancelled, the line has
// no flag set, and the charge and the stay are still "CI". The captions for daily charges and
// stays are then not expected, while the first two appear even with nothing to move.
TEST_F(Archive, NothingToMoveShowsTheFirstTwoCaptionsAndWritesNothing)
{
    reservation(QStringLiteral("R1"), QStringLiteral("N"), QStringLiteral("Confirmed"));
    line(QStringLiteral("BL1"), QStringLiteral("CI1"), "N", "N", "N");
    daily(QStringLiteral("RT1"), QStringLiteral("CI1"), "CI");
    stay(QStringLiteral("CI1"), "CI");
    const QStringList before = audittest::snapshot(db(), LiveAndHistory);

    const audit::ArchiveCounts counts = archive();

    EXPECT_EQ(captions, (QStringList{audit::ArchiveReservationsCaption, audit::ArchiveFolioLinesCaption}));
    // Compares with the literal texts as well, so a changed constant is noticed. The blank at the
    // end of the second caption is part of the text.
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("Refresh Data Reservasi"), QStringLiteral("Refresh Data Tagihan Tamu ")}));
    EXPECT_EQ(counts.reservations + counts.folioLines + counts.dailyCharges + counts.stays, 0);
    EXPECT_EQ(audittest::snapshot(db(), LiveAndHistory), before);
}

// Mixes finished and unfinished rows in the four tables and checks three things for each: the
// count returned, the keys left behind and the keys that arrived, in order.
TEST_F(Archive, MovesEachTablesFinishedRowsAndKeepsTheRest)
{
    // R1 moves because Status_CI is "Y", R3 because it is cancelled and R4 because it is deleted.
    // R2 and R5 stay; R5 shows that a NULL Status_CI does not count as checked in.
    reservation(QStringLiteral("R1"), QStringLiteral("Y"), QStringLiteral("Confirmed"));
    reservation(QStringLiteral("R2"), QStringLiteral("N"), QStringLiteral("Confirmed"));
    reservation(QStringLiteral("R3"), QStringLiteral("N"), QStringLiteral("Cancel"));
    reservation(QStringLiteral("R4"), QVariant(), QStringLiteral("Deleted"));
    reservation(QStringLiteral("R5"), QVariant(), QStringLiteral("Open"));
    // BL7 of stay CI1 comes first by stay, though written last.
    line(QStringLiteral("BL1"), QStringLiteral("CI2"), "Y", "Y", "Y");
    line(QStringLiteral("BL2"), QStringLiteral("CI2"), "N", "Y", "Y"); // stay in house
    line(QStringLiteral("BL3"), QStringLiteral("CI2"), "Y", "Y", "N"); // not audited yet
    line(QStringLiteral("BL4"), QStringLiteral("CI2"), "Y", "N", "Y"); // not exported
    // A package pair: the component carries the number PACK and points to BL6, and the package
    // line BL6 points back to PACK. Both are finished and move together.
    line(QStringLiteral("PACK"), QStringLiteral("CI2"), "Y", "Y", "Y", QStringLiteral("BL6"));
    line(QStringLiteral("BL6"), QStringLiteral("CI2"), "Y", "Y", "Y", QStringLiteral("PACK"));
    line(QStringLiteral("BL7"), QStringLiteral("CI1"), "Y", "Y", "Y");
    // RT1 is written before RT3 but belongs to the later stay CI2, so the history is expected to
    // receive RT3 first. RT2 is still "CI" and remains.
    daily(QStringLiteral("RT1"), QStringLiteral("CI2"), "CO");
    daily(QStringLiteral("RT2"), QStringLiteral("CI3"), "CI");
    daily(QStringLiteral("RT3"), QStringLiteral("CI1"), "CO");
    stay(QStringLiteral("CI1"), "CO");
    stay(QStringLiteral("CI3"), "CI");
    stay(QStringLiteral("CI4"), "CO"); // its line BL4 is not exported: the stay moves, the line stays

    const audit::ArchiveCounts counts = archive();

    EXPECT_EQ(captions, (QStringList{audit::ArchiveReservationsCaption, audit::ArchiveFolioLinesCaption,
                                     audit::ArchiveDailyChargesCaption, audit::ArchiveStaysCaption}));
    EXPECT_EQ(counts.reservations, 3);
    // BL1, PACK, BL6 and BL7 have the three flags set. BL2, BL3 and BL4 each lack a different one,
    // so each flag is shown to matter by itself.
    EXPECT_EQ(counts.folioLines, 4);
    EXPECT_EQ(counts.dailyCharges, 2);
    EXPECT_EQ(counts.stays, 2);
    EXPECT_EQ(keys(QStringLiteral("reservasi"), QStringLiteral("norsv"), QStringLiteral("ID")),
              (QStringList{QStringLiteral("R2"), QStringLiteral("R5")}));
    EXPECT_EQ(keys(QStringLiteral("reservasihis"), QStringLiteral("norsv"), QStringLiteral("ID")),
              (QStringList{QStringLiteral("R1"), QStringLiteral("R3"), QStringLiteral("R4")}));
    EXPECT_EQ(keys(QStringLiteral("tagihan"), QStringLiteral("nobill"), QStringLiteral("ID")),
              (QStringList{QStringLiteral("BL2"), QStringLiteral("BL3"), QStringLiteral("BL4")}));
    // CI1 sorts before CI2, which puts BL7 first. Within CI2 the lines keep the order in which
    // they were written; sorting by number would have put BL6 before PACK.
    EXPECT_EQ(
        keys(QStringLiteral("tagihanhis"), QStringLiteral("nobill"), QStringLiteral("ID")),
        (QStringList{QStringLiteral("BL7"), QStringLiteral("BL1"), QStringLiteral("PACK"), QStringLiteral("BL6")}));
    EXPECT_EQ(keys(QStringLiteral("tagihanharian"), QStringLiteral("NoBill"), QStringLiteral("ID")),
              QStringList{QStringLiteral("RT2")});
    // Read by SQLite's built-in rowid, which here gives the order of insertion.
    EXPECT_EQ(keys(QStringLiteral("tagihanharianhis"), QStringLiteral("nobill"), QStringLiteral("rowid")),
              (QStringList{QStringLiteral("RT3"), QStringLiteral("RT1")}));
    EXPECT_EQ(keys(QStringLiteral("tamu"), QStringLiteral("notamu"), QStringLiteral("id")),
              QStringList{QStringLiteral("CI3")});
    EXPECT_EQ(keys(QStringLiteral("tamuhis"), QStringLiteral("notamu"), QStringLiteral("id")),
              (QStringList{QStringLiteral("CI1"), QStringLiteral("CI4")}));
}

// Moves one finished row per table and compares the history row with a copy of the live row taken
// beforehand, column by column.
TEST_F(Archive, HistoryRowsHoldTheLiveValuesColumnForColumn)
{
    // columns is a reference, which is sound because the lists are constants of the file and
    // outlive this local table.
    struct Table {
        QString live, history;
        const QStringList &columns;
    };
    reservation(QStringLiteral("R1"), QStringLiteral("Y"), QStringLiteral("Confirmed"));
    line(QStringLiteral("BL1"), QStringLiteral("CI1"), "Y", "Y", "Y");
    daily(QStringLiteral("RT1"), QStringLiteral("CI1"), "CO");
    stay(QStringLiteral("CI1"), "CO");
    const QList<Table> tables = {{QStringLiteral("reservasi"), QStringLiteral("reservasihis"), ReservationColumns},
                                 {QStringLiteral("tagihan"), QStringLiteral("tagihanhis"), LineColumns},
                                 {QStringLiteral("tagihanharian"), QStringLiteral("tagihanharianhis"), DailyColumns},
                                 {QStringLiteral("tamu"), QStringLiteral("tamuhis"), StayColumns}};
    // The live values have to be read before the move, since the rows are gone from the live
    // tables afterwards.
    QList<platform::Rows> live;
    for (const Table &t : tables)
        live << values(t.live, t.columns);

    archive();

    for (int i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(tables[i].history.toStdString());
        const platform::Rows history = values(tables[i].history, tables[i].columns);
        // These stop the test before the loop below reads row 0 of an empty result.
        ASSERT_EQ(history.count(), 1);
        ASSERT_EQ(live[i].count(), 1);
        for (int c = 0; c < tables[i].columns.size(); ++c)
            EXPECT_EQ(history.value(0, c), live[i].value(0, c)) << tables[i].columns[c].toStdString();
    }
    // Two empty values would also compare equal above. The builder put 408 into harian, so a
    // positive number proves that a real value was carried over.
    EXPECT_TRUE(scalar(db(), QStringLiteral("SELECT harian FROM tamuhis")).toLongLong() > 0);
}

// Loses one of two finished stays on the way to history. The step has to notice the loss by
// itself, because the database reports no error for it.
TEST_F(Archive, AHistoryRowThatDoesNotArriveFailsTheStepAndTheRollbackKeepsEverything)
{
    reservation(QStringLiteral("R1"), QStringLiteral("Y"), QStringLiteral("Confirmed"));
    line(QStringLiteral("BL1"), QStringLiteral("CI1"), "Y", "Y", "Y");
    daily(QStringLiteral("RT1"), QStringLiteral("CI1"), "CO");
    stay(QStringLiteral("CI1"), "CO");
    stay(QStringLiteral("CI2"), "CO");
    // RAISE(IGNORE) makes SQLite skip the insert of CI2 silently and go on, while CI1 still
    // arrives. Deleting the live rows without checking what arrived would lose CI2 for good.
    exec(db(), QStringLiteral("CREATE TRIGGER drop_one BEFORE INSERT ON tamuhis WHEN NEW.notamu = 'CI2' "
                              "BEGIN SELECT RAISE(IGNORE); END"));
    // Taken after the rows and the trigger are in place, so the later comparison shows just what
    // the move left behind.
    const QStringList before = audittest::snapshot(db(), LiveAndHistory);

    {
        // archive() would commit, so the move is called directly here. The inner block ends the
        // transaction uncommitted, and that has to happen before the tables are compared again.
        platform::Transaction tx(db());
        EXPECT_THROW(audit::ArchiveToHistory(db()), platform::DbError);
    }

    EXPECT_EQ(audittest::snapshot(db(), LiveAndHistory), before);
}

} // namespace
