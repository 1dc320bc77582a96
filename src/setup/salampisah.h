#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"
#include "setup/propertysettings.h"

#include <QWidget>

namespace setup {

// The property settings: a fixed dialog with five pages over the settings
// table tambahan2 and the check-out closing lines salamCO. Its load creates
// the missing settings rows; Submit writes every box in one go and the
// running program's switches follow at once.
class SalamPisah : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;
    explicit SalamPisah(QWidget *parent = nullptr);

    void load() override;

    // The boxes as a value, and back.
    PropertySettingsForm form() const;
    void setForm(const PropertySettingsForm &form);

    QTabWidget *SSTab1;
    // "Footer"
    QLineEdit *Text1, *Text2, *Text3, *Text4;
    QCheckBox *Check2, *Check3;
    // "Flexibilitas"
    QLineEdit *Text6, *Text7;
    QCheckBox *Check4, *chkDollar;
    // "Password Manager"
    QLineEdit *Text5;
    // "Key Card"
    QCheckBox *Check1;
    QComboBox *Combo1;
    QGroupBox *Frame1; // the three times
    QLineEdit *Text10, *Text11, *Text12;
    QTabWidget *SSTab2;
    QLineEdit *Text8, *Text9;
    QComboBox *Combo2, *Combo3;
    QLineEdit *Text13;
    QLineEdit *txtmdbpath;
    QPushButton *Command4;
    // "Registrasion Form"
    QLineEdit *txtDep, *txtNoteRF;

    QPushButton *Command1; // Submit
    QPushButton *Command3; // Exit

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The constructor's steps: each tab page, then the keys and buttons.
    QWidget *buildFooterPage();
    QWidget *buildFlexibilityPage();
    QWidget *buildPasswordPage();
    QWidget *buildKeyCardPage();
    QWidget *buildRegistrationPage();
    void wireEvents();

    void Check1_Click();
    void Command1_Click();
    void Command4_Click();
    void txtDep_Enter();

    PropertySettingsForm m_loaded; // as the load read it: Submit writes only while it is stored so
};

} // namespace setup
