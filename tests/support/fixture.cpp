/*
 * Gives each test a temporary program folder and takes it apart again. SetUp first copies the
 * built databases and writes the location files that name them, then points the program at the
 * folder, fixes the clock, logs in and opens the hotel connection last. TearDown begins with the
 * windows, then closes the connections, logs out, resets hooks and clock, and deletes the folder
 * at the end. The path helpers read m_dir, so they work only between the two.
 */
#include "support/fixture.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "platform/dates.h"
#include "platform/endprogram.h"
#include "platform/locationfile.h"
#include "platform/programfolder.h"
#include "platform/windowregistry.h"
#include "platform/filechooser.h"
#include "support/login.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <QApplication>
#include <QPointer>

namespace testsupport {

const QDateTime HotelTest::FixedNow(QDate(2024, 3, 15), QTime(10, 0, 0));

QString builtProgramFolder()
{
    return QStringLiteral(CORVANTIS_PROGRAM_DIR);
}

void HotelTest::SetUp()
{
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    const QDir built(builtProgramFolder());
    QDir dir(m_dir->path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("New")));
    ASSERT_TRUE(QFile::copy(built.filePath(QStringLiteral("New/hotelbaru.db")), file(QStringLiteral("data.db"))));
    ASSERT_TRUE(QFile::copy(built.filePath(QStringLiteral("New/hotelbaru.db")),
                            file(QStringLiteral("New/hotelbaru.db"))));
    ASSERT_TRUE(QFile::copy(built.filePath(QStringLiteral("hotel.db")), file(QStringLiteral("hotel.db"))));
    ASSERT_TRUE(QFile::copy(built.filePath(QStringLiteral("bohotel.db")), file(QStringLiteral("bohotel.db"))));
    // QFile::copy carries the source's permissions over, so copies of read-only files would refuse
    // writes. The listing does not go into New, whose template keeps the permissions it came with.
    for (const QString &f : dir.entryList(QDir::Files))
        QFile(dir.filePath(f)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(platform::writeLocationFile(file(QStringLiteral("Lokasi.txt")), file(QStringLiteral("data.db"))));
    ASSERT_TRUE(platform::writeLocationFile(file(QStringLiteral("Lokasi2.txt")), file(QStringLiteral("bohotel.db"))));

    // Must come before the end-of-program hook is set below, which it would clear.
    resetHooks();
    platform::setProgramFolder(m_dir->path());
    platform::Clock::setFixed(FixedNow);
    // Ending the program turns into an exception here, so a test can catch it with its code and
    // the test process lives on.
    platform::setEndProgramHook([](int code) { throw platform::ProgramEnded(code); });
    testsupport::logIn(QStringLiteral("Tester"), QStringLiteral("07"));
    core::OpenHotelDatabase();
    ASSERT_TRUE(messages.shown.empty()) << "opening the test database showed a message";
}

void HotelTest::TearDown()
{
    // Windows left open by a test go before their database does.
    // Deleting one window can delete others (its children, dialogs it owns), so
    // hold guarded pointers and skip the ones already gone.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        windows << w;
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
    // Widgets given to deleteLater() wait for the event loop; this destroys them now, while the
    // databases are still open.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    core::closeDatabases();
    testsupport::logOut();
    resetHooks();
    platform::Clock::clearFixed();
    platform::setProgramFolder(QString());
    m_dir.reset();
}

void HotelTest::resetHooks()
{
    // Registrations and hooks of an earlier test (or an earlier repeat of
    // this one) must not reach this one.
    platform::windows().clear();
    platform::setEndProgramHook({});
    platform::setOpenFileChooser({});
    platform::setSaveFileChooser({});
}

void HotelTest::useSampleHotel()
{
    // QFile::copy never overwrites, so a sample.db left by an earlier call in the same test would
    // make the copy fail.
    QFile::remove(file(QStringLiteral("sample.db")));
    ASSERT_TRUE(QFile::copy(QDir(builtProgramFolder()).filePath(QStringLiteral("hotel.db")),
                            file(QStringLiteral("sample.db"))));
    QFile(file(QStringLiteral("sample.db"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(platform::writeLocationFile(file(QStringLiteral("Lokasi.txt")), file(QStringLiteral("sample.db"))));
    core::OpenHotelDatabase();
}

QString HotelTest::folder() const
{
    return m_dir->path();
}

QString HotelTest::file(const QString &name) const
{
    return QDir(m_dir->path()).filePath(name);
}

QSqlDatabase HotelTest::db() const
{
    return core::hotelDb();
}

core::Actor HotelTest::actor() const
{
    return core::LoginState::instance().actor();
}

} // namespace testsupport
