#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QWidget>

namespace core {

class FolderLists;

// "Database Location": picks an existing hotel database file. In the main
// window's mode (Submit Command1 shown through handoffs::databaseSetup) a
// confirmed Submit names the chosen file in Lokasi.txt and ends the program,
// so the next start opens that file. In the back-office mode (Submit
// Command4, handoffs::databaseBackOfficeSetup) a confirmed Submit hands
// the chosen file to that window (handoffs::databaseChosen) and closes;
// nothing is stored here.
class database : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;
    explicit database(QWidget *parent = nullptr);
    void load() override;

    FolderLists *lists;
    QLineEdit *Text1;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command4;

public slots:
    void Command1_Click();
    void Command4_Click();

private:
    QString m_backOfficeFor;
    QString m_location; // the file offered or clicked; Text1 shows it
};

} // namespace core
