#pragma once

#include "handoffs/dleguard.h"
#include "keycards/keycardwindow.h"
#include "platform/widgetsfwd.h"

#include <QByteArray>

#include <memory>

namespace keycards {

class EguardLock;

// "Door Lock E-Guard": writes, reads and clears guest key cards of the
// E-Guard locks through katedoor.so and MRFCOM.so (folder:
// LockLibraryFolder), sharing the result and card buffers of Module3 with
// the other E-Guard windows. The guest list, the check-in form and the
// check-out form fill it with handoffs::DlEguardSetup and show it. It keeps
// nothing in the database: every outcome is a message box.
class DlEguard : public KeyCardWindow {
    Q_OBJECT
public:
    static const QString Name;

    explicit DlEguard(QWidget *parent = nullptr);
    ~DlEguard() override;

    void load() override;

    QLabel *Label1; // title band
    QLineEdit *txtLockNo;
    QLineEdit *Text8;
    QLineEdit *Text6;
    QLineEdit *txtETime;
    QLineEdit *txtmdbpath; // hidden
    QLineEdit *txtStrHex;  // card-data box
    QComboBox *Combo1;     // building number
    QGroupBox *Frame1;     // "card info"
    QCheckBox *CK_OVER;    // hidden, never ticked
    QPushButton *cmdwritecard;
    QPushButton *Command7;  // Read Card
    QPushButton *Command2;  // Clear Card
    QPushButton *Command12; // Keluar
    QPushButton *cmdGetDllVer;

private:
    void apply(const handoffs::DlEguardSetup &setup);
    // The libraries, bound at their first use to the folder of the
    // settings; null when the settings cannot be read (already reported).
    EguardLock *lock();
    bool reachable(bool katedoor, std::initializer_list<const char *> functions);

    void writeCard();
    void clearCard();
    void readCard();
    void showVersion();

    QByteArray m_cardId;
    // The lock number and the lock system's database, as handed over;
    // txtLockNo and txtmdbpath show them.
    QString m_lockNo = QStringLiteral("-");
    QString m_lockDatabase = QStringLiteral("-");
    QString m_endTime = QStringLiteral("-"); // the card's check-out, as handed over; txtETime shows it
    std::unique_ptr<EguardLock> m_lock;
};

} // namespace keycards
