// The hotel file's accounting documents: the rows they keep, and the
// documents an earlier version noted, carried over by the upgrade.
#include "core/accountingoutbox.h"
#include "core/schemaversion.h"
#include "platform/database.h"
#include "platform/queries.h"
#include "support/fixture.h"

#include <QDataStream>
#include <QIODevice>

namespace {

using platform::Money;

class AccountingOutbox : public testsupport::HotelTest {};

} // namespace

TEST_F(AccountingOutbox, StoredRowsNameOnlyTheAccountingTablesAndColumns)
{
    core::AccountingRows rows;
    rows.add(QStringLiteral("piutang"), {QStringLiteral("nomor"), QStringLiteral("debet")},
             {QStringLiteral("EX0324070001"), Money::fromWhole(5).toSql()});
    rows.moveAccount(QStringLiteral("1101"), Money::fromWhole(1), Money(), Money::fromWhole(1));
    const core::AccountingRows back = core::AccountingRows::fromBlob(rows.toBlob());
    EXPECT_EQ(back.toBlob(), rows.toBlob());
    EXPECT_EQ(back.tables(), QStringList{QStringLiteral("piutang")});

    // Names that are not the accounting file's never reach a statement.
    const auto blobOf = [](const QVariantList &ops) {
        QByteArray blob;
        QDataStream out(&blob, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << qint32(1) << ops;
        return blob;
    };
    const QVariantList spoiled[] = {
        {QVariantList{QStringLiteral("add"), QStringLiteral("user1"), QStringList{QStringLiteral("nomor")},
                      QVariantList{1}}},
        {QVariantList{QStringLiteral("add"), QStringLiteral("piutang"),
                      QStringList{QStringLiteral("nomor) VALUES (1); DROP TABLE coa; --")}, QVariantList{1}}},
        {QVariantList{QStringLiteral("drop"), QStringLiteral("coa")}},
    };
    for (const QVariantList &ops : spoiled)
        EXPECT_THROW(core::AccountingRows::fromBlob(blobOf(ops)), platform::DbError);
    EXPECT_THROW(core::AccountingRows::fromBlob(QByteArray("not rows")), platform::DbError);
}

TEST_F(AccountingOutbox, TheUpgradeCarriesTheEarlierDocumentsOverAsDone)
{
    const QSqlDatabase hotel = db();
    for (const char *sql : {
             "DROP TABLE bukti_akuntansi",
             "CREATE TABLE bukti_akuntansi (ID INTEGER PRIMARY KEY AUTOINCREMENT, jenis TEXT COLLATE NOCASE NOT NULL, "
             "nomor TEXT COLLATE NOCASE NOT NULL, notagihan TEXT COLLATE NOCASE, tanggal TEXT, "
             "jumlah BIGINT NOT NULL DEFAULT 0)",
             "CREATE INDEX bukti_akuntansi_nomor ON bukti_akuntansi (nomor, jenis)",
             "CREATE INDEX bukti_akuntansi_tanggal ON bukti_akuntansi (jenis, tanggal)",
             "INSERT INTO bukti_akuntansi (ID, jenis, nomor, notagihan, tanggal, jumlah) "
             "VALUES (5, 'PIUTANG', 'EX0324070001', 'TG01250001', '2024-03-15', 7500000000)",
             "UPDATE schema_version SET version = 13",
         })
        platform::execSql(hotel, QString::fromLatin1(sql));
    EXPECT_EQ(core::upgradeSchema(hotel, core::SchemaKind::Hotel), core::SchemaCheck::Upgraded);
    EXPECT_EQ(platform::queryRows(hotel, QStringLiteral("SELECT ID, jenis, nomor, notagihan, tanggal, jumlah, selesai, "
                                                        "baris IS NULL FROM bukti_akuntansi"))
                  .data,
              (QList<QVariantList>{{5, "PIUTANG", "EX0324070001", "TG01250001", "2024-03-15", 7500000000LL, "Y", 1}}));
    // Nothing pending: the start reads nothing of the accounting file and says nothing.
    const core::OutboxRun run = core::finishPendingDocuments(hotel, file(QStringLiteral("gone.db")), 0);
    EXPECT_TRUE(run.finished.isEmpty() && run.waiting.isEmpty());
    EXPECT_TRUE(core::outboxText(run).isEmpty());
}

TEST_F(AccountingOutbox, TheStartsConnectionToTheAccountingFileNeverWaits)
{
    for (const int wait : {0, 250}) {
        const core::AccountingConnection c(file(QStringLiteral("bohotel.db")), {QStringLiteral("piutang")}, wait);
        ASSERT_TRUE(c.isOpen());
        EXPECT_EQ(platform::scalarSql(c.db(), QStringLiteral("PRAGMA busy_timeout")).toInt(), wait);
    }
    // A name ending in a blank is another file, taken whole.
    EXPECT_FALSE(core::AccountingConnection(file(QStringLiteral("bohotel.db ")), {}, 0).isOpen());
}
