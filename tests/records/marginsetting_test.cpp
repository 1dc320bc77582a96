// A page margin setting as stored in tambahan2: only a whole number of the
// range a margin takes is one; anything else a stored row may hold leaves
// the page its own margin.
#include "records/invoiceprint.h"

#include "platform/database.h"
#include "support/fixture.h"

#include <limits>

namespace {

class MarginSetting : public testsupport::HotelTest {};

TEST_F(MarginSetting, OnlyAWholeNumberOfTheMarginsRangeIsASetting)
{
    const struct {
        QVariant stored;
        std::optional<int> read;
    } cases[] = {
        {600, 600},
        {-32768, -32768},
        {32767, 32767},
        {32768, std::nullopt},
        {-32769, std::nullopt},
        {600.5, std::nullopt},
        {1e300, std::nullopt},
        {-1e300, std::nullopt},
        {1e23, std::nullopt},
        {-1e23, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {QStringLiteral("nan"), std::nullopt},
        {QStringLiteral("inf"), std::nullopt},
        {QStringLiteral("-inf"), std::nullopt},
        {QStringLiteral("1e300"), std::nullopt},
        {QStringLiteral("abc"), std::nullopt},
        {QVariant(), std::nullopt},
    };
    for (const char *code : {"lefdt", "topdt"}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(code) + " " + c.stored.toString().toStdString());
            platform::execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = ? WHERE kode = ?"), {c.stored, QString::fromLatin1(code)});
            EXPECT_EQ(records::marginSetting(db(), QString::fromLatin1(code)), c.read);
        }
    }
}

} // namespace
