#pragma once

#include "core/actor.h"
#include "support/messages.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// The built program folder (executable, sample and template databases).
QString builtProgramFolder();

// Gives each test a program folder of its own: a fresh copy of the template
// database as the hotel database (named by Lokasi.txt), the sample hotel
// database as the fallback hotel.db, the sample accounting database (named by
// Lokasi2.txt) and New/hotelbaru.db; a fixed clock (2024-03-15 10:00:00);
// the scripted message responder; user "Tester" (id "07", every right)
// logged in; the hotel connection open; an empty window registry and the
// platform's hooks (end of program, file chooser) back to their defaults,
// before and after each test. A test that
// wants the sample hotel as its database calls useSampleHotel() first thing.
class HotelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Re-points Lokasi.txt at a fresh copy of the sample hotel and reopens.
    void useSampleHotel();

    QString folder() const;
    QString file(const QString &name) const;
    QSqlDatabase db() const;
    // The logged-in user "Tester" as the actor logic units take.
    core::Actor actor() const;

    ScriptedResponder messages;
    static const QDateTime FixedNow;

private:
    static void resetHooks();

    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace testsupport
