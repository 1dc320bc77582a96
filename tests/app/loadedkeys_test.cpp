// A save keys the row it writes by the record as the window loaded it
// (`loaded`), never by the record as edited: the edited record's key is the
// text of a locked box by then, or whatever a window put in it, and a key
// taken from it would write another row than the one checked as loaded.
// So a routine with a parameter `loaded` reads the key of the loaded
// record's type from no other record it is handed. The key of each type
// saved so is listed here; a new type fails until its key is named (empty
// for a form of one row, which has none).

#include "app/sourcescan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The key fields of each record type a routine takes as `loaded`.
const QHash<QString, QStringList> Keys = {
    {QStringLiteral("Room"), {QStringLiteral("nomor")}},
    {QStringLiteral("RoomType"), {QStringLiteral("kode")}},
    {QStringLiteral("Location"), {QStringLiteral("kode")}},
    {QStringLiteral("Partner"), {QStringLiteral("kode")}},
    {QStringLiteral("RevenueAccount"), {QStringLiteral("kode")}},
    {QStringLiteral("Member"), {QStringLiteral("id")}},
    {QStringLiteral("GuestRecord"), {QStringLiteral("notamu")}},
    {QStringLiteral("PackageLine"), {QStringLiteral("bill")}},
    {QStringLiteral("records::Deposit"), {QStringLiteral("ID"), QStringLiteral("nomor")}},
    {QStringLiteral("records::Reservation"), {QStringLiteral("noreservasi")}},
    // Forms of one row, and figures whose key is handed over as a value.
    {QStringLiteral("BillPrintForm"), {}},
    {QStringLiteral("HeaderForm"), {}},
    {QStringLiteral("HotelIdentity"), {}},
    {QStringLiteral("LinkAccounts"), {}},
    {QStringLiteral("PropertySettingsForm"), {}},
    {QStringLiteral("BudgetFigures"), {}},
};

// The end of the body whose '{' is at `open`.
qsizetype bodyEnd(const QString &text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('{'))
            ++depth;
        else if (text.at(i) == QLatin1Char('}') && --depth == 0)
            return i;
    }
    return text.size();
}

// In the .cpp files, each read of a loaded record's key from another record, as
// "file: routine: parameter.key"; and each type taken as `loaded` whose key
// is not listed, as "file: routine: no key listed for Type".
QStringList keyFaults(const QList<testsupport::SourceFile> &files)
{
    static const QRegularExpression definition(QStringLiteral(
        R"re(\b(\w+)\s*\(([^(){};]*\bconst\s+([\w:]+)\s*&\s*loaded\b[^(){};]*)\)\s*(?:const\s*)?\{)re"));
    static const QRegularExpression parameter(QStringLiteral(R"re(\bconst\s+([\w:]+)\s*&\s*(\w+)\s*$)re"));
    static const QStringList notRecords = {QStringLiteral("QSqlDatabase"), QStringLiteral("QString"),
                                           QStringLiteral("core::Actor")};
    QStringList out;
    for (const testsupport::SourceFile &f : files) {
        if (!f.path.endsWith(QLatin1String(".cpp"))) // a header's templates compare records, they save none
            continue;
        auto m = definition.globalMatch(f.text);
        while (m.hasNext()) {
            const auto d = m.next();
            const QString routine = d.captured(1);
            const QString type = d.captured(3);
            if (notRecords.contains(type)) // a value as loaded (a code), no record with a key
                continue;
            if (!Keys.contains(type)) {
                out << QStringLiteral("%1: %2: no key listed for %3").arg(f.path, routine, type);
                continue;
            }
            const qsizetype open = d.capturedEnd() - 1;
            const QString body = f.text.mid(open, bodyEnd(f.text, open) - open);
            for (const QString &p : d.captured(2).split(QLatin1Char(','))) {
                const auto q = parameter.match(p.section(QLatin1Char('='), 0, 0).trimmed());
                if (!q.hasMatch() || q.captured(2) == QLatin1String("loaded") || notRecords.contains(q.captured(1)))
                    continue;
                for (const QString &key : Keys.value(type)) {
                    if (body.contains(QRegularExpression(QStringLiteral(R"re(\b%1\s*\.\s*%2\b)re").arg(q.captured(2), key))))
                        out << QStringLiteral("%1: %2: %3.%4").arg(f.path, routine, q.captured(2), key);
                }
            }
        }
    }
    return out;
}

TEST(LoadedKeys, EverySaveKeysItsRowByTheRecordAsLoaded)
{
    const QList<testsupport::SourceFile> files = testsupport::sourceFiles(QStringLiteral(CORVANTIS_SOURCE_DIR "/src"));
    ASSERT_GE(files.size(), 100);
    EXPECT_EQ(keyFaults(files).join(QLatin1Char('\n')).toStdString(), std::string());
}

void plant(const QDir &root, const QString &file, const QString &text)
{
    root.mkpath(QFileInfo(root.filePath(file)).path());
    QFile f(root.filePath(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// The edited record's key is found, through a record of another type too;
// the loaded record's own key, another field of the edited record, and the
// key of a record the save only names are not; a new type asks for its key.
TEST(LoadedKeysPlanted, EachKeyFromTheEditedRecordIsFound)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    plant(root, QStringLiteral("setup/saves.cpp"),
          QStringLiteral("void updateRoom(const QSqlDatabase &db, const Room &loaded, const Room &typed)\n{\n"
                         "    find(db, loaded.nomor);\n    bind(typed.tipe);\n    bind(typed.nomor);\n}\n"
                         "void updatePackageHeader(const QSqlDatabase &db, const RevenueAccount &loaded,\n"
                         "                         const PackageHeader &header)\n{\n    bind(header.kode.trimmed());\n}\n"
                         "void setReservationRoom(const QSqlDatabase &db, const records::Reservation &loaded,\n"
                         "                        const Room &room, const QString &noreservasi)\n{\n"
                         "    bind(room.nomor);\n    bind(loaded.noreservasi);\n}\n"
                         "void saveShift(const QSqlDatabase &db, const Shift &loaded, const Shift &shift)\n{\n}\n"));
    EXPECT_EQ(keyFaults(testsupport::sourceFiles(root.path())).join(QLatin1Char('\n')).toStdString(),
              QStringList({QStringLiteral("setup/saves.cpp: updateRoom: typed.nomor"),
                           QStringLiteral("setup/saves.cpp: updatePackageHeader: header.kode"),
                           QStringLiteral("setup/saves.cpp: saveShift: no key listed for Shift")})
                  .join(QLatin1Char('\n'))
                  .toStdString());
}

} // namespace
