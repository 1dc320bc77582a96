#pragma once

#include "platform/form.h"
#include "platform/rows.h"
#include "platform/widgetsfwd.h"

#include <QString>
#include <QWidget>

#include <array>

class QHBoxLayout;

namespace frontoffice {

// "Guest In House": every stay of tamu (in house, and checked out until the
// night audit archives it) in one grid, with the rooms and persons in house,
// a filter bar, a search by room or name, and the buttons that act on the
// stay last clicked.
//
// The grid's columns are the columns of tamu in table order (see
// records::StayCol); a row click copies the stay's values into hidden fields
// that the buttons work from.
//
// Other folders reload an open list with windows().reload(Name), or deliver
// handoffs::datatamuShowAll to select "All" first. A closed list is never
// loaded by a reload: its next opening loads it fresh.
class datatamu : public QWidget, public platform::Form {
    Q_OBJECT
public:
    inline static const QString Name = QStringLiteral("datatamu");

    explicit datatamu(QWidget *parent = nullptr);

    void load() override;
    // Every stay, newest check-in first. A reload that fails is reported and
    // leaves the grid and the counts as they were.
    void isi_data() override;
    // Every stay by room.
    void isi_datakmr();
    // The filtered reloads of Combo4 (check-in date), Combo3 (check-out
    // date), Combo2 (travel agent) and Combo1 (group), by room.
    void isi_dataa();
    void isi_datab();
    void isi_datac();
    void isi_datad();
    // The search by the text of Text1.
    void cari();
    // Edit (Command1, and a double click on the grid): the guest-record
    // editor for the chosen stay (Text20).
    void editStay();
    // Extend (Command10): the extension window for the chosen stay, once
    // the right, the choice and the stay (in house) are checked.
    void extendStay();
    // Room Transfer (Command5): the transfer window for the chosen stay, once
    // the right, the choice and the stay (in house, complete) are checked.
    void OpenRoomTransfer();
    // Print (Command8): the listed stays, in the list's order, on the guest
    // list layout with the rooms and persons in house (status "CI") and the
    // filter line of the option selected. Refused without the right.
    void printGuestList();
    // Shows Label2 when Text6 holds today's day and month; a field that
    // holds no date leaves it as it is.
    void ShowBirthdayBanner();

    QLabel *Label1; // title; double-click reloads by room
    QLabel *Label2; // ">>> HAPPY BIRTHDAY <<<"
    QGroupBox *Frame3;
    QRadioButton *Option7, *Option6, *Option3, *Option5, *Option4; // All, C/I, C/O, Travel, Group
    QComboBox *Combo4, *Combo3, *Combo2, *Combo1;
    platform::Grid *FlexGrid;
    QLineEdit *Text3; // rooms in house
    QLineEdit *Text5; // persons in house
    QPushButton *Command1, *Command10, *Command5, *Command6, *Command8, *command7;
    QPushButton *Command4, *cmd_onindo, *DLockCmd, *EguardCmd, *EGuardY8Cmd; // "Key Card", one upon the other
    // The stay last clicked.
    QLineEdit *Text20, *Text9, *Text8, *Text7, *Text6, *Text16, *Text17, *Text18;
    QLineEdit *Text10, *Text11, *Text12, *Text13, *Text14, *Text15;
    QProgressBar *P1;
    // The search frame.
    QFrame *Frame2;
    QLineEdit *Text1;
    QPushButton *Command2, *Command11;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The constructor's steps, in the order the controls are made.
    void buildSearchBar();
    QHBoxLayout *buildFooter();
    QHBoxLayout *buildButtons();
    void createWorkFields();
    void buildSearchFrame();
    void layOut(QHBoxLayout *footer, QHBoxLayout *buttons);
    void wireEvents();

    void SetInHouseGridLayout();
    void SetInHouseGridHeadings();
    // Colours the cells (but the first) of the rows marked checked out,
    // then sets the headings again.
    void paintCheckedOut(const QList<bool> &painted);
    // Shows the rows with the reload's rewrites, counts and colours.
    void showReload(const platform::Rows &rows, int paintFromRows);
    template <class Read>
    void reloadWith(Read read, int paintFromRows = 1);
    void filterBy(QComboBox *list);
    void chooseFilter(QRadioButton *option);
    void showAll();
    void openSearch();
    void rowClicked(int row);
    void applyOpeningState();
    // A "Key Card" button (index into keyCardButtons): the chosen stay
    // handed to its lock family's window.
    void handKeyCard(std::size_t family);
    // The stay actions' common start: the user's right for the action (a
    // notice when missing), then a stay chosen in the list.
    bool mayActOnChosenStay(bool allowed);
    std::array<QPushButton *, 5> keyCardButtons() const;

    platform::Rows m_rows; // what the list holds (what a printout prints)
    QString m_chosenStay = QStringLiteral("-"); // the stay chosen in the list; Text20 shows it
    QString m_chosenBorn;                       // its guest's date of birth; Text6 shows it
};

} // namespace frontoffice
