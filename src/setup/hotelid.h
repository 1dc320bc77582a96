#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"
#include "setup/hotelidentity.h"

#include <QWidget>

class QGridLayout;
class QHBoxLayout;

namespace setup {

// The hotel identity window: edits the one hotelid row. In normal mode
// Command1 saves and closes; in setup mode (a new database) Command3 saves
// and leads on to the room list. Its captions come from table bahasa in
// Indonesian or English (LoadHotelIdentityCaptions).
class hotelid : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;
    explicit hotelid(QWidget *parent = nullptr);

    void load() override;

    // Applies the captions of the language chosen in the window.
    void LoadHotelIdentityCaptions();

    // Setup mode: Command3 in place of Command1.
    void setSetupMode(bool on);

    QLabel *Label1; // title band; a double-click shows the language options
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    QLineEdit *Text1; // name
    QLineEdit *Text2; // address
    QLineEdit *Text3; // type / star
    QLineEdit *Text4; // rooms
    QLineEdit *Text5; // telephone / fax
    QLineEdit *txtLogo; // logo path, not shown
    QLabel *Image1;
    QLabel *lblLogo;
    QPushButton *cmdPilih;
    QPushButton *Command1; // save, normal mode
    QPushButton *Command2; // exit
    QPushButton *Command3; // save, setup mode
    QFrame *Frame1;        // the language options
    QRadioButton *Option1; // Indonesia
    QRadioButton *Option2; // English
    // The three message texts, held out of sight.
    QLineEdit *TxtMsg1, *TxtMsg2, *TxtMsgSalah;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window's parts, built in the order they stand (and are tabbed).
    QGridLayout *identityBoxes();
    QHBoxLayout *logoBoxes();
    QHBoxLayout *buttonRow();

    void save(bool setupMode);
    void cmdPilih_Click();
    void showLogo(const QString &path);

    HotelIdentity m_loaded; // the row as the load read it
    QString m_logo;         // the logo's path; txtLogo shows it
    // The messages of a save, in the language chosen; TxtMsg1, TxtMsg2 and
    // TxtMsgSalah show them.
    QString m_incompleteText = QStringLiteral("Data harus diisi");
    QString m_savedText = QStringLiteral("Data sudah disimpan");
    QString m_failedText = QStringLiteral("Simpan Tidak Berhasil");
};

} // namespace setup
