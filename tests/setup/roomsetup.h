/*
 * Prepares a hotel test database with the setup windows registered, and supplies small windows
 * that open a setup list to pick from it. A caller's button shows the list by its registered name
 * and passes the caller's own name in platform::PickFor. The choice comes back as a handoff
 * struct, and the handler set in the caller's constructor writes it into the boxes and, in some
 * callers, moves the focus. Tests that use these callers run registerCallers() after the fixture's
 * SetUp().
 */
#pragma once

// What the room-setup tests share: the fixture that registers the setup
// windows, grid and window helpers, and small stand-ins for the windows of
// other folders that open the setup lists as pickers.

#include "core/connection.h"
#include "core/loginstate.h"
#include "handoffs/daftarsegmen.h"
#include "handoffs/pospendapatan.h"
#include "handoffs/tipekamar.h"
#include "platform/database.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/listwindow.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "setup/registration.h"
#include "support/fixture.h"
#include "support/windows.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace roomsetup {

using namespace testsupport;
using platform::windows;

class RoomSetupTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the windows are entered in the shared registry, so
        // derived fixtures can add data and callers on top of both.
        HotelTest::SetUp();
        setup::registerSetupWindows(windows());
    }

    // The values fill the question marks of the statement in order. The result is turned into
    // text, so numbers are compared as strings: a stored rate of nought is expected as "0".
    QString scalar(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        return platform::scalarSql(db(), sql, values).toString();
    }
    // The table name is joined into the statement because a placeholder can stand for a value but
    // not for an identifier. Pass a plain table name.
    int count(const QString &table)
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    void exec(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), sql, values);
    }
};

// The sample hotel, with a clerk who holds every right.
class SampleHotelWithRights : public RoomSetupTest {
protected:
    void SetUp() override
    {
        RoomSetupTest::SetUp();
        useSampleHotel();
        // The flag holds one character per right, so RightCount times '1' grants the full set.
        core::LoginState::instance().setFlag(QString(core::LoginState::RightCount, QLatin1Char('1')));
    }
    void TearDown() override
    {
        // The login state is one object for the whole test program. Without this reset the next
        // test would start with the clerk's rights.
        core::LoginState::instance().setFlag(QString());
        RoomSetupTest::TearDown();
    }
};

// The owner must already have a layout, since the box is added to it without a check. The object
// name is what lets a test find the box with findChild(), and the owner deletes the box as its
// parent.
inline QLineEdit *box(QWidget *owner, const char *name, const char *text)
{
    auto *e = new QLineEdit(QString::fromLatin1(text), owner);
    e->setObjectName(QString::fromLatin1(name));
    owner->layout()->addWidget(e);
    return e;
}

inline QPushButton *opener(QWidget *owner, const char *name, const QString &list, const QString &caller)
{
    auto *b = new QPushButton(QStringLiteral("Select"), owner);
    b->setObjectName(QString::fromLatin1(name));
    owner->layout()->addWidget(b);
    // Both names are captured by value, because the strings passed in may be gone by the time of
    // the click. The owner as context ends the connection when the window is destroyed.
    QObject::connect(b, &QPushButton::clicked, owner,
                     [list, caller] { windows().show(list, platform::PickFor{caller}); });
    return b;
}

class Caller : public QWidget, public platform::Form {
public:
    // The layout installs itself on the widget. It has to be made here, because base constructors
    // run before the derived bodies that call box() and opener().
    Caller() { new QVBoxLayout(this); }
};

// The revenue-account entry: the room-type picker fills its group box.
class isipos : public Caller {
public:
    isipos()
    {
        txtTypeRoom = box(this, "txtTypeRoom", "-");
        cmdType = opener(this, "cmdType", QStringLiteral("tipekamar"), QStringLiteral("isipos"));
        onHandoff<handoffs::tipekamarChosen>([this](const handoffs::tipekamarChosen &c) { txtTypeRoom->setText(c.group); });
    }
    QLineEdit *txtTypeRoom;
    QPushButton *cmdType;
};

// The deposit entry: the type code, then the focus to the room quantity.
class isiDeposito : public Caller {
public:
    isiDeposito()
    {
        Text3 = box(this, "Text3", "-");
        Text7 = box(this, "Text7", "1");
        Command3 = opener(this, "Command3", QStringLiteral("tipekamar"), QStringLiteral("isiDeposito"));
        onHandoff<handoffs::tipekamarChosen>([this](const handoffs::tipekamarChosen &c) {
            Text3->setText(c.kode);
            // The call marks the box as the window's focus child even when the window is not
            // active, so tests can check it with the window's own focusWidget().
            Text7->setFocus();
        });
    }
    QLineEdit *Text3, *Text7;
    QPushButton *Command3;
};

// The segment picker's three callers: the code into the segment box, then
// the focus on to the field each names.
template <const char *Box, const char *Next, bool NextIsCombo>
class SegmentCaller : public Caller {
public:
    // self must equal the name the window is registered under, since it is the name sent to the
    // list as the caller.
    explicit SegmentCaller(const QString &self)
    {
        segment = box(this, Box, "-");
        // The two kinds of field share only QWidget, which is why next has that type. Only the
        // branch that fits NextIsCombo is compiled for a given caller.
        if constexpr (NextIsCombo) {
            auto *combo = new QComboBox(this);
            combo->setObjectName(QString::fromLatin1(Next));
            layout()->addWidget(combo);
            next = combo;
        } else {
            next = box(this, Next, "");
        }
        Command5 = opener(this, "Command5", QStringLiteral("daftarsegmen"), self);
        onHandoff<handoffs::daftarsegmenChosen>([this](const handoffs::daftarsegmenChosen &c) {
            segment->setText(c.kode);
            next->setFocus();
        });
    }
    QLineEdit *segment;
    QWidget *next;
    QPushButton *Command5;
};

// A string literal cannot be a template argument, so the names are arrays with linkage. As inline
// variables they have one address in the whole program, which keeps each alias the same type in
// every source file.
inline constexpr char Text3Name[] = "Text3";
inline constexpr char Text24Name[] = "Text24";
inline constexpr char Combo3Name[] = "Combo3";
inline constexpr char Text13Name[] = "Text13";
using SegmentCallerTamu = SegmentCaller<Text3Name, Combo3Name, true>;
using SegmentCallerMember = SegmentCaller<Text24Name, Combo3Name, true>;
using SegmentCallerReservasi = SegmentCaller<Text24Name, Text13Name, false>;

// Each name here must match the caller name its window passes to opener(). The factories build the
// window only when the registry asks for it.
inline void registerCallers()
{
    windows().add(QStringLiteral("isipos"), [] { return new isipos; }, platform::Placement::OnTop);
    windows().add(QStringLiteral("isiDeposito"), [] { return new isiDeposito; }, platform::Placement::OnTop);
    windows().add(QStringLiteral("isitamu"), [] { return new SegmentCallerTamu(QStringLiteral("isitamu")); },
                  platform::Placement::OnTop);
    windows().add(QStringLiteral("isiMember"), [] { return new SegmentCallerMember(QStringLiteral("isiMember")); },
                  platform::Placement::OnTop);
    windows().add(QStringLiteral("isireservasi"),
                  [] { return new SegmentCallerReservasi(QStringLiteral("isireservasi")); }, platform::Placement::OnTop);
}

} // namespace roomsetup
