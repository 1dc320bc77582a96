#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QWidget>

namespace core {

class FolderLists;

// "New Database": copies the empty template to the folder and name the user
// gives, names it in Lokasi.txt, connects to it and opens the hotel identity
// in its set-up mode.
class databasebaru : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;
    explicit databasebaru(QWidget *parent = nullptr);
    void load() override;

    QLineEdit *Text1;
    FolderLists *lists;
    QPushButton *cmdsimpan;
    QPushButton *Command3;

public slots:
    void cmdsimpan_Click();
};

} // namespace core
