// Every window name the program uses names a registered window, or one on
// the list of windows not built yet: the menu, the dashboard's tiles, the
// lists' entry windows and Select callers and the entries' lists as the
// sources set them up, the names handed across folders, and every literal
// name the sources hand the registry. Every registered window carries its
// name and the program's icon.

#include "app/registerall.h"
#include "app/sourcescan.h"
#include "core/menutree.h"
#include "handoffs/windows.h"
#include "platform/programicon.h"
#include "platform/splash.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

using platform::windows;

// Windows the program names but does not have yet. A name leaves this list
// when its window is registered.
const QStringList NotBuiltYet = {};

class WindowNames : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        testsupport::registerEverything();
    }

    // Each name that is neither registered nor on the list, with where it
    // was found.
    QStringList unknown(const QList<QPair<QString, QString>> &named) const
    {
        QStringList out;
        for (const auto &[name, where] : named) {
            if (!windows().isRegistered(name) && !NotBuiltYet.contains(name, Qt::CaseInsensitive))
                out << where + QStringLiteral(": ") + name;
        }
        return out;
    }
};

// The constants a window name may be written as in the sources: each
// window class's Name ("isilokasi::Name", defined in its file or set in
// its class) and each name of
// handoffs/windows.h ("handoffs::windows::isipos", also without
// "handoffs::"), with the text each holds.
QHash<QString, QString> nameConstants(const QList<testsupport::SourceFile> &files)
{
    static const QRegularExpression className(
        QStringLiteral(R"re(\bconst\s+QString\s+(\w+)::Name\s*=\s*QStringLiteral\(\s*"([^"]*)")re"));
    static const QRegularExpression handed(
        QStringLiteral(R"re(\binline\s+const\s+QString\s+(\w+)\s*=\s*QStringLiteral\(\s*"([^"]*)")re"));
    // A Name set in its class: the class begun last before it.
    static const QRegularExpression classBegins(QStringLiteral(R"re(\bclass\s+(\w+)\b[^;{]*\{)re"));
    static const QRegularExpression inClass(QStringLiteral(
        R"re(\b(?:inline\s+static|static\s+inline)\s+const\s+QString\s+Name\s*=\s*QStringLiteral\(\s*"([^"]*)")re"));
    QHash<QString, QString> out;
    for (const testsupport::SourceFile &f : files) {
        auto c = className.globalMatch(f.text);
        while (c.hasNext()) {
            const auto m = c.next();
            out.insert(m.captured(1) + QStringLiteral("::Name"), m.captured(2));
        }
        auto n = inClass.globalMatch(f.text);
        while (n.hasNext()) {
            const auto m = n.next();
            QString owner;
            auto k = classBegins.globalMatch(f.text.left(m.capturedStart()));
            while (k.hasNext())
                owner = k.next().captured(1);
            if (!owner.isEmpty())
                out.insert(owner + QStringLiteral("::Name"), m.captured(1));
        }
        if (f.path == QLatin1String("handoffs/windows.h")) {
            auto h = handed.globalMatch(f.text);
            while (h.hasNext()) {
                const auto m = h.next();
                out.insert(QStringLiteral("handoffs::windows::") + m.captured(1), m.captured(2));
                out.insert(QStringLiteral("windows::") + m.captured(1), m.captured(2));
            }
        }
    }
    return out;
}

// The names the sources set lists and entry windows up with, each with its
// file: a list's entry window (setEntryWindow), the callers of its Select
// buttons (addSelect, addCheckedSelect) and the lists an entry reloads
// after a save (setListWindows). A name is written as a literal, a
// constant of its file that a literal or a window's Name sets, a window's
// Name (bare Name in the window's own file) or a name of
// handoffs/windows.h; any other argument is kept as written, so it names
// no window and is reported.
QList<QPair<QString, QString>> setUpNames(const QString &srcRoot)
{
    static const QString argument = QStringLiteral(R"re(\s*((?:QStringLiteral\(\s*)?"[^"]*"\)?|[A-Za-z_][\w:]*)\s*)re");
    static const QRegularExpression entry(QStringLiteral(R"re(\bsetEntryWindow\()re") + argument + QStringLiteral(R"re(\))re"));
    static const QRegularExpression select(QStringLiteral(R"re(\badd(?:Checked)?Select\(\s*(?:[^,()]|\([^()]*\))+,)re") +
                                           argument + QStringLiteral("[,)]"));
    static const QRegularExpression lists(QStringLiteral(R"re(\bsetListWindows\(\s*\{([^}]*)\}\s*\))re"));
    static const QRegularExpression literal(QStringLiteral(R"re(^(?:QStringLiteral\(\s*)?"([^"]*)"\)?$)re"));
    static const QRegularExpression held(QStringLiteral(
        R"re(\bconst\s+QString\s+([A-Za-z_]\w*)\s*=\s*QStringLiteral\(\s*"([^"]*)")re"));
    static const QRegularExpression aliased(
        QStringLiteral(R"re(\bconst\s+QString\s*&\s*([A-Za-z_]\w*)\s*=\s*([A-Za-z_][\w:]*)\s*;)re"));
    static const QRegularExpression ownName(
        QStringLiteral(R"re(\bconst\s+QString\s+\w+::Name\s*=\s*QStringLiteral\(\s*"([^"]*)")re"));

    const QList<testsupport::SourceFile> files = testsupport::sourceFiles(srcRoot);
    const QHash<QString, QString> constants = nameConstants(files);
    QList<QPair<QString, QString>> out;
    for (const testsupport::SourceFile &f : files) {
        if (f.path.startsWith(QLatin1String("platform/")))
            continue; // the set-ups' own definitions
        QHash<QString, QString> local;
        auto h = held.globalMatch(f.text);
        while (h.hasNext()) {
            const auto m = h.next();
            local.insert(m.captured(1), m.captured(2));
        }
        auto a = aliased.globalMatch(f.text);
        while (a.hasNext()) {
            const auto m = a.next();
            local.insert(m.captured(1), constants.value(m.captured(2), m.captured(2)));
        }
        if (const auto own = ownName.match(f.text); own.hasMatch())
            local.insert(QStringLiteral("Name"), own.captured(1));
        const auto resolve = [&](const QString &written) {
            const QString arg = written.trimmed();
            if (const auto m = literal.match(arg); m.hasMatch())
                return m.captured(1);
            return local.value(arg, constants.value(arg, arg));
        };
        QStringList args;
        for (const QRegularExpression *re : {&entry, &select}) {
            auto m = re->globalMatch(f.text);
            while (m.hasNext())
                args << m.next().captured(1);
        }
        auto l = lists.globalMatch(f.text);
        while (l.hasNext())
            args << l.next().captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &arg : std::as_const(args))
            out.append({resolve(arg), f.path});
    }
    return out;
}

TEST_F(WindowNames, EveryNameTheWindowsAndMenusUseIsKnownAndEachWindowCarriesItsNameAndIcon)
{
    QList<QPair<QString, QString>> named;
    for (const core::MenuItem &item : core::menuTree()) {
        if (item.window)
            named.append({*item.window, QStringLiteral("menu ") + QString::fromLatin1(item.name)});
    }
    for (const QString &name : {handoffs::windows::isipos, handoffs::windows::isiDeposito, handoffs::windows::isitamu,
                                handoffs::windows::isiMember, handoffs::windows::isireservasi,
                                handoffs::windows::pospendapatan, handoffs::windows::Sediakamar, handoffs::windows::Denah,
                                handoffs::windows::DLXeeder,
                                handoffs::windows::DlOnindo, handoffs::windows::DLDLock, handoffs::windows::DlEguard,
                                handoffs::windows::DlGuardY8, handoffs::windows::lunas,
                                handoffs::windows::daftarReservasi,
                                handoffs::windows::Extend, handoffs::windows::TagihanRutin,
                                handoffs::windows::statistik, handoffs::windows::Optimasi2,
                                handoffs::windows::tutuphari, handoffs::windows::hotelid})
        named.append({name, QStringLiteral("handoffs/windows.h")});

    const QStringList registered = windows().names();
    ASSERT_GE(registered.size(), 15);
    for (const QString &name : registered) {
        QWidget *w = windows().get(name);
        ASSERT_TRUE(w) << name.toStdString();
        EXPECT_EQ(w->objectName(), name);
        EXPECT_EQ(w->windowIcon().pixmap(32).toImage(), platform::programIcon().pixmap(32).toImage()) << name.toStdString();
    }
    const QList<QPair<QString, QString>> setUps = setUpNames(QStringLiteral(CORVANTIS_SOURCE_DIR "/src"));
    // The scan finds the set-ups, and reads each kind of name: a class's
    // Name, a name of handoffs/windows.h, a constant of the file.
    const auto setUp = [&](const char *name, const char *file) {
        return setUps.contains({QString::fromLatin1(name), QString::fromLatin1(file)});
    };
    EXPECT_TRUE(setUp("isilokasi", "setup/lokasi.cpp"));
    EXPECT_TRUE(setUp("lokasi", "setup/isilokasi.cpp"));
    EXPECT_TRUE(setUp("isipos", "setup/tipekamar.cpp"));
    EXPECT_TRUE(setUp("penghubung", "accounting/Dperkiraan_sok.cpp"));
    EXPECT_TRUE(setUp("daftarReservasi", "frontoffice/pilihkamar.cpp"));
    EXPECT_TRUE(setUp("pindahkamar", "frontoffice/pilihkamar.cpp"));
    EXPECT_TRUE(setUp("pospendapatan", "setup/isipos.cpp"));
    ASSERT_GE(setUps.size(), 30);
    named.append(setUps);
    EXPECT_EQ(unknown(named), QStringList());
}

TEST_F(WindowNames, ASetUpNameOfNoWindowIsFound)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("setup"));
    QFile f(dir.filePath(QStringLiteral("setup/planted.cpp")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("const QString planted::Name = QStringLiteral(\"planted\");\n"
            "const QString Caller = QStringLiteral(\"nocaller\");\n"
            "planted::planted() {\n"
            "    setEntryWindow(noentry::Name);\n"
            "    Command5 = addSelect(QStringLiteral(\"Command5\"), Caller);\n"
            "    Command6 = addCheckedSelect(QString::fromLatin1(name), handoffs::windows::nowhere, [] { return true; });\n"
            "    setListWindows({Name, QStringLiteral(\"nolist\")});\n"
            "}\n");
    f.close();
    EXPECT_EQ(unknown(setUpNames(dir.path())),
              (QStringList{"setup/planted.cpp: noentry::Name", "setup/planted.cpp: nocaller",
                           "setup/planted.cpp: handoffs::windows::nowhere", "setup/planted.cpp: planted",
                           "setup/planted.cpp: nolist"}));
}

TEST_F(WindowNames, EveryLiteralNameInTheSourcesIsKnown)
{
    EXPECT_EQ(unknown(testsupport::literalNames(QStringLiteral(CORVANTIS_SOURCE_DIR "/src"))), QStringList());
}

TEST_F(WindowNames, ALiteralNameOfNoWindowIsFound)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("planted.cpp")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("void f() {\n"
            "    platform::windows().show(QStringLiteral(\"nosuchwindow\"));\n"
            "    reg.show(\"frmuser\");\n"
            "    setEntryWindow(QStringLiteral(\"noentry\"));\n"
            "    Command5 = addSelect(QStringLiteral(\"Command5\"), QStringLiteral(\"nocaller\"));\n"
            "}\n");
    f.close();
    EXPECT_EQ(unknown(testsupport::literalNames(dir.path())),
              (QStringList{"planted.cpp: nosuchwindow", "planted.cpp: noentry", "planted.cpp: nocaller"}));
}

// The window names of the glossary's window table: the first cell of each
// row under "## Windows", up to the next section.
QStringList glossaryWindows(const QString &glossary)
{
    static const QRegularExpression row(QStringLiteral(R"(^\|\s*`([^`]+)`\s*\|)"));
    QStringList names;
    bool inWindows = false;
    for (const QString &line : glossary.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("## ")))
            inWindows = line.trimmed() == QLatin1String("## Windows");
        else if (inWindows) {
            const auto m = row.match(line);
            if (m.hasMatch())
                names << m.captured(1);
        }
    }
    return names;
}

// Each registered window without a glossary row, and each row that names
// no registered window.
QStringList glossaryFaults(const QStringList &registered, const QString &glossary)
{
    const QStringList rows = glossaryWindows(glossary);
    QStringList out;
    for (const QString &name : registered)
        if (!rows.contains(name))
            out << QStringLiteral("no glossary row: ") + name;
    for (const QString &name : rows)
        if (!registered.contains(name))
            out << QStringLiteral("glossary row of no window: ") + name;
    return out;
}

// Each file a row of the glossary's window table names in its last cell
// that is not in `sourceDir`: a name with an ending must be that file, a
// name without one must be a header or a source file.
QStringList glossaryMissingFiles(const QString &glossary, const QString &sourceDir)
{
    static const QRegularExpression row(QStringLiteral(R"(^\|\s*`([^`]+)`\s*\|.*\|([^|]*)\|\s*$)"));
    static const QRegularExpression file(QStringLiteral("`([^`]+)`"));
    QStringList out;
    bool inWindows = false;
    const QDir src(sourceDir);
    for (const QString &line : glossary.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("## "))) {
            inWindows = line.trimmed() == QLatin1String("## Windows");
            continue;
        }
        const auto m = row.match(line);
        if (!inWindows || !m.hasMatch())
            continue;
        auto files = file.globalMatch(m.captured(2));
        while (files.hasNext()) {
            const QString name = files.next().captured(1);
            const bool found = name.contains(QLatin1Char('.'))
                                   ? src.exists(name)
                                   : src.exists(name + QStringLiteral(".h")) || src.exists(name + QStringLiteral(".cpp"));
            if (!found)
                out << m.captured(1) + QStringLiteral(": ") + name;
        }
    }
    return out;
}

QString glossaryText()
{
    QFile f(QStringLiteral(CORVANTIS_SOURCE_DIR "/docs/GLOSSARY.md"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(f.readAll());
}

TEST_F(WindowNames, EveryRegisteredWindowHasItsGlossaryRow)
{
    const QString glossary = glossaryText();
    ASSERT_FALSE(glossary.isEmpty());
    const QStringList registered = windows().names();
    ASSERT_GE(registered.size(), 15);
    EXPECT_EQ(glossaryFaults(registered, glossary), QStringList());

    // A window registered without its row, and a row left behind by a
    // window that went, are both named; rows of other sections do not count.
    QString planted = glossary;
    planted.remove(QRegularExpression(QStringLiteral("\n\\| `lunas` \\|[^\n]*")));
    planted.replace(QStringLiteral("\n## Tables"), QStringLiteral("\n| `gone` | Gone | cashier | `cashier/gone.cpp` |\n\n## Tables"));
    planted += QStringLiteral("\n## Later\n\n| `later` | x |\n");
    EXPECT_EQ(glossaryFaults(registered, planted),
              (QStringList{QStringLiteral("no glossary row: lunas"), QStringLiteral("glossary row of no window: gone")}));
}

TEST_F(WindowNames, EveryFileTheGlossaryNamesExists)
{
    const QString glossary = glossaryText();
    ASSERT_FALSE(glossary.isEmpty());
    const QString src = QStringLiteral(CORVANTIS_SOURCE_DIR "/src");
    EXPECT_EQ(glossaryMissingFiles(glossary, src), QStringList());

    // A window file and a logic file that are not there are both named; a
    // file of another section's table is not read.
    QString planted = glossary;
    planted.replace(QStringLiteral("`cashier/lunas.cpp`, "), QStringLiteral("`cashier/lunas2.cpp`, "));
    planted.replace(QStringLiteral("`setup/lokasi.cpp`, `setup/locations`"),
                    QStringLiteral("`setup/lokasi.cpp`, `setup/places`"));
    planted += QStringLiteral("\n## Later\n\n| `later` | x | y | `nowhere/gone.cpp` |\n");
    EXPECT_EQ(glossaryMissingFiles(planted, src),
              (QStringList{QStringLiteral("lokasi: setup/places"), QStringLiteral("lunas: cashier/lunas2.cpp")}));
}

} // namespace
