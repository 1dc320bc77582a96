#pragma once

#include "platform/form.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;

namespace core {

// "Backup & Compress Data": offers a backup copy, then deletes the history
// of guests out on or before the chosen date. A run disables "Compress";
// "Backup" enables it again, so a second purge goes through the backup
// window first.
class Compress : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;
    explicit Compress(QWidget *parent = nullptr);
    void load() override;

    QDateEdit *Text1;
    QDateEdit *DTPicker1;
    QLabel *Label4; // the stage line
    QProgressBar *P1;
    QProgressBar *P2;
    QPushButton *CmdSimpan3;
    QPushButton *Command1;
    QPushButton *Command3;

public slots:
    void CmdSimpan3_Click();
    void Command1_Click();

private:
    // The purge's progress as told (stage as PurgeStage).
    void showProgress(int stage, int outer, int outerTotal, int inner, int innerTotal);
};

} // namespace core
