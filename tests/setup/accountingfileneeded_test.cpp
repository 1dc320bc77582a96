// The setup saves that name a customer or an account of the accounting
// file read that file only for a name newly picked: a partner's phone or a
// revenue code's name is saved while the accounting file is missing or held
// by another process, and a name newly picked then is refused in words
// that say why.
#include "revenuetest.h"

#include "handoffs/Dperkiraan_sok.h"
#include "handoffs/dpelanggan2.h"
#include "platform/databasecause.h"
#include "platform/locationfile.h"
#include "platform/programfolder.h"
#include "setup/accountingnames.h"
#include "setup/daftartravel.h"
#include "setup/isitravel.h"
#include "setup/revenueaccounts.h"
#include "support/otherdesk.h"
#include "support/windows.h"
#include "support/workstation.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QPushButton>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

using platform::windows;

namespace {

// How the accounting file stands at the save: not there, held by another
// process, or there and no accounting file (noise, or the hotel file named
// by mistake).
enum class FileState { Missing, Held, Noise, HotelFile };

class AccountingFileNeeded : public revenuetest::RevenueAccountsTest,
                             public ::testing::WithParamInterface<FileState> {
protected:
    void SetUp() override
    {
        RevenueAccountsTest::SetUp();
        testsupport::insertPartner(db(), {.jenis = "Tr", .kode = "TRV09", .nama = "PT LAMA", .Status = "Op",
                                          .tampil = "Y", .kodepel = "C003", .namapel = "CV MITRA ABADI",
                                          .noperkiraan = "1121", .namaperkiraan = "PIUTANG USAHA"});
        addRow(QStringLiteral("FBX"), QStringLiteral("PBLS")); // account 4109
        m_accounting = setup::namedAccountingFile();
        ASSERT_FALSE(m_accounting.isEmpty());
    }

    // Takes the accounting file away (Lokasi2.txt names a file that is not
    // there) or has another process hold it whole, for the rest of the test.
    void spoilAccountingFile()
    {
        if (GetParam() == FileState::Missing) {
            ASSERT_TRUE(platform::writeLocationFile(platform::programFile(QStringLiteral("Lokasi2.txt")),
                                                    folder() + QStringLiteral("/gone/akuntansi.db")));
        } else if (GetParam() == FileState::Noise) {
            QFile noise(file(QStringLiteral("noise.db")));
            ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
            noise.write(QByteArray(8192, 'Z'));
            noise.close();
            ASSERT_TRUE(platform::writeLocationFile(platform::programFile(QStringLiteral("Lokasi2.txt")), noise.fileName()));
        } else if (GetParam() == FileState::HotelFile) {
            ASSERT_TRUE(platform::writeLocationFile(platform::programFile(QStringLiteral("Lokasi2.txt")),
                                                    db().databaseName()));
        } else {
            m_shortWait.emplace(200);
            m_held = std::make_unique<testsupport::FileHeldOnOtherDesk>(m_accounting);
            ASSERT_TRUE(m_held->holds());
        }
    }
    QString cannotReadText() const
    {
        switch (GetParam()) {
        case FileState::Missing:
            return setup::AccountingFileMissingText.arg(folder() + QStringLiteral("/gone/akuntansi.db"));
        case FileState::Noise:
            return setup::AccountingFileUnreadableText.arg(file(QStringLiteral("noise.db")));
        case FileState::HotelFile:
            return setup::AccountingFileUnreadableText.arg(db().databaseName());
        case FileState::Held:
            break;
        }
        return setup::AccountingFileBusyText;
    }

    QString partner() const
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT telp || '|' || kodepel || '|' || noperkiraan "
                                                        "FROM travel WHERE kode = 'TRV09'"))
            .toString();
    }
    QString code() const
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT keterangan || '|' || perkiraan FROM pos "
                                                        "WHERE kode = 'FBX'"))
            .toString();
    }
    static setup::isitravel *partnerEntry()
    {
        auto *list = testsupport::open<setup::daftartravel>();
        list->FlexGrid->goToRow(0);
        list->Command3->click();
        return testsupport::find<setup::isitravel>();
    }
    setup::isipos *codeEntry()
    {
        openPublish();
        goTo(QStringLiteral("FBX"));
        list()->Command2->click();
        return entry();
    }

    QString m_accounting;
    std::optional<testsupport::ShortBusyWait> m_shortWait;
    std::unique_ptr<testsupport::FileHeldOnOtherDesk> m_held;
};

TEST_P(AccountingFileNeeded, APartnersPhoneIsSavedWithoutTheAccountingFile)
{
    spoilAccountingFile();
    setup::isitravel *e = partnerEntry();
    ASSERT_NE(e, nullptr);
    e->Text7->setText(QStringLiteral("022-4201234"));
    messages.clear();
    e->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" data sudah di update ... ")});
    EXPECT_EQ(partner(), QStringLiteral("022-4201234|C003|1121"));

    // A customer newly picked is looked up, and the file that cannot be
    // read says so: nothing is stored and the entry keeps what was typed.
    e = partnerEntry();
    ASSERT_NE(e, nullptr);
    e->Text7->setText(QStringLiteral("022-4209999"));
    windows().deliver(setup::isitravel::Name,
                      handoffs::Dpelanggan2Chosen{QStringLiteral("C002"), QStringLiteral("A CUSTOMER"),
                                                  QStringLiteral("1122"), QStringLiteral("AN ACCOUNT")});
    messages.clear();
    e->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{cannotReadText()});
    EXPECT_EQ(partner(), QStringLiteral("022-4201234|C003|1121"));
    EXPECT_EQ(testsupport::find<setup::isitravel>(), e);
    EXPECT_EQ(e->Text7->text(), QStringLiteral("022-4209999"));
}

TEST_P(AccountingFileNeeded, ARevenueCodesNameIsSavedWithoutTheAccountingFile)
{
    spoilAccountingFile();
    setup::isipos *e = codeEntry();
    ASSERT_NE(e, nullptr);
    e->Text2->setText(QStringLiteral("Food and drinks"));
    messages.clear();
    e->Command2->click();
    EXPECT_EQ(messages.texts(), QStringList{});
    EXPECT_EQ(code(), QStringLiteral("Food and drinks|4109"));

    e = codeEntry();
    ASSERT_NE(e, nullptr);
    e->Text2->setText(QStringLiteral("Food"));
    windows().deliver(setup::isipos::Name,
                      handoffs::Dperkiraan_sokChosen{QStringLiteral("4102"), QStringLiteral("AN ACCOUNT")});
    messages.clear();
    e->Command2->click();
    EXPECT_EQ(messages.texts(), QStringList{cannotReadText()});
    EXPECT_EQ(code(), QStringLiteral("Food and drinks|4109"));
    EXPECT_EQ(entry(), e);
}

// A save with a newly picked account waits for the accounting file another
// desk holds before it holds the hotel file: a third desk writes the hotel
// file all through that wait. The save is then refused as busy.
TEST_P(AccountingFileNeeded, ASaveWaitsForTheAccountingFileWithoutHoldingTheHotelFile)
{
    if (GetParam() != FileState::Held)
        GTEST_SKIP() << "a file held by another desk only";
    spoilAccountingFile();
    testsupport::ShortBusyWait wait(1500);
    const std::optional<setup::RevenueAccount> loaded = setup::findRevenueAccount(db(), QStringLiteral("FBX"));
    ASSERT_TRUE(loaded);
    setup::RevenueAccount picked = *loaded;
    picked.perkiraan = QStringLiteral("4102");
    const QString before = code();

    const QString hotel = db().databaseName();
    std::atomic<bool> saving{true};
    std::atomic<qint64> longestRefusedMs{0};
    std::thread thirdDesk([&] {
        const QString name = QStringLiteral("third-desk");
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            d.setDatabaseName(hotel);
            d.open();
            QSqlQuery q(d);
            q.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
            QElapsedTimer refused;
            while (saving.load()) {
                if (q.exec(QStringLiteral("UPDATE travel SET telp = telp WHERE kode = 'TRV09'")))
                    refused.invalidate();
                else if (!refused.isValid())
                    refused.start();
                if (refused.isValid())
                    longestRefusedMs.store(std::max<qint64>(longestRefusedMs.load(), refused.elapsed()));
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            q.finish();
            d.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    try {
        setup::updateRevenueAccount(db(), *loaded, picked, setup::AccountingNames(m_accounting));
        ADD_FAILURE() << "saved while the accounting file was held";
    } catch (const platform::StatedDbError &e) {
        EXPECT_EQ(e.clerkText(), setup::AccountingFileBusyText);
    }
    saving.store(false);
    thirdDesk.join();
    EXPECT_LT(longestRefusedMs.load(), 500);
    EXPECT_EQ(code(), before);
}

std::string stateName(const ::testing::TestParamInfo<FileState> &info)
{
    switch (info.param) {
    case FileState::Missing:
        return "Missing";
    case FileState::Held:
        return "HeldElsewhere";
    case FileState::Noise:
        return "Noise";
    case FileState::HotelFile:
        return "HotelFile";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(AccountingFile, AccountingFileNeeded,
                         ::testing::Values(FileState::Missing, FileState::Held, FileState::Noise,
                                           FileState::HotelFile),
                         stateName);

} // namespace
