#pragma once

#include "accounting/backofficelink.h"
#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QWidget>

#include <array>

namespace accounting {

// "Back Office Link": the account of each front-office kind in the
// accounting file's chart of accounts, and where that file lies. Accounts
// are picked in Dperkiraan_sok, the file in the database-location window;
// nothing is stored before Submit, which stores rows and Lokasi2.txt as one
// outcome and closes the window, or, when another desk changed the accounts
// since the load or removed an account it names from the accounting file,
// stores nothing and keeps the boxes. Exit stores nothing. The accounts are
// held as typed values (loaded, or handed back by the picker); the boxes
// only show them.
class penghubung : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;
    explicit penghubung(QWidget *parent = nullptr);

    void load() override;

    QLabel *Label1, *Label5;
    QTabWidget *SSTab1;
    QLineEdit *tkaskode, *tkasdesc, *tbiayakode, *tbiayadesc, *tpendkode, *tpenddesc, *ttagkode, *ttagdesc,
        *tdepkode, *tdepdesc, *ttaxkode, *ttaxdesc, *tsvckode, *tsvcdesc;
    QPushButton *Command2, *Command4, *Command5, *Command6, *Command10, *Command7, *Command8;
    QLabel *Label16, *Label15;
    QLineEdit *Text7;
    QPushButton *Command9;
    QPushButton *Command1, *Command3;

    void pickAccount(const QString &kind);
    void chooseDatabase();
    void submit();

private:
    // The window's parts, built in the order they stand (and are tabbed).
    void accountBoxes(QWidget *const tabs[]);
    void layOutAccountTabs(QWidget *const tabs[]);
    void locationTab(QWidget *tab);
    void takeChoices();

    // Holds the kind's account (by LinkKinds position) and shows it.
    void showAccount(std::size_t kind, const LinkAccount &account);

    struct KindControls {
        QLineEdit *kode;
        QLineEdit *desc;
        QPushButton *pick;
    };
    // By LinkKinds position (kas, bya, pnd, tag, tax, svc, dep).
    std::array<KindControls, 7> m_kinds{};
    LinkAccounts m_loaded;   // the accounts as the load read them
    LinkAccounts m_accounts; // the accounts as loaded or picked; the code and name boxes show them
    QString m_location;      // the accounting file's path, as read or chosen; Text7 shows it
};

} // namespace accounting
