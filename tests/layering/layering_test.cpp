// Links run only downward: a folder of src/ may include its own headers and
// those of the folders below it, never a folder above it or a window folder
// beside it. The libraries' include roots already refuse most of that at
// build time; this reads every #include so a fault is named plainly.
//
// platform and core are each two libraries in one folder: the files named
// in the folder's widgetfree.txt make the widget-free library (platformdata,
// coredata), the rest the library with the windows. records and the
// widget-free libraries reach only widget-free code: no header of Qt
// Widgets or Qt Print Support, no file of a library with windows, and no
// such library among their links.

#include "support/printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// The order of the layers, lowest first; units of one rank never include
// each other.
const QList<QStringList> Layers = {
    {QStringLiteral("platformdata")},
    {QStringLiteral("platform")},
    {QStringLiteral("handoffs"), QStringLiteral("locksdk")},
    {QStringLiteral("coredata")},
    {QStringLiteral("core")},
    {QStringLiteral("records")},
    {QStringLiteral("setup")},
    {QStringLiteral("frontoffice"), QStringLiteral("cashier"), QStringLiteral("audit"), QStringLiteral("keycards"),
     QStringLiteral("rooms"), QStringLiteral("users"), QStringLiteral("statistics"), QStringLiteral("reports"),
     QStringLiteral("accounting")},
    {QStringLiteral("app")},
};

// The units that use no widgets; they include only each other.
const QStringList WidgetFree = {QStringLiteral("platformdata"), QStringLiteral("coredata"),
                                QStringLiteral("records")};

// Folders outside the hotel's layers, with what each may include besides
// itself: the lock test program uses the lock libraries without the
// hotel; the card library stands alone.
const QHash<QString, QStringList> Apart = {
    {QStringLiteral("locktest"), {QStringLiteral("platformdata"), QStringLiteral("platform"), QStringLiteral("locksdk")}},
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
    if (WidgetFree.contains(from) && !WidgetFree.contains(to))
        return false;
    const int f = rankOf(from);
    const int t = rankOf(to);
    return f >= 0 && t >= 0 && t < f;
}

// The stems (file names without .h/.cpp) a folder's widgetfree.txt names;
// empty when the folder is one library.
QSet<QString> widgetFreeStems(const QDir &root, const QString &folder)
{
    QSet<QString> stems;
    QFile list(root.filePath(folder + QStringLiteral("/widgetfree.txt")));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return stems;
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            stems.insert(line);
    }
    return stems;
}

// The unit a file of src/ belongs to: its folder, or the folder's
// widget-free library.
QString unitOf(const QDir &root, const QString &folder, const QString &file)
{
    if (widgetFreeStems(root, folder).contains(QFileInfo(file).completeBaseName()))
        return folder + QStringLiteral("data");
    return folder;
}

// The headers of Qt's widget libraries, by name ("QWidget", "QPrinter").
QSet<QString> widgetHeaders()
{
    QSet<QString> names;
    for (const char *dir : {CORVANTIS_QT_WIDGETS_DIR, CORVANTIS_QT_PRINTSUPPORT_DIR}) {
        const QStringList files = QDir(QString::fromLocal8Bit(dir)).entryList(QDir::Files);
        for (const QString &f : files)
            names.insert(f);
    }
    return names;
}

// Every include of src/ that breaks the order, as "file: folder/header".
// A folder that is in no layer is itself a fault, so a new folder is placed
// on purpose.
QStringList violations(const QString &srcRoot)
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"/]+)/([^"]+)")re"));
    static const QRegularExpression qtInclude(QStringLiteral(R"(^\s*#\s*include\s*<(Q\w+)>)"));
    static const QSet<QString> widgets = widgetHeaders();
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
            const QString from = unitOf(root, folder, path);
            QTextStream in(&file);
            while (!in.atEnd()) {
                const QString line = in.readLine();
                if (WidgetFree.contains(from)) {
                    const auto q = qtInclude.match(line);
                    if (q.hasMatch() && widgets.contains(q.captured(1))) {
                        out << root.relativeFilePath(path) + QStringLiteral(": ") + line.trimmed();
                        continue;
                    }
                }
                const auto m = include.match(line);
                if (!m.hasMatch())
                    continue;
                const QString to = m.captured(1);
                // An include naming no folder of src/ is the folder's own
                // (a header beside it) or a generated one.
                if (!root.exists(to))
                    continue;
                if (!mayInclude(from, unitOf(root, to, m.captured(2))))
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

TEST(Layering, TheWidgetFreeLibrariesReachNoWidgets)
{
    struct Case {
        const char *file;
        const char *line;
        bool allowed;
    };
    const Case cases[] = {
        {"records/x.cpp", "#include \"platform/messages.h\"", false}, // the library with the windows
        {"records/x.cpp", "#include \"core/connection.h\"", false},
        {"records/x.cpp", "#include <QWidget>", false},
        {"records/x.h", "#include <QPrinter>", false},
        {"platform/database.cpp", "#include \"platform/grid.h\"", false},
        {"platform/database.cpp", "#include <QProgressBar>", false},
        {"core/settings.cpp", "#include \"core/connection.h\"", false},
        {"core/settings.cpp", "#include \"platform/messages.h\"", false},
        {"records/x.cpp", "#include \"platform/database.h\"", true},
        {"records/x.cpp", "#include \"core/settings.h\"", true},
        {"records/x.cpp", "#include <QSqlDatabase>", true},
        {"core/settings.cpp", "#include \"platform/database.h\"", true},
        {"platform/grid.cpp", "#include \"platform/database.h\"", true},
        {"platform/grid.cpp", "#include <QTableView>", true},
        {"core/connection.cpp", "#include \"core/settings.h\"", true},
        {"setup/x.cpp", "#include <QWidget>", true},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QDir root(dir.path());
        plant(root, QStringLiteral("platform/widgetfree.txt"), QStringLiteral("# widget-free\ndatabase\n"));
        plant(root, QStringLiteral("core/widgetfree.txt"), QStringLiteral("settings\n"));
        for (const char *header : {"platform/messages.h", "platform/grid.h", "platform/database.h",
                                   "core/connection.h", "core/settings.h"})
            plant(root, QString::fromLatin1(header), QString());
        const QString line = QString::fromLatin1(c.line);
        plant(root, QString::fromLatin1(c.file), line + QLatin1Char('\n'));
        const QStringList found = violations(dir.path());
        if (c.allowed)
            EXPECT_EQ(found, QStringList()) << c.file << ": " << c.line;
        else
            EXPECT_EQ(found, QStringList{QString::fromLatin1(c.file) + QStringLiteral(": ") + line})
                << c.file << ": " << c.line;
    }
}

// The libraries each library links, as the build configured them
// ("records: coredata"), read from the file the build writes.
QHash<QString, QStringList> linkGraph(const QString &text)
{
    QHash<QString, QStringList> graph;
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        QStringList deps;
        for (const QString &d : line.mid(colon + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            deps << d.trimmed();
        graph.insert(line.left(colon).trimmed(), deps);
    }
    return graph;
}

// What `target` links, directly or through the libraries it links, that a
// widget-free library must not: Qt's widget libraries and our libraries
// with windows.
QStringList widgetLinks(const QHash<QString, QStringList> &graph, const QString &target)
{
    static const QStringList refused = {QStringLiteral("Qt6::Widgets"), QStringLiteral("Qt6::PrintSupport"),
                                        QStringLiteral("platform"), QStringLiteral("core")};
    QStringList out;
    QSet<QString> seen;
    QStringList todo{target};
    while (!todo.isEmpty()) {
        const QString t = todo.takeFirst();
        for (const QString &d : graph.value(t)) {
            if (seen.contains(d))
                continue;
            seen.insert(d);
            if (refused.contains(d))
                out << t + QStringLiteral(" links ") + d;
            todo << d;
        }
    }
    return out;
}

TEST(Layering, RecordsAndTheWidgetFreeLibrariesLinkNoWidgets)
{
    QFile f(QStringLiteral(CORVANTIS_LINKS_FILE));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const auto graph = linkGraph(QString::fromUtf8(f.readAll()));
    ASSERT_TRUE(graph.value(QStringLiteral("records")).contains(QStringLiteral("coredata")));
    for (const char *target : {"records", "coredata", "platformdata"})
        EXPECT_EQ(widgetLinks(graph, QString::fromLatin1(target)), QStringList()) << target;
    // The libraries with windows do link them, which the check sees.
    EXPECT_FALSE(widgetLinks(graph, QStringLiteral("setup")).isEmpty());

    const auto planted = linkGraph(QStringLiteral("records: coredata\ncoredata: platformdata;helpers\n"
                                                  "helpers: Qt6::Core;Qt6::Widgets\nplatformdata: Qt6::Sql\n"));
    EXPECT_EQ(widgetLinks(planted, QStringLiteral("records")), QStringList{QStringLiteral("helpers links Qt6::Widgets")});
}

} // namespace
