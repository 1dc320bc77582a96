#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QMdiArea;

namespace core {

// The main window "Corvantis Hotel": the band with the hotel's name, the
// date, the clock and the user, the one menu from which every working
// window opens, and the area that holds the dashboard. Logging out or
// closing it ends the program.
//
// A menu entry can be chosen only while the user holds its right (and the
// rights of the entries above it) and its window is registered; choose()
// checks both again, so no other path gets round a switched-off entry.
class MDIForm1 : public QMainWindow, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;
    explicit MDIForm1(QWidget *parent = nullptr);

    void load() override;

    QWidget *Picture1;  // the band
    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label2;     // clock
    QLabel *Label3;     // date
    QLabel *Label4;     // hotel name
    QLabel *Label5;
    QLineEdit *Text2;   // user name
    QTimer *Timer1;
    QMdiArea *mdiArea;

    // The menu entry by its name ("tb", "st", "kl"); submenus give their
    // menu's action. Null for an unknown name.
    QAction *entry(const QString &name) const;

public slots:
    // Runs the entry's action when the user may choose it; does nothing
    // otherwise.
    void choose(const QString &name);
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    void refresh();
    bool available(const QString &name) const;
    void logout();
    void remoteOnline();

    QHash<QString, QAction *> m_entries;
};

} // namespace core
