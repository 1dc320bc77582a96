#pragma once

#include "locksdk/locksdk.h"
#include "platform/form.h"

#include <QWidget>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace locktest {

// Brindlock's one window: picks a card type, configures the D-Lock encoder
// library LockSDK.so of the program folder for it, then issues, cancels
// or reads a guest card. Texts come from ToolsLanguage.ini of the program
// folder; every library result is shown by its result box.
class IDD102 : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit IDD102(QWidget *parent = nullptr);

    void load() override;

    QRadioButton *IDD102_1000; // card type 4 (T57)
    QRadioButton *IDD102_1001; // card type 5 (RF50)
    QPushButton *IDD102_1002;  // configure the library
    QLabel *IDD102_1012;       // hint
    QLabel *IDD102_1013;       // lock number label
    QLineEdit *txtRoomNo;      // lock number
    QPushButton *IDD102_1011;  // in time now
    QLineEdit *txtInTime;
    QLabel *IDD102_1014;       // out time label
    QLineEdit *txtOutTime;
    QPushButton *IDD102_1003;  // issue a guest card
    QPushButton *IDD102_1005;  // cancel the card
    QPushButton *IDD102_1009;  // read a card
    QLabel *lblMsg, *lblMsg1, *lblMsg2, *lblMsg3; // message lines
    QLabel *lblCardNO;         // card number line

    std::int16_t CardType = 0;  // handed to TP_Configuration: 4 or 5
    std::int16_t SdkResult = 0; // the last TP_ result

private:
    void configure();
    void issue();
    void cancel();
    void read();
    void clearMessages();
    // The warning for a library or function that cannot be reached.
    void sayUnreachable(const platform::BindFailure &failure);

    locksdk::LockSdk m_sdk;
};

} // namespace locktest
