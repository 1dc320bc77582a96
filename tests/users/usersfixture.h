/*
 * Lets tests open windows by their type and then read the user1 table directly through SQL, where
 * a stored Flag can be compared with a string built by flagWith.
 */
#pragma once

#include "core/testusers.h"
#include "platform/database.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"
#include "users/registration.h"

#include <QList>
#include <QString>

namespace testsupport {

// A fresh hotel without users, the user windows registered.
class UsersTest : public HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        users::registerUsersWindows(platform::windows());
    }

    template <class W>
    W *open()
    {
        // A null result or a window of another type both end as null here. EXPECT_TRUE records the
        // failure without stopping the test, so callers can still receive null.
        auto *w = dynamic_cast<W *>(platform::windows().show(W::Name));
        EXPECT_TRUE(w);
        return w;
    }

    int count(const QString &sql, std::initializer_list<QVariant> values = {}) const
    {
        // A value that does not convert to an integer reads as 0.
        return platform::scalarSql(db(), sql, values).toInt();
    }

    int userRows() const { return count(QStringLiteral("SELECT COUNT(*) FROM user1")); }

    QString flagOf(const QString &id) const
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT Flag FROM user1 WHERE user_id = ?"), {id})
            .toString();
    }
};

// A rights string with '1' exactly at the given box indexes.
inline QString flagWith(const QList<int> &checked)
{
    // Indexes must lie in 0 to 58; {0, 2} gives "101" followed by 56 zeros.
    QString flag(59, QLatin1Char('0'));
    for (const int i : checked)
        flag[i] = QLatin1Char('1');
    return flag;
}

} // namespace testsupport
