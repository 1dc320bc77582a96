#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QWidget>

namespace core {

class FolderLists;

// "Meng-Copy Database": copies the open hotel database to a folder and name
// the user chooses. "Simpan" stays hidden until a caller shows it through
// handoffs::Optimasi2Setup.
class Optimasi2 : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;
    explicit Optimasi2(QWidget *parent = nullptr);
    void load() override;

    FolderLists *lists;
    QGroupBox *Frame1; // the folder choice
    QGroupBox *Frame3; // the advice "Saran", over the folder choice
    QLineEdit *Text1;
    QPushButton *Command1; // "Butuh Saran ?"
    QPushButton *Command2; // "OK" of the advice
    QPushButton *CmdSimpan3;
    QPushButton *CmdBatal;

public slots:
    void CmdSimpan3_Click();
};

} // namespace core
