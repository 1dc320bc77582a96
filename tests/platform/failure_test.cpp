/*
 * Checks how failures reach the user and the log. A reported failure ends in one message box,
 * which the scripted responder keeps, and in one log line, which a Qt message handler collects;
 * the tests compare both. The text shown depends on the kind of error, the call used and the
 * window's own text, while the technical details go to the log alone. An amount above the ceiling
 * is shown without being logged.
 */
#include "platform/database.h"
#include "platform/databasecause.h"
#include "platform/failure.h"
#include "platform/money.h"
#include "platform/moneyceiling.h"
#include "support/messages.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <stdexcept>

namespace {

using platform::DbError;
using platform::Money;

// Collects what the failure policy logs.
QStringList &logged()
{
    // qInstallMessageHandler takes a plain function pointer, so the handler cannot capture the
    // fixture. A static inside a function gives it a place to write; the lines outlast a test and
    // have to be cleared in SetUp.
    static QStringList lines;
    return lines;
}

class FailurePolicy : public ::testing::Test {
protected:
    void SetUp() override
    {
        logged().clear();
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            logged() << text;
        });
    }
    // The handler is global to the process; left in place it would go on swallowing the messages
    // of later tests.
    void TearDown() override { qInstallMessageHandler(m_previous); }

    testsupport::ScriptedResponder messages;
    QtMessageHandler m_previous = nullptr;
};

TEST_F(FailurePolicy, LogsWhatFailedAndShowsTheClerkOnlyItsText)
{
    QWidget window;
    window.setObjectName(QStringLiteral("isitipe"));
    // The last argument marks the error as a busy database; broken leaves it out and counts as any
    // other failure.
    const DbError busy(QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("addRoomType"),
                       QStringLiteral("database is locked"), true);
    const DbError broken(QStringLiteral("SELECT kode FROM tipekamar"), QStringLiteral("roomTypeList"),
                         QStringLiteral("no such table: tipekamar"));
    const QString own = QStringLiteral("Masih ada data yang belum diisi!");
    // A row pairs a call with the text it must show. The same own text loses to the standard one
    // when a save met a busy database, and wins when the save failed otherwise.
    const struct {
        const char *name;
        std::function<void()> fail;
        QString shown;
    } cases[] = {
        {"standard text", [&] { platform::reportFailure(&window, broken); }, platform::DatabaseFailedText},
        {"the window's own text", [&] { platform::reportFailure(&window, broken, own); }, own},
        {"a save that met a busy database", [&] { platform::reportSaveFailure(&window, busy, own); },
         platform::DatabaseFailedText},
        {"a save that failed otherwise", [&] { platform::reportSaveFailure(&window, broken, own); }, own},
        {"an action with its own text that met a busy database",
         [&] { EXPECT_FALSE(platform::guarded(&window, [&] { throw busy; }, own)); }, platform::DatabaseFailedText},
        {"a read that failed", [&] { EXPECT_FALSE(platform::guardedRead(&window, [&] { throw broken; })); },
         platform::DatabaseReadFailedText},
        {"a read that met a busy database", [&] { platform::reportReadFailure(&window, busy); },
         platform::DatabaseReadFailedText},
        {"guarded, any exception",
         [&] { EXPECT_FALSE(platform::guarded(&window, [] { throw std::runtime_error("hash failed"); })); },
         platform::DatabaseFailedText},
        {"guarded, not an exception",
         [&] { EXPECT_FALSE(platform::guarded(&window, [] { throw 42; }, own)); }, own},
        {"a read after a save that met a busy database",
         [&] { EXPECT_FALSE(platform::guardedReadAfterSave(&window, [&] { throw busy; })); },
         platform::ReadAfterSaveFailedText},
        {"a read after a save that failed otherwise",
         [&] { EXPECT_FALSE(platform::guardedReadAfterSave(&window, [&] { throw broken; })); },
         platform::ReadAfterSaveFailedText},
        {"a read after a save whose cause is stated",
         [&] {
             EXPECT_FALSE(platform::guardedReadAfterSave(&window, [&] {
                 throw platform::StatedDbError(broken.query(), broken.function(), broken.driverText(), own);
             }));
         },
         platform::SavedBeforeCauseText + own},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both records start empty for a case, or the counts of one below would include the cases
        // before it.
        messages.clear();
        logged().clear();
        c.fail();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().text, c.shown);
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        EXPECT_EQ(messages.last().icon, platform::MsgIcon::Critical);
        // tipekamar stands in the query and the driver's text of broken, so finding it in the box
        // would mean that technical detail reached the user.
        EXPECT_FALSE(messages.last().text.contains(QStringLiteral("tipekamar")));
        ASSERT_EQ(logged().size(), 1);
        EXPECT_TRUE(logged().at(0).startsWith(QStringLiteral("isitipe: "))) << logged().at(0).toStdString();
    }
    // A database failure's log names the query, the function and the driver's text.
    logged().clear();
    platform::reportFailure(&window, broken);
    for (const QString &part : {broken.query(), broken.function(), broken.driverText()})
        EXPECT_TRUE(logged().at(0).contains(part)) << part.toStdString();
    EXPECT_TRUE(platform::guarded(&window, [] {}));
    EXPECT_TRUE(platform::guardedReadAfterSave(&window, [] {}));
}

// A routine that refuses an amount for its size says what the amount box
// says; it is a refusal, not a failure to log.
TEST_F(FailurePolicy, AnAmountBeyondTheCeilingIsSaidAsTheBoxesSayIt)
{
    QWidget window;
    // One raw unit above the ceiling is the smallest excess. The ceiling itself passes with either
    // sign, and -above is refused, so the limit holds for the absolute amount.
    const Money above = Money::ceiling() + Money::fromRaw(1);
    EXPECT_NO_THROW(platform::requireWithinCeiling({Money::ceiling(), -Money::ceiling(), Money()}));
    EXPECT_THROW(platform::requireWithinCeiling({Money(), -above}), platform::AmountAboveCeiling);
    // The text passed to guarded gives way to the ceiling's own.
    EXPECT_FALSE(platform::guarded(&window, [&] { platform::requireWithinCeiling({above}); },
                                   QStringLiteral("Proses tidak berhasil ...!")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, platform::AmountCeilingText);
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::None);
    EXPECT_TRUE(logged().isEmpty());
}

TEST_F(FailurePolicy, AnExceptionLeavingAHandlerNeverEndsTheProgram)
{
    QPushButton button(QStringLiteral("Add"));
    button.setObjectName(QStringLiteral("Command1"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        // Counted before the throw, so a click whose handler fails still counts. The exception
        // leaves the slot and must be caught before mouseClick returns, or the second click would
        // not be reached.
        ++clicks;
        throw DbError(QStringLiteral("INSERT INTO kamar"), QStringLiteral("addRoom"), QStringLiteral("disk I/O error"));
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2) << "the button still works after the failure";
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.last().text, platform::DatabaseFailedText);
}

} // namespace
