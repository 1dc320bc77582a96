// A report whose rows cannot be read from the hotel file (held by another
// desk past the busy wait, damaged, lost, or without a table it reads)
// says why in the clerk's words and opens no preview: never an empty
// report that reads as a period in which nothing happened.
#include "platform/database.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "reports/cashierreports.h"
#include "reports/historyfixture.h"
#include "reports/historyreports.h"

#include "support/otherdesk.h"
#include "support/workstation.h"

#include <QFile>
#include <QtEndian>

#include <functional>

using reports::DateRangeReport;

namespace {

enum class Failure {
    None,     // the harness itself: the report opens
    Busy,     // another desk holds the whole file past the busy wait
    Damaged,  // every page after the first overwritten
    Lost,     // the whole file overwritten: no database there any more
    TableGone // the table the report reads first dropped
};

struct FailureCase {
    const char *what;
    Failure failure;
};

class SourceFailures : public testsupport::HistoryTest {
protected:
    void SetUp() override
    {
        HistoryTest::SetUp();
        stay("T1", "2024-02-28", "2024-03-01", QStringLiteral("Budi"));
        line("2024-02-28", "TG-T1", "FB", 30000);
        line("2024-03-01", "TG-T2", "FB", 20000);
    }

    const reports::Period period{QDate(2024, 3, 1), QDate(2024, 3, 3), QStringLiteral("01/03/2024"),
                                 QStringLiteral("03/03/2024")};

    struct Print {
        const char *what;
        const char *table; // the table its rows are first read from
        std::function<bool()> open;
    };
    std::vector<Print> prints()
    {
        const reports::Cashier tester{QStringLiteral("Tester"), QStringLiteral("07")};
        return {
            {"b10", "tamuhis",
             [this] { return reports::PrintDateRangeReport(nullptr, DateRangeReport::RoomBills, period); }},
            {"b12", "tamuhis", [this] { return reports::PrintGroupBills(nullptr, period, QString()); }},
            {"b14", "tagihanhis",
             [this] { return reports::PrintDateRangeReport(nullptr, DateRangeReport::BillsPerTravelAgent, period); }},
            {"b6", "tagihanhis",
             [this] { return reports::PrintDateRangeReport(nullptr, DateRangeReport::Bills, period); }},
            {"b8", "tagihanhis",
             [this, tester] {
                 return reports::PrintCashierReport(nullptr, reports::CashierReport::Bills, period, tester);
             }},
            {"b2", "tagihan", [] { return reports::PrintTodaysRoomBillReport(nullptr); }},
        };
    }

    // Every page after the first overwritten, and the file's change counter
    // moved on, so the connection reads the pages again.
    void damage(const QString &path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray header = f.read(100);
        ASSERT_EQ(header.size(), 100);
        const int pageSize = qFromBigEndian<quint16>(header.constData() + 16);
        const quint32 counter = qFromBigEndian<quint32>(header.constData() + 24);
        ASSERT_GT(f.size(), pageSize);
        f.seek(pageSize);
        f.write(QByteArray(int(f.size() - pageSize), '\x5a'));
        uchar next[4];
        qToBigEndian<quint32>(counter + 1, next);
        f.seek(24);
        f.write(reinterpret_cast<const char *>(next), 4);
        f.close();
    }

    // Every byte of the file overwritten, its length kept (a file cut
    // short under a connection that maps it ends the program, whatever it
    // reads).
    void lose(const QString &path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        ASSERT_EQ(f.write(QByteArray(int(size), '\x5a')), size);
        f.close();
    }

    // The file as `saved` holds it, written over the one the connection has
    // open, with a change counter of its own so no page is taken from the
    // cache.
    void restore(const QString &path, const QString &saved)
    {
        QFile from(saved);
        ASSERT_TRUE(from.open(QIODevice::ReadOnly));
        QByteArray bytes = from.readAll();
        static quint32 restored = 1000;
        qToBigEndian<quint32>(++restored, bytes.data() + 24);
        QFile to(path);
        ASSERT_TRUE(to.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(to.write(bytes), bytes.size());
        to.close();
        platform::execSql(db(), QStringLiteral("SELECT COUNT(*) FROM tamuhis"));
    }
};

TEST_F(SourceFailures, ARowReadThatFailsIsSaidAndNoReportOpens)
{
    const std::vector<FailureCase> failures = {{"none", Failure::None},
                                               {"busy", Failure::Busy},
                                               {"damaged", Failure::Damaged},
                                               {"lost", Failure::Lost},
                                               {"table gone", Failure::TableGone}};
    const QString hotel = db().databaseName();
    const QString saved = file(QStringLiteral("hotel.saved"));
    ASSERT_TRUE(QFile::copy(hotel, saved));
    testsupport::setBusyWait(db(), 100);
    for (const Print &p : prints()) {
        for (const FailureCase &f : failures) {
            SCOPED_TRACE(std::string(p.what) + ", " + f.what);
            messages.clear();
            recorder.clear();
            std::unique_ptr<testsupport::FileHeldOnOtherDesk> held;
            switch (f.failure) {
            case Failure::None:
                break;
            case Failure::Busy:
                held = std::make_unique<testsupport::FileHeldOnOtherDesk>(hotel);
                ASSERT_TRUE(held->holds());
                break;
            case Failure::Damaged:
                damage(hotel);
                break;
            case Failure::Lost:
                lose(hotel);
                break;
            case Failure::TableGone:
                platform::execSql(db(), QStringLiteral("DROP TABLE ") + QString::fromLatin1(p.table));
                break;
            }
            const bool opened = p.open();
            held.reset();
            if (f.failure == Failure::None) {
                EXPECT_TRUE(opened);
                EXPECT_EQ(recorder.outputs.size(), 1u);
                EXPECT_TRUE(messages.shown.empty());
                continue;
            }
            EXPECT_FALSE(opened);
            EXPECT_TRUE(recorder.outputs.empty());
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, f.failure == Failure::Busy ? platform::DatabaseFailedText
                                                                          : platform::ReportSourceFailedText);
            EXPECT_EQ(messages.shown[0].title, platform::programTitle());
            // The next case starts from the file as it was.
            if (f.failure != Failure::Busy)
                restore(hotel, saved);
        }
    }
}

} // namespace
