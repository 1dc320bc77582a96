// Every window name the program uses names a registered window, or one on
// the list of windows not built yet: the menu, the dashboard's tiles, the
// lists' entry windows and Select callers, the entries' lists, the names
// handed across folders, and every literal name the sources hand the
// registry. Every registered window carries its name and the program's
// icon.

#include "app/registerall.h"
#include "app/sourcescan.h"
#include "core/menutree.h"
#include "handoffs/windows.h"
#include "platform/entrywindow.h"
#include "platform/listwindow.h"
#include "platform/programicon.h"
#include "platform/splash.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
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
        if (auto *list = dynamic_cast<platform::ListWindow *>(w)) {
            if (!list->entryWindow().isEmpty())
                named.append({list->entryWindow(), name + QStringLiteral(" entry window")});
            for (const QString &caller : list->selectCallers())
                named.append({caller, name + QStringLiteral(" Select")});
        }
        if (auto *entry = dynamic_cast<platform::EntryWindow *>(w)) {
            for (const QString &list : entry->listWindows())
                named.append({list, name + QStringLiteral(" list")});
        }
    }
    EXPECT_EQ(unknown(named), QStringList());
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
