// Every window name the program uses names a registered window, or one on
// the list of windows not built yet: the menu, the dashboard's tiles, the
// lists' entry windows and Select callers, the entries' lists, the names
// handed across folders, and every literal name the sources hand the
// registry. Every registered window carries its name and the program's
// icon.

#include "accounting/registration.h"
#include "audit/registration.h"
#include "cashier/registration.h"
#include "core/corewindows.h"
#include "core/menu.h"
#include "core/menutree.h"
#include "frontoffice/registration.h"
#include "handoffs/windows.h"
#include "keycards/registration.h"
#include "platform/entrywindow.h"
#include "platform/listwindow.h"
#include "platform/programicon.h"
#include "platform/splash.h"
#include "platform/windowregistry.h"
#include "rooms/registration.h"
#include "reports/registration.h"
#include "setup/registration.h"
#include "statistics/registration.h"
#include "support/fixture.h"
#include "users/registration.h"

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

// The registrations of the program, as app::run makes them.
void registerEverything()
{
    platform::registerPlatformWindows(windows());
    core::registerCoreWindows(windows());
    setup::registerSetupWindows(windows());
    frontoffice::registerFrontOfficeWindows(windows());
    users::registerUsersWindows(windows());
    keycards::registerKeycardWindows(windows());
    accounting::registerAccountingWindows(windows());
    cashier::registerCashierWindows(windows());
    rooms::registerRoomsWindows(windows());
    statistics::registerStatisticsWindows(windows());
    audit::registerAuditWindows(windows());
    reports::registerReportsWindows(windows());
}

class WindowNames : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        registerEverything();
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
            named.append({QString::fromLatin1(item.window), QStringLiteral("menu ") + QString::fromLatin1(item.name)});
    }
    for (int tile = 1; tile <= 10; ++tile)
        named.append({core::Menu::tileWindow(tile), QStringLiteral("tile %1").arg(tile)});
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

// The literal window names handed to the registry in the sources: a call
// of the registry (show, get, find ...) or of a list or entry's set-up.
QList<QPair<QString, QString>> literalNames(const QString &srcRoot)
{
    static const QRegularExpression call(QStringLiteral(
        R"re((?:(?:windows\(\)|\breg|\bregistry)\s*\.\s*(?:show|showWith|get|find|isOpen|isRegistered|reload|close|)re"
        R"re(frameOf|deliver)(?:<[^>]*>)?|setEntryWindow|setListWindows|PickFor)\s*[({]\s*\{?\s*)re"
        R"re((?:QStringLiteral\(\s*)?"([^"]*)")re"));
    static const QRegularExpression selectCall(
        QStringLiteral(R"re(addSelect\(\s*[^,]+,\s*(?:QStringLiteral\(\s*)?"([^"]*)")re"));
    QList<QPair<QString, QString>> out;
    QDirIterator it(srcRoot, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QString text = QTextStream(&file).readAll();
        const QString where = QDir(srcRoot).relativeFilePath(path);
        for (const QRegularExpression *re : {&call, &selectCall}) {
            auto m = re->globalMatch(text);
            while (m.hasNext())
                out.append({m.next().captured(1), where});
        }
    }
    return out;
}

TEST_F(WindowNames, EveryLiteralNameInTheSourcesIsKnown)
{
    EXPECT_EQ(unknown(literalNames(QStringLiteral(CORVANTIS_SOURCE_DIR "/src"))), QStringList());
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
    EXPECT_EQ(unknown(literalNames(dir.path())),
              (QStringList{"planted.cpp: nosuchwindow", "planted.cpp: noentry", "planted.cpp: nocaller"}));
}

} // namespace
