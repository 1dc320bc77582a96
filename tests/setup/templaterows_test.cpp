/*
 * Checks a fresh hotel database against what the setup code reads from it. The identity and
 * closing lines must be readable, each component needs a caption in both languages, and the listed
 * settings must exist. The last steps cover the stored password and then loading the property
 * settings.
 */
#include "core/settings.h"
#include "platform/database.h"
#include "platform/passwords.h"
#include "setup/hotelidentity.h"
#include "setup/propertysettings.h"
#include "support/fixture.h"

using namespace setup;
using core::readSetting;
using platform::scalarSql;

namespace {
using TemplateRows = testsupport::HotelTest; // the fixture's hotel database is a fresh template copy
}

TEST_F(TemplateRows, CarryWhatTheSetupWindowsExpect)
{
    ASSERT_TRUE(readHotelIdentity(db()));
    ASSERT_TRUE(readClosingLines(db()));

    for (const QString &language : {Indonesian, English}) {
        const auto captions = hotelIdentityCaptions(db(), language);
        EXPECT_EQ(captions.size(), hotelIdentityComponents().size()) << language.toStdString();
    }
    EXPECT_EQ(scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM bahasa")).toInt(), 28);

    // The code is streamed into the failure text, so a missing row is named and the loop goes on
    // to the rest.
    for (const char *code : {"topdt", "lefdt", "password", "key", "port", "ipadr", "cit", "cot", "day", "onindb",
                             "oninsoft", "onindbloc", "eguardbloc", "remark", "jaminan", "ttamu", "ctlg",
                             "cidirty", "dollar"})
        EXPECT_TRUE(readSetting(db(), QString::fromLatin1(code))) << code;

    // The supervisor password of a new database, as a hash only.
    const QString password = readSetting(db(), QStringLiteral("password"))->nilai2.toString();
    EXPECT_NE(password, QStringLiteral("80967"));
    EXPECT_TRUE(platform::verifyPassword(password, QStringLiteral("80967")));

    // Loading must only read. If it filled in a missing row, the second count would exceed this
    // one.
    const int rows = scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tambahan2")).toInt();
    loadPropertySettings(db());
    EXPECT_EQ(scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tambahan2")).toInt(), rows);
}
