/*
 * Checks reading, saving and captions of the hotel's identity directly on the database, with no
 * window. A save takes the identity as loaded and the one wanted, and its outcome is compared with
 * both the hotelid row and the renamed signal, so that a refused or failed save is seen to write
 * and announce nothing. The row must already exist, as saving changes it and never inserts one.
 */
#include "setup/hotelidentity.h"

#include "core/hotelname.h"
#include "platform/database.h"
#include "support/fixture.h"

#include <QSignalSpy>

using namespace setup;
using platform::execSql;
using platform::scalarSql;

namespace {

class HotelIdentityTest : public testsupport::HotelTest {
protected:
    // Every field is filled, so a test can spoil one of them and know that the outcome comes from
    // that one.
    static HotelIdentity sample()
    {
        return HotelIdentity{QStringLiteral("HOTEL MAWAR"), QStringLiteral("Jl. Braga 5"),
                             QStringLiteral("022-111 / 022-112"), QStringLiteral("***"), QStringLiteral("32"),
                             QStringLiteral("-")};
    }
    QString stored(const char *column)
    {
        return scalarSql(db(), QStringLiteral("SELECT %1 FROM hotelid").arg(QLatin1String(column))).toString();
    }
};

} // namespace

TEST_F(HotelIdentityTest, SaveRewritesTheRowAndAnnouncesTheName)
{
    QSignalSpy renamed(&core::HotelName::instance(), &core::HotelName::renamed);
    HotelIdentity identity = sample();
    identity.logo = folder() + QStringLiteral("/logo.jpg");

    // The second argument is the row as it was loaded; value_or supplies an empty identity should
    // there be no row, instead of dereferencing nothing.
    ASSERT_EQ(saveHotelIdentity(db(), readHotelIdentity(db()).value_or(HotelIdentity{}), identity), IdentitySaveOutcome::Saved);

    // Still one row: the save rewrites it in place rather than adding another.
    EXPECT_EQ(scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM hotelid")).toInt(), 1);
    const auto back = readHotelIdentity(db());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->nama, identity.nama);
    EXPECT_EQ(back->alamat, identity.alamat);
    EXPECT_EQ(back->telp, identity.telp);
    EXPECT_EQ(back->tipe, identity.tipe);
    EXPECT_EQ(back->kamar, QStringLiteral("32"));
    EXPECT_EQ(back->logo, identity.logo);
    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(renamed.at(0).at(0).toString(), QStringLiteral("HOTEL MAWAR"));
}

TEST_F(HotelIdentityTest, AnEmptyFieldWritesNothing)
{
    QSignalSpy renamed(&core::HotelName::instance(), &core::HotelName::renamed);
    const QString before = stored("nama");
    // Pointers to members let one loop empty each field in turn, on a fresh sample each round so
    // that only one is empty at a time. The logo is not among them.
    for (QString HotelIdentity::*field : {&HotelIdentity::nama, &HotelIdentity::alamat, &HotelIdentity::telp,
                                          &HotelIdentity::tipe, &HotelIdentity::kamar}) {
        HotelIdentity identity = sample();
        identity.*field = QString();
        EXPECT_EQ(saveHotelIdentity(db(), readHotelIdentity(db()).value_or(HotelIdentity{}), identity), IdentitySaveOutcome::Incomplete);
    }
    EXPECT_EQ(stored("nama"), before);
    EXPECT_EQ(renamed.count(), 0);
}

TEST_F(HotelIdentityTest, DashCountsAsFilled)
{
    HotelIdentity identity{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                           QStringLiteral("-"), QStringLiteral("-")};
    ASSERT_EQ(saveHotelIdentity(db(), readHotelIdentity(db()).value_or(HotelIdentity{}), identity), IdentitySaveOutcome::Saved);
    EXPECT_EQ(stored("alamat"), QStringLiteral("-"));
}

TEST_F(HotelIdentityTest, WithoutARowTheSaveFailsAndAddsNone)
{
    execSql(db(), QStringLiteral("DELETE FROM hotelid"));
    QSignalSpy renamed(&core::HotelName::instance(), &core::HotelName::renamed);
    EXPECT_FALSE(readHotelIdentity(db()));
    // The sample is complete, so Failed here comes from the missing row and not from an empty
    // field, which would give Incomplete.
    EXPECT_EQ(saveHotelIdentity(db(), HotelIdentity{}, sample()), IdentitySaveOutcome::Failed);
    EXPECT_EQ(scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM hotelid")).toInt(), 0);
    EXPECT_EQ(renamed.count(), 0);
}

TEST_F(HotelIdentityTest, LogoDashOrEmptyMeansNoPicture)
{
    EXPECT_FALSE(hasLogo(QStringLiteral("-")));
    EXPECT_FALSE(hasLogo(QString()));
    EXPECT_TRUE(hasLogo(QStringLiteral("/pictures/logo.bmp")));
}

TEST_F(HotelIdentityTest, CaptionsComeInComponentOrderForTheChosenLanguage)
{
    // The table is emptied first so that the exact lists below hold only these rows.
    execSql(db(), QStringLiteral("DELETE FROM bahasa"));
    execSql(db(), QStringLiteral("INSERT INTO bahasa (modul, compon, bahasa, capt) VALUES "
                                 "('hotelid', 'form', '02', 'Hotel Identity'), "
                                 "('hotelid', 'LABEL2', '02', 'Name'), "
                                 "('HotelID', 'label1', '02', 'About Hotel'), "
                                 "('hotelid', 'label1', '01', 'Tentang Hotel'), "
                                 "('other', 'label3', '02', 'Not ours')"));
    using Pairs = QList<QPair<QString, QString>>;
    // Module and component match without regard to case: 'HotelID' and 'LABEL2' are found, and the
    // names come back in lower case. Labels come before the form, though 'form' was inserted first
    // and sorts first by letter.
    EXPECT_EQ(hotelIdentityCaptions(db(), English),
              (Pairs{{"label1", "About Hotel"}, {"label2", "Name"}, {"form", "Hotel Identity"}}));
    // Only label1 has a caption in '01'. The others are left out rather than filled in from '02'.
    EXPECT_EQ(hotelIdentityCaptions(db(), Indonesian), (Pairs{{"label1", "Tentang Hotel"}}));
}
