#pragma once

#include "fakes/xeederservice.h"
#include "keycards/registration.h"
#include "platform/database.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"

#include <QPushButton>
#include <QTest>

#include <functional>

namespace testsupport {

// A hotel with the Xeeder encoder service simulated on loopback, its port
// in the settings, and the key-card windows registered.
class XeederTest : public HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        keycards::registerKeycardWindows(platform::windows());
        service = std::make_unique<fakes::XeederService>();
        platform::execSql(db(), QStringLiteral("UPDATE tambahan2 SET nilai = ? WHERE kode = 'port'"),
                          {int(service->port())});
    }
    void TearDown() override
    {
        HotelTest::TearDown();
        service.reset();
    }

    // Lets the socket events run until the condition holds.
    static bool eventually(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(condition, 5000);
    }

    static void click(QPushButton *button)
    {
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        button->click();
    }

    std::unique_ptr<fakes::XeederService> service;
};

} // namespace testsupport
