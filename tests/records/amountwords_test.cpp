/*
 * Checks the Indonesian wording that konversi1 produces for a money amount. A single table pairs
 * amounts written as text with the exact words expected, and one loop turns each text into a Money
 * and compares the two. Besides ordinary numbers, the rows pin down rounding, negative amounts,
 * zero and the message given past the size limit.
 */
#include "records/amountwords.h"

#include "records/recordsdb.h"

#include <gtest/gtest.h>

using namespace records;
using recordstest::money;

namespace {

TEST(AmountInWords, SpellsRupiahByGroupsOfThousands)
{
    // Halves round away from zero: 1234.5 reads as 1235 and -1234.5 as minus 1235. What rounds to
    // zero loses its sign and leaves the bare "RUPIAH". The rows fit a limit of twelve characters
    // in the written amount, point included: "9999999999.5" has twelve and is spelled,
    // "99999999999.5" has thirteen and is refused.
    const struct {
        const char *amount;
        const char *words;
    } cases[] = {
        {"0", "RUPIAH"},
        {"1", "SATU RUPIAH"},
        {"219", "DUA RATUS SEMBILAN BELAS RUPIAH"},
        {"10", "SEPULUH RUPIAH"},
        {"11", "SEBELAS RUPIAH"},
        {"15", "LIMA BELAS RUPIAH"},
        {"100", "SERATUS RUPIAH"},
        {"1000", "SERIBU RUPIAH"},
        {"1500", "SERIBU LIMA RATUS RUPIAH"},
        {"2001", "DUA RIBU SATU RUPIAH"},
        {"11000", "SEBELAS RIBU RUPIAH"},
        {"21000", "DUA PULUH SATU RIBU RUPIAH"},
        {"101000", "SERATUS SATU RIBU RUPIAH"},
        {"1000000", "SATU JUTA RUPIAH"},
        {"1001000", "SATU JUTA SERIBU RUPIAH"},
        {"1000000000", "SATU MILYAR RUPIAH"},
        // A lone one is "SE" only in the thousands.
        {"1001001001", "SATU MILYAR SATU JUTA SERIBU SATU RUPIAH"},
        {"1234567", "SATU JUTA DUA RATUS TIGA PULUH EMPAT RIBU LIMA RATUS ENAM PULUH TUJUH RUPIAH"},
        {"999999999999",
         "SEMBILAN RATUS SEMBILAN PULUH SEMBILAN MILYAR SEMBILAN RATUS SEMBILAN PULUH SEMBILAN JUTA "
         "SEMBILAN RATUS SEMBILAN PULUH SEMBILAN RIBU SEMBILAN RATUS SEMBILAN PULUH SEMBILAN RUPIAH"},
        {"1000000000000", "Melebihi batas maksimum !RUPIAH"},
        {"99999999999.5", "Melebihi batas maksimum !RUPIAH"},
        {"1234.5", "SERIBU DUA RATUS TIGA PULUH LIMA RUPIAH"},
        {"0.4", "RUPIAH"},
        {"9999999999.5", "SEPULUH MILYAR RUPIAH"},
        {"-1234", "MINUS SERIBU DUA RATUS TIGA PULUH EMPAT RUPIAH"},
        {"-1234.5", "MINUS SERIBU DUA RATUS TIGA PULUH LIMA RUPIAH"},
        {"-0.4", "RUPIAH"},
        // The limit counts the minus: eleven digits pass, twelve do not.
        {"-10000000000", "MINUS SEPULUH MILYAR RUPIAH"},
        {"-100000000000", "Melebihi batas maksimum !RUPIAH"},
    };
    for (const auto &c : cases) {
        // An amount beyond the ceiling no box takes is made from its units.
        const QString text = QString::fromLatin1(c.amount);
        // The fallback suits whole numbers alone, since toLongLong gives 0 for a text with a
        // fraction. It is evaluated even when parse succeeds, and its result is then dropped.
        const platform::Money amount =
            platform::Money::parse(text).value_or(platform::Money::fromWhole(text.toLongLong()));
        EXPECT_EQ(konversi1(amount), QString::fromLatin1(c.words)) << c.amount;
    }
}

} // namespace
