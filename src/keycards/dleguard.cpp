/*
 * Runs the E-Guard card window from hand-off to library call. The setup fills the boxes and the
 * members that a card is written from, and each button then follows one path: check the input, let
 * reachable() bind the functions it needs, call the library, show the card data and say the
 * outcome. The library object is created at first use and kept for the life of the window. Results
 * and card bytes go into the shared Module3, so a later call may overwrite what an earlier one
 * left there.
 */
#include "keycards/dleguard.h"

#include "core/connection.h"
#include "keycards/dlockcards.h"
#include "keycards/eguard.h"
#include "keycards/headings.h"
#include "locksdk/locksdk.h"
#include "platform/failure.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace keycards {

const QString DlEguard::Name = QStringLiteral("DlEguard");

// The card id buffer gets its full size here because readCard hands it to the library to be
// filled. The boxes show "-" until a hand-off arrives, and the hand-off handler is registered
// last, when every control that apply() touches exists.
DlEguard::DlEguard(QWidget *parent)
    : KeyCardWindow(Name, QStringLiteral("Door Lock E-Guard"), parent), m_cardId(CardIdSize, '\0')
{
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    Label1 = banner(this, "Label1", QStringLiteral("Door Lock E-Guard"), font().pointSizeF() * 1.8);

    txtLockNo = platform::readOnlyField(this, "txtLockNo", QStringLiteral("-"));
    Text8 = platform::readOnlyField(this, "Text8", QStringLiteral("-"));
    Text6 = platform::readOnlyField(this, "Text6", QStringLiteral("-"));
    txtETime = platform::readOnlyField(this, "txtETime", QStringLiteral("-"));
    txtmdbpath = platform::readOnlyField(this, "txtmdbpath", QStringLiteral("-"));
    txtmdbpath->hide();
    CK_OVER = platform::check(this, "CK_OVER", QStringLiteral("Overwrite"));
    CK_OVER->hide();

    cmdwritecard = platform::button(this, "cmdwritecard", QStringLiteral("Write Card"));
    Command7 = platform::button(this, "Command7", QStringLiteral("Read Card"));
    Command2 = platform::button(this, "Command2", QStringLiteral("Clear Card"));
    Command12 = platform::button(this, "Command12", QStringLiteral("Keluar"));
    cmdGetDllVer = platform::button(this, "cmdGetDllVer", QStringLiteral("DLL[getdllver]"));
    txtStrHex = platform::field(this, "txtStrHex", QStringLiteral("txtStrHex"));
    // Disabled because it only displays output: the button handlers write the card buffer into it
    // and nothing here reads it back.
    txtStrHex->setEnabled(false);
    txtStrHex->setAccessibleName(QStringLiteral("Card Data")); // the card's bytes, uncaptioned
    Frame1 = platform::named(new QGroupBox(QStringLiteral("card info"), this), "Frame1");
    Combo1 = platform::named(new QComboBox(Frame1), "Combo1");
    Combo1->setEditable(true);
    auto *frameLayout = new QHBoxLayout(Frame1);
    frameLayout->addWidget(platform::label(Frame1, QStringLiteral("[BuildingNo]")));
    frameLayout->addWidget(Combo1);

    // The opening area; the card-data box, the version button and the
    // building number lie to its right, seen when the window is enlarged.
    auto *opening = new QWidget(this);
    opening->setFixedWidth(platform::twipsSize(9585, 3450).width());
    auto *left = new QVBoxLayout(opening);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(Label1);
    auto *fields = new QGridLayout;
    addRows(fields, opening, {{"Room No", txtLockNo}, {"Name", Text8}, {"C/I Date", Text6}, {"C/O Date", txtETime}});
    left->addLayout(fields);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdwritecard, Command7, Command2, Command12})
        buttons->addWidget(b);
    left->addLayout(buttons);

    auto *right = new QVBoxLayout;
    right->addWidget(txtStrHex);
    right->addWidget(cmdGetDllVer);
    right->addWidget(Frame1);
    right->addWidget(CK_OVER);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(opening);
    layout->addLayout(right);
    resize(platform::twipsSize(9585, 3450));

    connect(cmdwritecard, &QPushButton::clicked, this, &DlEguard::writeCard);
    connect(Command7, &QPushButton::clicked, this, &DlEguard::readCard);
    connect(Command2, &QPushButton::clicked, this, &DlEguard::clearCard);
    connect(Command12, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdGetDllVer, &QPushButton::clicked, this, &DlEguard::showVersion);

    onHandoff<handoffs::DlEguardSetup>([this](const handoffs::DlEguardSetup &setup) { apply(setup); });
}

DlEguard::~DlEguard() = default;

void DlEguard::load()
{
    // The box is editable, so the list of 1 to 99 is only a convenience; writeCard checks the text
    // itself. Entries are appended without clearing, so this is meant to run once per window.
    for (int i = 1; i <= 99; ++i)
        Combo1->addItem(QString::number(i));
    Combo1->setCurrentIndex(0);
}

// A field missing from the setup leaves the current value alone, so a partial hand-off changes
// only what it names. The lock number and database path are kept in members beside their boxes,
// and the card functions use the members.
void DlEguard::apply(const handoffs::DlEguardSetup &setup)
{
    setIfGiven(Text6, setup.Text6);
    holdIfGiven(m_endTime, txtETime, setup.txtETime);
    setIfGiven(Text8, setup.Text8);
    m_lockNo = setup.txtLockNo.value_or(m_lockNo);
    m_lockDatabase = setup.txtmdbpath.value_or(m_lockDatabase);
    setIfGiven(txtLockNo, setup.txtLockNo);
    setIfGiven(txtmdbpath, setup.txtmdbpath);
}

// Creates the library object on the first call and returns the same one afterwards. If reading the
// folder fails, m_lock stays empty, so the next click tries again. The window keeps ownership;
// callers must not delete the pointer.
EguardLock *DlEguard::lock()
{
    if (!m_lock) {
        QString folder;
        if (!platform::guarded(this, [&] { folder = LockLibraryFolder(core::hotelDb()); }))
            return nullptr;
        m_lock = std::make_unique<EguardLock>(folder);
    }
    return m_lock.get();
}

// Must succeed before a handler uses m_lock, since it both creates the object and binds the named
// functions. It stops at the first function that cannot be bound and reports that one alone. The
// flag picks the library: true for katedoor, false for MRFCOM.
bool DlEguard::reachable(bool katedoor, std::initializer_list<const char *> functions)
{
    EguardLock *l = lock();
    if (!l)
        return false;
    for (const char *function : functions) {
        const auto failure = katedoor ? l->bindKatedoor(function) : l->bindMrfcom(function);
        if (failure) {
            locksdk::ShowLockLibraryFailure(*failure);
            return false;
        }
    }
    return true;
}

// All input is checked before the library is loaded, so an incomplete form never reaches the
// encoder.
void DlEguard::writeCard()
{
    const std::optional<QString> endTime = CardEndTime(m_endTime);
    bool ok = false;
    const int building = Combo1->currentText().trimmed().toInt(&ok);
    // The building number travels as one byte, so 0 to 255 is accepted: "12" passes, while an
    // empty box or "A1" fails the conversion. "256" is refused because the cast below would turn
    // it into 0.
    if (!endTime || !ok || building < 0 || building > 255) {
        platform::notice(Incomplete);
        return;
    }
    if (!reachable(true, {"writedoorcard"}))
        return;
    Module3 &m = module3();
    // The value is the reverse of the tick: a ticked box passes 0, a cleared one 1.
    const std::uint8_t overwrite = CK_OVER->isChecked() ? 0 : 1;
    m.st = m_lock->writedoorcard(m_lockDatabase, overwrite, std::uint8_t(building), m_lockNo, *endTime,
                                 m.bufCard);
    // Shown before the result is judged, so the buffer can be seen after a failed write too.
    txtStrHex->setText(BufferText(m.bufCard));
    // A card the library did not write is never reported as written.
    platform::notice(m.st == 0 ? QStringLiteral("Write Card Success") : QStringLiteral("Write Card Failed"));
}

void DlEguard::clearCard()
{
    // Buzzer is bound before the erase although it is used after it, so a missing function is
    // reported while the card is still untouched. The short circuit keeps it to one failure
    // message.
    if (!reachable(true, {"cleardoorcard"}) || !reachable(false, {"Buzzer"}))
        return;
    Module3 &m = module3();
    m.st = m_lock->cleardoorcard(m_lockDatabase.trimmed(), m.bufCard);
    txtStrHex->setText(BufferText(m.bufCard));
    if (m.st != 0) {
        platform::notice(QStringLiteral("Clear Card Failed "));
        return;
    }
    m_lock->Buzzer(20);
    platform::notice(QStringLiteral("Clear Card Success "));
}

// Reads in two steps: the card id yields the hotel code, and that code is then needed to ask for
// the guest data. Both functions are bound first, so the read does not stop halfway for want of
// the second.
void DlEguard::readCard()
{
    if (!reachable(false, {"YGetcoid", "YGetGuestCardinfo"}))
        return;
    Module3 &m = module3();
    const std::int32_t found = m_lock->YGetcoid(m_cardId);
    // The shared result holds 16 bits: a code of 65536 would be kept as 0 and look like success,
    // so the test below uses found.
    m.st = static_cast<std::int16_t>(found);
    // The result is tested whole: a code beyond 16 bits is no card found.
    const std::optional<std::int32_t> hotelCode = HotelCodeFromCardId(BufferText(m_cardId));
    // Both conditions are needed: m_cardId is not cleared between reads, so after a failed call it
    // may still hold an earlier id that converts well.
    if (found != 0 || !hotelCode) {
        platform::notice(QStringLiteral("Card Not Found / Blank"));
        return;
    }
    const std::int16_t result = m_lock->YGetGuestCardinfo(*hotelCode, m.bufCard, m.bufInfo);
    txtStrHex->setText(BufferText(m.bufCard));
    // Here 6 is the one result that counts as a guest card; even 0, success for the other calls,
    // is reported as a failure. This result stays local, so m.st keeps the answer of YGetcoid.
    if (result == 6)
        platform::notice(GuestCardText(BufferText(m.bufInfo)));
    else
        platform::notice(QStringLiteral("Read Card Failed"));
}

void DlEguard::showVersion()
{
    if (!reachable(false, {"GetDLLVersion"}))
        return;
    Module3 &m = module3();
    // A buffer of its own keeps the version text out of the shared card buffers.
    QByteArray version(EguardBufferSize, '\0');
    m.st = m_lock->GetDLLVersion(version);
    if (m.st == 0)
        platform::information(QStringLiteral("DLLver") + BufferText(version));
    else
        platform::warning(QStringLiteral("DLLver error id") + QString::number(m.st));
}

} // namespace keycards
