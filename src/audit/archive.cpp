#include "audit/archive.h"

#include "platform/database.h"

#include <QStringList>
#include <QVariantList>

namespace audit {

namespace {

// One move: the live table, its selection with the values it binds, the
// order rows reach history in, and the history columns (named as in the
// live table) in the order they are filled. The order's columns carry a
// unary plus: a sort key the planner may not serve by an index, so it
// never trades the selection's index for a walk of the whole table in
// that order (on a file with statistics it would, to spare the sort).
struct Move {
    QString live;
    QString where;
    QVariantList values;
    QString order;
    QString history;
    QStringList columns;
    QString caption;
    bool captionAlways;
};

const QString Yes = QStringLiteral("Y");
const QString CheckedOut = QStringLiteral("CO");

QList<Move> moves()
{
    return {
        {QStringLiteral("reservasi"),
         // Each condition a look-up of its own index: an OR of the two
         // columns reads the whole table.
         QStringLiteral("ID IN (SELECT ID FROM reservasi WHERE Status_CI = ? "
                        "UNION ALL SELECT ID FROM reservasi WHERE Status IN (?, ?))"),
         {Yes, QStringLiteral("Deleted"), QStringLiteral("Cancel")},
         QStringLiteral("+ID"),
         QStringLiteral("reservasihis"),
         {QStringLiteral("norsv"), QStringLiteral("nama"), QStringLiteral("nokamar"), QStringLiteral("alamat"),
          QStringLiteral("kota"), QStringLiteral("identitas"), QStringLiteral("noid"), QStringLiteral("tanggal_rs"),
          QStringLiteral("tanggal_CI"), QStringLiteral("Tanggal_CO"), QStringLiteral("pax"), QStringLiteral("Status"),
          QStringLiteral("catatan"), QStringLiteral("idtravel"), QStringLiteral("namatravel"), QStringLiteral("lama"),
          QStringLiteral("Grup"), QStringLiteral("NoMember"), QStringLiteral("telp"), QStringLiteral("email"),
          QStringLiteral("tmplahir"), QStringLiteral("tgllahir"), QStringLiteral("kelamin"), QStringLiteral("agama"),
          QStringLiteral("kerja"), QStringLiteral("kawin"), QStringLiteral("warga"), QStringLiteral("segmen"),
          QStringLiteral("nationality")},
         ArchiveReservationsCaption,
         true},
        {QStringLiteral("tagihan"),
         QStringLiteral("co = ? AND Import = ? AND eod = ?"),
         {Yes, Yes, Yes},
         QStringLiteral("+notamu, +ID"),
         QStringLiteral("tagihanhis"),
         {QStringLiteral("tanggal"), QStringLiteral("nobill"), QStringLiteral("notagihan"), QStringLiteral("notamu"),
          QStringLiteral("dept"), QStringLiteral("keterangan"), QStringLiteral("jumlah"), QStringLiteral("tax"),
          QStringLiteral("service"), QStringLiteral("TOTAL"), QStringLiteral("saldo"), QStringLiteral("cetak"),
          QStringLiteral("kasir"), QStringLiteral("jam"), QStringLiteral("Import"), QStringLiteral("kas"),
          QStringLiteral("eod"), QStringLiteral("co"), QStringLiteral("paket")},
         ArchiveFolioLinesCaption,
         true},
        {QStringLiteral("tagihanharian"),
         QStringLiteral("Status = ?"),
         {CheckedOut},
         QStringLiteral("+notamu, +ID"),
         QStringLiteral("tagihanharianhis"),
         {QStringLiteral("notagihan"), QStringLiteral("nobill"), QStringLiteral("notamu"), QStringLiteral("dept"),
          QStringLiteral("jumlah"), QStringLiteral("tax"), QStringLiteral("service"), QStringLiteral("TOTAL"),
          QStringLiteral("keterangan"), QStringLiteral("kasir"), QStringLiteral("Status"), QStringLiteral("paket")},
         ArchiveDailyChargesCaption,
         false},
        {QStringLiteral("tamu"),
         QStringLiteral("status = ?"),
         {CheckedOut},
         QStringLiteral("+id"),
         QStringLiteral("tamuhis"),
         {QStringLiteral("nokamar"), QStringLiteral("notamu"), QStringLiteral("nama"), QStringLiteral("Status"),
          QStringLiteral("tanggal_CI"), QStringLiteral("Tanggal_CO"), QStringLiteral("notagihan"),
          QStringLiteral("harian"), QStringLiteral("totaltagihan"), QStringLiteral("waktuCO"), QStringLiteral("pax"),
          QStringLiteral("tanggal_rs"), QStringLiteral("alamat"), QStringLiteral("kota"), QStringLiteral("identitas"),
          QStringLiteral("noid"), QStringLiteral("idtravel"), QStringLiteral("namatravel"), QStringLiteral("catatan"),
          QStringLiteral("lama"), QStringLiteral("Grup"), QStringLiteral("NoMember"), QStringLiteral("WaktuCI"),
          QStringLiteral("telp"), QStringLiteral("email"), QStringLiteral("tmplahir"), QStringLiteral("tgllahir"),
          QStringLiteral("kelamin"), QStringLiteral("agama"), QStringLiteral("kerja"), QStringLiteral("kawin"),
          QStringLiteral("warga"), QStringLiteral("nationality"), QStringLiteral("feedback")},
         ArchiveStaysCaption,
         false},
    };
}

int run(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    platform::Sql q(db, sql);
    for (const QVariant &v : values)
        q.bind(v);
    q.exec();
    return q.rowsAffected();
}

// Copies and deletes one move's selection; the number of rows moved.
int moveRows(const QSqlDatabase &db, const Move &m, const ArchiveCaption &caption)
{
    if (m.captionAlways && caption)
        caption(m.caption);
    const QString selection = QStringLiteral(" FROM ") + m.live + QStringLiteral(" WHERE ") + m.where;

    // The history table is never read, nor the selection counted: within
    // the run's transaction the copy and the delete take the same rows, so
    // their own counts say whether every selected row arrived.
    const QString columns = m.columns.join(QStringLiteral(", "));
    const QString copy = QStringLiteral("INSERT INTO ") + m.history + QStringLiteral(" (") + columns +
                         QStringLiteral(") SELECT ") + columns + selection + QStringLiteral(" ORDER BY ") + m.order;
    const int arrived = run(db, copy, m.values);
    if (arrived > 0 && !m.captionAlways && caption)
        caption(m.caption);
    const int deleted = run(db, QStringLiteral("DELETE") + selection, m.values);
    if (arrived != deleted)
        throw platform::DbError(copy, QStringLiteral("ArchiveToHistory"),
                                QStringLiteral("%1: %2 rows arrived in %3, %4 deleted")
                                    .arg(m.live)
                                    .arg(arrived)
                                    .arg(m.history)
                                    .arg(deleted));
    return arrived;
}

} // namespace

ArchiveCounts ArchiveToHistory(const QSqlDatabase &db, const ArchiveCaption &caption)
{
    const QList<Move> all = moves();
    ArchiveCounts counts;
    counts.reservations = moveRows(db, all[0], caption);
    counts.folioLines = moveRows(db, all[1], caption);
    counts.dailyCharges = moveRows(db, all[2], caption);
    counts.stays = moveRows(db, all[3], caption);
    return counts;
}

} // namespace audit
