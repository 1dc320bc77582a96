// The setup saves that name a customer or an account of the accounting
// file read that file only for a name newly picked: a partner's phone or a
// revenue code's name is saved while the accounting file is missing or held
// by another process, and a name newly picked then is refused in words
// that say why.
#include "revenuetest.h"

#include "handoffs/Dperkiraan_sok.h"
#include "handoffs/dpelanggan2.h"
#include "platform/locationfile.h"
#include "platform/programfolder.h"
#include "setup/accountingnames.h"
#include "setup/daftartravel.h"
#include "setup/isitravel.h"
#include "support/otherdesk.h"
#include "support/windows.h"
#include "support/workstation.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <optional>

using platform::windows;

namespace {

// How the accounting file stands at the save.
enum class FileState { Missing, Held };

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
        } else {
            m_shortWait.emplace(200);
            m_held = std::make_unique<testsupport::FileHeldOnOtherDesk>(m_accounting);
            ASSERT_TRUE(m_held->holds());
        }
    }
    QString cannotReadText() const
    {
        return GetParam() == FileState::Missing
                   ? setup::AccountingFileMissingText.arg(folder() + QStringLiteral("/gone/akuntansi.db"))
                   : setup::AccountingFileBusyText;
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

INSTANTIATE_TEST_SUITE_P(AccountingFile, AccountingFileNeeded,
                         ::testing::Values(FileState::Missing, FileState::Held),
                         [](const ::testing::TestParamInfo<FileState> &info) {
                             return std::string(info.param == FileState::Missing ? "Missing" : "HeldElsewhere");
                         });

} // namespace
