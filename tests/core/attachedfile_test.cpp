// A second database file attached to the hotel connection, so that one
// transaction writes both and they commit as one.
#include "core/attachedfile.h"

#include "core/connection.h"
#include "platform/database.h"
#include "platform/queries.h"
#include "support/fixture.h"

#include <QFile>

namespace {

class AttachedFileTest : public testsupport::HotelTest {
protected:
    QStringList schemas() const
    {
        QStringList names;
        for (const QVariantList &row : platform::queryRows(db(), QStringLiteral("PRAGMA database_list")).data)
            names << row.value(1).toString();
        return names;
    }
    QString accountingPath() const { return file(QStringLiteral("bohotel.db")); }
    // The tables each attachment in these tests asks for.
    static const inline QStringList Tables = {QStringLiteral("hjurnal")};
};

} // namespace

TEST_F(AttachedFileTest, OneTransactionWritesBothFilesAndTheFileGoesAgain)
{
    const QStringList before = schemas();
    {
        // The order matters: SQLite refuses ATTACH inside a transaction, so the file comes first.
        // Being declared before tx, it is also destroyed after it, when no transaction is open to
        // hinder the detach.
        core::AttachedFile acc(db(), accountingPath(), QStringLiteral("acc"), Tables);
        ASSERT_TRUE(acc.isOpen());
        platform::Transaction tx(db());
        platform::execSql(db(), QStringLiteral("INSERT INTO ") + acc.tables().table("hjurnal") +
                                    QStringLiteral(" (nomor) VALUES ('EX1')"));
        // The unqualified name posting reaches the hotel's own table, so this transaction has now
        // written to both files.
        platform::execSql(db(), QStringLiteral("UPDATE posting SET jam = '01:02:03' WHERE kode = 'EX'"));
        // A second file cannot be attached inside the transaction.
        EXPECT_THROW(core::AttachedFile(db(), accountingPath(), QStringLiteral("again"), Tables), platform::DbError);
        tx.commit();
    }
    EXPECT_EQ(schemas(), before);
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT jam FROM posting WHERE kode = 'EX'")).toString(),
              QStringLiteral("01:02:03"));
    // Reading through the separate accounting connection shows that the row was really committed
    // to the file.
    const QSqlDatabase backOffice = core::backOfficeDb();
    EXPECT_EQ(platform::scalarSql(backOffice, QStringLiteral("SELECT COUNT(*) FROM hjurnal WHERE nomor = 'EX1'")).toInt(),
              1);
}

TEST_F(AttachedFileTest, AFileThatCannotCommitWithTheHotelOrIsNoneIsRefused)
{
    const QStringList before = schemas();
    QFile text(file(QStringLiteral("notes.db")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a database at all, just some words to fill the first page of a file");
    text.close();
    // These paths are refused through isOpen() without an exception: empty, absent, a folder,
    // plain text and the hotel's own file.
    for (const QString &path : {QString(), file(QStringLiteral("gone.db")), folder(), file(QStringLiteral("notes.db")),
                                file(QStringLiteral("data.db"))}) {
        core::AttachedFile acc(db(), path, QStringLiteral("acc"), Tables);
        EXPECT_FALSE(acc.isOpen()) << qPrintable(path);
        EXPECT_EQ(schemas(), before) << qPrintable(path);
    }
    // SQLite by default creates a missing file when it opens one, so a refused path must not leave
    // a new database behind.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("gone.db"))));

    // A file in WAL keeps its own commit apart: the two would not be one.
    platform::execSql(core::backOfficeDb(), QStringLiteral("PRAGMA journal_mode = WAL"));
    EXPECT_THROW(core::AttachedFile(db(), accountingPath(), QStringLiteral("acc"), Tables), platform::DbError);
    // An object whose constructor throws gets no destructor call, so the constructor itself must
    // leave nothing attached.
    EXPECT_EQ(schemas(), before);
}
