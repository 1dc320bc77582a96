// What the reservation window and the guest list hand each lock family's
// key-card window, from the stay's row and the key-card settings.
#include "frontoffice/keycardfills.h"

#include "platform/database.h"
#include "records/stays.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using frontoffice::KeyCardSettings;

// One stay of two nights shared by the tests. Its stored check-in time is 14:02, unlike the 1300
// in the settings, so a result shows which of the two was used.
records::Stay march5to7()
{
    records::Stay s;
    s.notamu = QStringLiteral("T1");
    s.nokamar = QStringLiteral("205");
    s.nokey = QStringLiteral("K205");
    s.noid = QStringLiteral("ID-9");
    // Longer than the 49 characters that Onity and Xeeder keep, so their cut and the uncut name of
    // the other families can be told apart.
    s.nama = QString(50, QLatin1Char('A')) + QStringLiteral("BCDEFGHIJK"); // 60 characters
    s.tanggal_CI = QDate(2024, 3, 5);
    s.Tanggal_CO = QDate(2024, 3, 7);
    s.citime = QStringLiteral("2024-03-05 14:02:00");
    s.cotime = QStringLiteral("2024-03-07 12:00:00");
    return s;
}

KeyCardSettings settings(const char *cit = "1300", const char *cot = "1200")
{
    // The values are filled in by position: check-in time, check-out time, the database path and
    // the code for the Y8 window. A change in the order of the fields would mix them up.
    return {QString::fromLatin1(cit), QString::fromLatin1(cot), QStringLiteral("C:/lock/bloc.mdb"),
            QStringLiteral("12345")};
}

TEST(KeyCardFills, OnityAndXeederTakeEightDigitDatesWithTheStandardTimes)
{
    const records::Stay s = march5to7();
    const auto onity = frontoffice::onityCard(s, settings());
    // The date without separators, then the check-in time from the settings: 20240305 and 1300.
    // The stored 14:02 plays no part.
    EXPECT_EQ(*onity.Text6, QStringLiteral("202403051300"));
    EXPECT_EQ(*onity.Text7, QStringLiteral("202403071200"));
    EXPECT_EQ(*onity.Text3, QStringLiteral("K205"));
    EXPECT_EQ(*onity.Text4, QStringLiteral("ID-9"));
    EXPECT_EQ(*onity.Text8, s.nama.left(49));
    EXPECT_TRUE(onity.enableWrite && onity.enableErase);
    EXPECT_FALSE(onity.enableCheckOut);

    const auto xeeder = frontoffice::xeederCard(s, settings());
    EXPECT_EQ(*xeeder.Text6, QStringLiteral("202403051300"));
    EXPECT_EQ(*xeeder.Text7, QStringLiteral("202403071200"));
    EXPECT_EQ(*xeeder.Text3, QStringLiteral("K205"));
    EXPECT_EQ(xeeder.Text8->size(), 49);
    EXPECT_TRUE(xeeder.enableCommand4 && xeeder.enableCommand2);

    // Onity keeps the times as stored; Xeeder trims them.
    EXPECT_EQ(frontoffice::onityCard(s, settings("1300 ")).Text6->size(), 13);
    EXPECT_EQ(frontoffice::xeederCard(s, settings("1300 ")).Text6->size(), 12);
}

// Both windows take a check-in date without a time, and a check-out with the settings' time split
// by a colon.
TEST(KeyCardFills, EGuardFamiliesTakeSlashedDatesTheCheckOutTimeAndTheWholeName)
{
    const records::Stay s = march5to7();
    const auto eguard = frontoffice::eguardCard(s, settings());
    EXPECT_EQ(*eguard.Text6, QStringLiteral("2024/03/05"));
    EXPECT_EQ(*eguard.txtETime, QStringLiteral("2024/03/07 12:00"));
    EXPECT_EQ(*eguard.txtLockNo, QStringLiteral("K205"));
    EXPECT_EQ(*eguard.Text8, s.nama);
    EXPECT_EQ(*eguard.txtmdbpath, QStringLiteral("C:/lock/bloc.mdb"));

    const auto y8 = frontoffice::guardY8Card(s, settings("1300", "0930"));
    EXPECT_EQ(*y8.txtCi, QStringLiteral("2024/03/05"));
    // The time comes from the settings, 0930 as 09:30, and not from the 12:00 stored with the
    // stay.
    EXPECT_EQ(*y8.txtETime, QStringLiteral("2024/03/07 09:30"));
    EXPECT_EQ(*y8.txtNama, s.nama);
    EXPECT_EQ(*y8.txtLockNo, QStringLiteral("K205"));
    EXPECT_EQ(*y8.txtCoID, QStringLiteral("12345"));
    EXPECT_FALSE(y8.disableWriteCard);
}

TEST(KeyCardFills, DLockFromTheReservationWindowUsesTheDatesAndFromTheListTheStoredTimes)
{
    records::Stay s = march5to7();
    // Each case holds the check-out time, the text expected at check-in and the one expected from
    // the list. With 0930 the settings differ from the stored 12:00, which shows where each field
    // gets its time.
    for (const auto &[cot, out, listOut] :
         {std::tuple{"1200", "2024/03/07 12:00:00", "2024-03-07 12:00:00"},
          std::tuple{"0930", "2024/03/07 09:30:00", "2024-03-07 09:30:00"}}) {
        SCOPED_TRACE(cot);
        const auto atCheckIn = frontoffice::dlockCardAtCheckIn(s, settings("1300", cot));
        EXPECT_EQ(*atCheckIn.txtroom, QStringLiteral("K205"));
        EXPECT_EQ(*atCheckIn.citim, QStringLiteral("2024/03/05"));
        // At check-in both check-out fields come from the date and the settings, with slashes and
        // seconds added.
        EXPECT_EQ(*atCheckIn.cotim, QString::fromLatin1(out));
        EXPECT_EQ(*atCheckIn.txtOutTime, QString::fromLatin1(out));
        EXPECT_FALSE(atCheckIn.Check1);

        const auto fromList = frontoffice::dlockCardFromList(s, settings("1300", cot));
        EXPECT_EQ(*fromList.txtroom, QStringLiteral("K205"));
        EXPECT_EQ(*fromList.citim, s.citime);
        EXPECT_EQ(*fromList.cotim, s.cotime);
        // From the list, only this field follows the settings. With 0930 it reads 09:30:00 while
        // cotim above keeps the stored 12:00:00, and the date has dashes.
        EXPECT_EQ(*fromList.txtOutTime, QString::fromLatin1(listOut));
    }
    // Without stored times the two fields are still set, to empty text; the dates are not used in
    // their place.
    s.citime.clear();
    s.cotime.clear();
    const auto noTimes = frontoffice::dlockCardFromList(s, settings());
    EXPECT_EQ(*noTimes.citim, QString());
    EXPECT_EQ(*noTimes.cotim, QString());
}

class KeyCardStays : public testsupport::HotelTest {};

TEST_F(KeyCardStays, TheStayIsReadAfreshAndMissingSettingsReadEmpty)
{
    // Removes the four settings first, so that cot and eguardy8 are truly missing below.
    platform::execSql(db(), QStringLiteral("DELETE FROM tambahan2 WHERE kode IN ('cit', 'cot', 'eguardbloc', "
                                           "'eguardy8')"));
    platform::execSql(db(), QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) VALUES ('cit', 0, '1300 ')"));
    const KeyCardSettings s = frontoffice::readKeyCardSettings(db());
    // The trailing blank is kept when read; trimming is left to the card fills, as the Xeeder case
    // shows.
    EXPECT_EQ(s.cit, QStringLiteral("1300 "));
    EXPECT_EQ(s.cot, QString());
    EXPECT_EQ(s.eguardy8, QString());

    records::Stay in = march5to7();
    records::addStay(db(), in);
    records::Stay out = march5to7();
    out.notamu = QStringLiteral("T2");
    // The second stay differs from the first in its number and in being checked out, so the
    // outcome below rests on that state.
    out.status = records::CheckedOut;
    out.waktuCO = QTime(11, 0);
    records::addStay(db(), out);
    // The blanks around the number must not stop the stay from being found.
    const auto found = frontoffice::keyCardStay(db(), QStringLiteral(" T1 "));
    EXPECT_EQ(found.outcome, frontoffice::KeyCardStay::Ready);
    EXPECT_EQ(found.stay.nokey, QStringLiteral("K205"));
    EXPECT_EQ(frontoffice::keyCardStay(db(), QStringLiteral("T2")).outcome, frontoffice::KeyCardStay::CheckedOut);
    EXPECT_EQ(frontoffice::keyCardStay(db(), QStringLiteral("T9")).outcome, frontoffice::KeyCardStay::NoSuchStay);
}

} // namespace
