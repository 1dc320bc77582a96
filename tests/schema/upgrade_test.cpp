// A file of the first versioned layout, upgraded, holds exactly the objects
// of a fresh template: the same tables, indexes and triggers, each with the
// same definition, and every settings row of the template. An object added to schema/hotel.sql without an upgrade
// step (or a step that makes it differently) shows up here by name.
#include "core/schemaversion.h"
#include "platform/database.h"
#include "schema/schemadb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace {

QString sourceFile(const QString &relative)
{
    QFile f(QDir(QStringLiteral(CORVANTIS_SOURCE_DIR)).filePath(relative));
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << relative.toStdString();
    return QString::fromUtf8(f.readAll());
}

// An object's definition as SQLite keeps it, with what does not change the
// object taken out: comments, layout, and IF NOT EXISTS (upgrade steps must
// be safe to run again, the template's statements need not be).
QString normalised(QString sql)
{
    static const QRegularExpression comment(QStringLiteral("--[^\n]*"));
    static const QRegularExpression ifNotExists(QStringLiteral("\\bIF\\s+NOT\\s+EXISTS\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression aroundPunctuation(QStringLiteral("\\s*([(),])\\s*"));
    sql.remove(comment).remove(ifNotExists);
    sql.replace(blanks, QStringLiteral(" "));
    sql.replace(aroundPunctuation, QStringLiteral("\\1"));
    return sql.trimmed();
}

// Every object of the file's catalogue as "type name on table: definition",
// sorted.
QStringList catalogue(const QSqlDatabase &db)
{
    platform::Sql q(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"));
    q.exec();
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1 %2 on %3: %4")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        normalised(q.value(3).toString()));
    std::sort(out.begin(), out.end());
    return out;
}

// What one catalogue holds and the other lacks, both ways, one line each.
QStringList differences(const QStringList &upgraded, const QStringList &fresh)
{
    const QSet<QString> u(upgraded.begin(), upgraded.end());
    const QSet<QString> f(fresh.begin(), fresh.end());
    QStringList out;
    for (const QString &o : fresh)
        if (!u.contains(o))
            out << QStringLiteral("missing after upgrade: ") + o;
    for (const QString &o : upgraded)
        if (!f.contains(o))
            out << QStringLiteral("only after upgrade: ") + o;
    return out;
}

// A database file in a folder of its own, made from the given scripts.
class ScratchDatabase {
public:
    ScratchDatabase(const QString &name, const QStringList &scripts)
        : m_name(QStringLiteral("scratch-") + name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(m_dir.filePath(name));
        EXPECT_TRUE(db.open());
        for (const QString &script : scripts)
            platform::runSqlScript(db, script);
    }
    ~ScratchDatabase()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    ScratchDatabase(const ScratchDatabase &) = delete;
    ScratchDatabase &operator=(const ScratchDatabase &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QTemporaryDir m_dir;
    QString m_name;
};

// The settings rows (tambahan2) as "kode | nilai | nilai2", sorted by code.
QStringList settings(const QSqlDatabase &db)
{
    platform::Sql q(db, QStringLiteral("SELECT kode, nilai, nilai2 FROM tambahan2 ORDER BY kode"));
    q.exec();
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1 | %2 | %3")
                   .arg(q.value(0).toString(), q.value(1).isNull() ? QStringLiteral("NULL") : q.value(1).toString(),
                        q.value(2).isNull() ? QStringLiteral("NULL") : q.value(2).toString());
    return out;
}

// A first-shipped file: the first versioned layout with the settings rows
// its template had, each changed by `site` before the upgrade.
struct Upgraded {
    QStringList catalogue, settings;
};
Upgraded upgradedVersionOne(const QStringList &site = {})
{
    ScratchDatabase old(QStringLiteral("v1.db"), {sourceFile(QStringLiteral("tests/schema/data/hotel-v1.sql")),
                                                  sourceFile(QStringLiteral("tests/schema/data/hotel-v1-settings.sql"))});
    for (const QString &statement : site)
        platform::execSql(old.db(), statement);
    EXPECT_EQ(core::schemaVersion(old.db()), 1);
    EXPECT_EQ(core::upgradeSchema(old.db(), core::SchemaKind::Hotel), core::SchemaCheck::Upgraded);
    EXPECT_EQ(core::schemaVersion(old.db()), core::HotelSchemaVersion);
    return {catalogue(old.db()), settings(old.db())};
}

// A template made from the sources, with hotel.sql changed by `change`.
QStringList templateFrom(const std::function<QString(QString)> &change)
{
    ScratchDatabase fresh(QStringLiteral("template.db"),
                          {change(sourceFile(QStringLiteral("schema/hotel.sql"))),
                           sourceFile(QStringLiteral("schema/template.sql")),
                           sourceFile(QStringLiteral("schema/nationality.sql"))});
    return catalogue(fresh.db());
}

TEST(SchemaUpgrade, AVersionOneFileUpgradedHoldsTheTemplatesObjectsAndSettings)
{
    const testsupport::BuiltDatabase built(QStringLiteral("New/hotelbaru.db"));
    const QStringList fresh = catalogue(built.db());
    ASSERT_GT(fresh.size(), 50);
    const Upgraded upgraded = upgradedVersionOne();
    EXPECT_EQ(differences(upgraded.catalogue, fresh), QStringList());
    // Every settings row a new file gets, with the template's values; the
    // last card line of a file from before keeps its 40 where its card
    // margins are not the ones shipped with it (the prints hold it to the
    // sheet).
    QStringList template_ = settings(built.db());
    for (QString &r : template_)
        if (r.startsWith(QStringLiteral("ba | ")))
            r = QStringLiteral("ba | 40 | -");
    EXPECT_EQ(differences(upgraded.settings, template_), QStringList());
}

// A site's own values stay as they are; only the rows it lacks are added.
TEST(SchemaUpgrade, TheSettingsStepKeepsASitesOwnValues)
{
    const testsupport::BuiltDatabase built(QStringLiteral("New/hotelbaru.db"));
    QStringList expected = settings(built.db());
    const auto replace = [&](const QString &kode, const QString &row) {
        for (QString &r : expected)
            if (r.startsWith(kode + QStringLiteral(" | ")))
                r = row;
    };
    replace(QStringLiteral("cit"), QStringLiteral("cit | 0 | 1400"));
    replace(QStringLiteral("ba"), QStringLiteral("ba | 40 | -"));
    replace(QStringLiteral("lockdir"), QStringLiteral("LockDir | 0 | /opt/locks"));
    const Upgraded upgraded = upgradedVersionOne(
        {QStringLiteral("UPDATE tambahan2 SET nilai2 = '1400' WHERE kode = 'cit'"),
         // A site that set the folder by hand before the upgrade.
         QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) VALUES ('LockDir', 0, '/opt/locks')")});
    std::sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(upgraded.settings, expected);
}

TEST(SchemaUpgrade, AnObjectOfTheTemplateWithoutItsUpgradeStepIsNamed)
{
    const QStringList upgraded = upgradedVersionOne().catalogue;
    // The sources as they stand make what the upgrade makes.
    EXPECT_EQ(differences(upgraded, templateFrom([](QString s) { return s; })), QStringList());

    const struct {
        const char *what;
        std::function<QString(QString)> change;
        QStringList found;
    } cases[] = {
        {"an added index",
         [](QString s) { return s + QStringLiteral("\nCREATE INDEX kamar_tipe ON kamar (tipe);\n"); },
         {QStringLiteral("missing after upgrade: index kamar_tipe on kamar: CREATE INDEX kamar_tipe ON kamar(tipe)")}},
        {"an added table",
         [](QString s) { return s + QStringLiteral("\n-- planted\nCREATE TABLE planted (\n    kode TEXT\n);\n"); },
         {QStringLiteral("missing after upgrade: table planted on planted: CREATE TABLE planted(kode TEXT)")}},
        {"an index made on other columns",
         [](QString s) {
             return s.replace(QStringLiteral("CREATE INDEX kamar_nomor ON kamar (nomor);"),
                              QStringLiteral("CREATE INDEX kamar_nomor ON kamar (nomor, tipe);"));
         },
         {QStringLiteral("missing after upgrade: index kamar_nomor on kamar: CREATE INDEX kamar_nomor ON "
                         "kamar(nomor,tipe)"),
          QStringLiteral("only after upgrade: index kamar_nomor on kamar: CREATE INDEX kamar_nomor ON kamar(nomor)")}},
        {"a dropped index",
         [](QString s) { return s.remove(QStringLiteral("CREATE INDEX tagihan_co ON tagihan (co, Import, eod);")); },
         {QStringLiteral("only after upgrade: index tagihan_co on tagihan: CREATE INDEX tagihan_co ON "
                         "tagihan(co,Import,eod)")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(differences(upgraded, templateFrom(c.change)), c.found);
    }
}

} // namespace
