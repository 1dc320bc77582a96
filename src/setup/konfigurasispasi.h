#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"
#include "setup/billprint.h"

#include <QWidget>

#include <array>

namespace setup {

// The bill-detail print settings: font, margins, the nine column edges of
// a bill line, preview or direct print (SetupKartu row '1') and the two
// card lines ba and bt. "Simpan" checks and writes them in one go.
class KonfigurasiSpasi : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;
    explicit KonfigurasiSpasi(QWidget *parent = nullptr);

    void load() override;

    BillPrintForm form() const;

    QRadioButton *Option1; // "Preview dahulu"
    QRadioButton *Option2; // "Cetak Langsung"
    std::array<QLineEdit *, 9> T;  // T1..T9, columns a. to i.
    QLineEdit *TMA, *TMB;          // top and bottom margin
    QComboBox *Combo1;             // font family, typing allowed
    QLineEdit *TUH;                // font size
    QLineEdit *TBA, *TBT;          // last and middle card line
    QPushButton *Command1;         // "Simpan"
    QPushButton *Command2;         // "Keluar"

private:
    // The window's frames, built in the order they stand (and are tabbed).
    QGroupBox *methodFrame();
    QGroupBox *columnsFrame();
    QGroupBox *marginsFrame();
    QGroupBox *fontFrame();
    QGroupBox *linesFrame();

    void Command1_Click();
    // Says why the save refuses the form, and puts the focus on the field
    // at fault; nothing for a form it takes.
    void sayRefusal(const BillPrintSave &refusal);
    void setForm(const BillPrintForm &form);
    QWidget *fieldOf(BillPrintField field) const;

    BillPrintForm m_loaded; // the settings as the load read them
};

} // namespace setup
