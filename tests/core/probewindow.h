/*
 * Test doubles that record what the program hands out: a widget that keeps the setup it last
 * received of each kind, and an object that collects the URLs it is sent. A test registers the
 * probe under a window name, lets the code being tested open that name, then looks the probe up by
 * the same name and inspects its optionals.
 */
#pragma once

#include "handoffs/adeposit.h"
#include "handoffs/daftarsegmen.h"
#include "handoffs/statistik.h"
#include "platform/form.h"
#include "platform/windowregistry.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <optional>

namespace testsupport {

// Stands in for a window of a later subsystem: records what it was handed.
class ProbeWindow : public QWidget, public platform::Form {
public:
    ProbeWindow()
    {
        onHandoff<handoffs::aDepositSetup>([this](const handoffs::aDepositSetup &s) { deposit = s; });
        onHandoff<handoffs::statistikSetup>([this](const handoffs::statistikSetup &s) { statistics = s; });
        onHandoff<handoffs::daftarsegmenSetup>([this](const handoffs::daftarsegmenSetup &s) { segments = s; });
    }
    // Empty until a handoff of this type arrives; a second one replaces the first.
    std::optional<handoffs::aDepositSetup> deposit;
    std::optional<handoffs::statistikSetup> statistics;
    std::optional<handoffs::daftarsegmenSetup> segments;
};

inline void registerProbe(const QString &name)
{
    platform::windows().add(name, [] { return new ProbeWindow; }, platform::Placement::OnTop);
}

inline ProbeWindow *probe(const QString &name)
{
    return platform::windows().find<ProbeWindow>(name);
}

// Takes the addresses the program hands the system's browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

} // namespace testsupport
