// Links run only downward: a folder of src/ may include its own headers and
// those of the folders below it, never a folder above it or a window folder
// beside it. The libraries' include roots already refuse most of that at
// build time; this reads every #include so a fault is named plainly.

#include "support/printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// The order of the layers, lowest first; folders of one rank never include
// each other.
const QList<QStringList> Layers = {
    {QStringLiteral("platform")},
    {QStringLiteral("handoffs"), QStringLiteral("locksdk")},
    {QStringLiteral("core")},
    {QStringLiteral("records")},
    {QStringLiteral("setup")},
    {QStringLiteral("frontoffice"), QStringLiteral("cashier"), QStringLiteral("audit"), QStringLiteral("keycards"),
     QStringLiteral("rooms"), QStringLiteral("users"), QStringLiteral("statistics"), QStringLiteral("reports"),
     QStringLiteral("accounting")},
    {QStringLiteral("app")},
};

// Folders outside the hotel's layers, with what each may include besides
// itself: the lock test program uses the lock libraries without the
// hotel; the card library stands alone.
const QHash<QString, QStringList> Apart = {
    {QStringLiteral("locktest"), {QStringLiteral("platform"), QStringLiteral("locksdk")}},
    {QStringLiteral("cardlib"), {}},
};

int rankOf(const QString &folder)
{
    for (int i = 0; i < Layers.size(); ++i) {
        if (Layers.at(i).contains(folder))
            return i;
    }
    return -1;
}

bool mayInclude(const QString &from, const QString &to)
{
    if (from == to)
        return true;
    if (Apart.contains(from))
        return Apart.value(from).contains(to);
    const int f = rankOf(from);
    const int t = rankOf(to);
    return f >= 0 && t >= 0 && t < f;
}

// Every include of src/ that breaks the order, as "file: folder/header".
// A folder that is in no layer is itself a fault, so a new folder is placed
// on purpose.
QStringList violations(const QString &srcRoot)
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([^"/]+)/[^"]+")"));
    QStringList out;
    const QDir root(srcRoot);
    for (const QString &folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (rankOf(folder) < 0 && !Apart.contains(folder)) {
            out << folder + QStringLiteral(": a folder in no layer");
            continue;
        }
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                out << root.relativeFilePath(path) + QStringLiteral(": unreadable");
                continue;
            }
            QTextStream in(&file);
            while (!in.atEnd()) {
                const QString line = in.readLine();
                const auto m = include.match(line);
                if (!m.hasMatch())
                    continue;
                const QString to = m.captured(1);
                // An include naming no folder of src/ is the folder's own
                // (a header beside it) or a generated one.
                if (!root.exists(to))
                    continue;
                if (!mayInclude(folder, to))
                    out << root.relativeFilePath(path) + QStringLiteral(": ") + line.trimmed();
            }
        }
    }
    return out;
}

TEST(Layering, EveryIncludeOfTheSourcesRunsDownward)
{
    const QString src = QStringLiteral(CORVANTIS_SOURCE_DIR "/src");
    ASSERT_TRUE(QDir(src).exists(QStringLiteral("platform")));
    EXPECT_EQ(violations(src), QStringList());
}

void plant(const QDir &root, const QString &file, const QString &text)
{
    root.mkpath(QFileInfo(root.filePath(file)).path());
    QFile f(root.filePath(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

TEST(Layering, NamesEachIncludeThatRunsUpOrSideways)
{
    struct Case {
        const char *file;
        const char *include;
        bool allowed;
    };
    const Case cases[] = {
        {"core/login.cpp", "setup/rooms.h", false},         // up
        {"platform/grid.cpp", "handoffs/tipekamar.h", false}, // up
        {"handoffs/x.h", "locksdk/x.h", false},             // beside, one rank
        {"cashier/x.cpp", "frontoffice/x.h", false},        // window folder beside
        {"records/x.cpp", "setup/x.h", false},
        {"locktest/x.cpp", "core/x.h", false},
        {"cardlib/x.cpp", "platform/x.h", false},
        {"setup/x.cpp", "records/x.h", true},
        {"cashier/x.cpp", "setup/x.h", true},
        {"core/x.cpp", "core/y.h", true},
        {"app/main.cpp", "cashier/x.h", true},
        {"locktest/x.cpp", "locksdk/x.h", true},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QDir root(dir.path());
        const QString to = QString::fromLatin1(c.include);
        plant(root, to, QString());
        plant(root, QString::fromLatin1(c.file), QStringLiteral("#include \"%1\"\n").arg(to));
        const QStringList found = violations(dir.path());
        if (c.allowed)
            EXPECT_EQ(found, QStringList()) << c.file << " -> " << c.include;
        else
            EXPECT_EQ(found, QStringList{QStringLiteral("%1: #include \"%2\"").arg(QString::fromLatin1(c.file), to)})
                << c.file << " -> " << c.include;
    }
    QTemporaryDir dir;
    plant(QDir(dir.path()), QStringLiteral("gadgets/x.cpp"), QString());
    EXPECT_EQ(violations(dir.path()), QStringList{QStringLiteral("gadgets: a folder in no layer")});
}

} // namespace
