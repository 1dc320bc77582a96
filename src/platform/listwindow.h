#pragma once

#include "platform/form.h"
#include "platform/rows.h"
#include "platform/windowregistry.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QWidget>

#include <any>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>

class QAbstractButton;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace platform {

class Grid;

// The hand-off that opens a list as a picker for a caller: the list shows
// the Select button that serves that caller (by the caller's window name).
//     windows().show("tipekamar", platform::PickFor{"isikamar"});
//
// record names the record the caller is on (a reservation number, a folio
// number) when it has one: the answer names it back, so a caller that has
// moved on to another record drops an answer meant for the one before.
struct PickFor {
    PickFor(QString callerName, QString recordKey = QString())
        : caller(std::move(callerName)), record(std::move(recordKey))
    {
    }
    QString caller;
    QString record;
};

// True when an answer naming `answerRecord` is for `record` (blanks around
// either ignored, case too, as record numbers compare).
inline bool isAnswerFor(const QString &answerRecord, const QString &record)
{
    return answerRecord.trimmed().compare(record.trimmed(), Qt::CaseInsensitive) == 0;
}

// The buttons a list window hands its base; names and captions are the
// window's own. Any may be left out.
struct ListButtons {
    QAbstractButton *add = nullptr;
    QAbstractButton *edit = nullptr;
    QAbstractButton *remove = nullptr;
    QAbstractButton *exit = nullptr;
};

// Base of every list window, and of the lists that double as pickers. The
// subclass builds its controls with their given names and says, in its
// constructor, what is particular to it:
//
//     const QString tipekamar::Name = QStringLiteral("tipekamar");
//     tipekamar::tipekamar() {
//         FlexGrid = platform::named(new platform::Grid(this), "FlexGrid"); ... headings, widths ...
//         setGrid(FlexGrid);
//         std::tie(Command1, Command3, Command4, Command2) = addStandardButtons();
//         setEntryWindow(isitipe::Name);
//         cmdPilih = addSelect("cmdPilih", handoffs::windows::isipos); // one per caller,
//         Command5 = addSelect("Command5", isikamar::Name);            // in the order Enter
//         Command6 = addSelect("Command6", handoffs::windows::isiDeposito); // and double-click try them
//         answerWith([this] { return handoffs::tipekamarChosen{selected("kode").toString(), ...}; });
//         ... layout->addLayout(buttonRow());
//     }
//     platform::Rows listRows() override;  // the list's query (logic)
//     bool fillEntry(int row) override;    // Edit: entry<isitipe>()->setRecord(the record read now)
//     bool deleteRow(int row) override;    // Delete: the row's record (logic)
//
// Grid cells and the selection are read by column name (FlexGrid->text(row,
// "kode"), selected("Harga")), never by position.
//
// Reload: isi_data() fills the grid from listRows() and, when there are
// rows, makes the first one the selection; a reload that finds none drops
// the selection. It runs at load; others call it through
// WindowRegistry::reload. A subclass that reloads differently overrides
// isi_data() and calls takeSelection() itself.
//
// Selection: the values of one grid row by position, kept apart from the
// grid (a later search does not change it): taken from the first row by
// isi_data(), from a clicked row and from the row reached with Up or Down.
// selected(column) reads it, by position or by the column's name;
// setSelection() gives a starting value.
//
// Add shows the entry window as it is (a newly loaded one is in add mode)
// and puts the focus in its key field. Edit (with a current row) loads the
// entry window and lets fillEntry() fill it from the row's record, read
// now; only an entry so filled is switched to update mode and shown. When
// the record is gone (fillEntry() returns false, having said so) the entry
// is left as it was, on the record it showed or none, and a window loaded
// only for this Edit goes again. Delete asks "Anda yakin ingin menghapus data ini?" (Yes/No,
// title "Konfirmasi"); on Yes it runs deleteRow() for the current row, says
// "Tidak ada data ! " (title "Pesan") when tableIsEmpty(), and reloads. A deleteRow() that
// refuses (returns false, having said why) ends the Delete there: no
// message of the base, no reload. With no current row (an empty grid)
// deleteWithoutRow() decides the same way. Exit closes the list.
//
// Failures: every action (Add, Edit, Delete, Select, the reload) runs through
// platform::guarded, so an exception from listRows(), fillEntry(),
// deleteRow() or an entry window's load is reported with reportFailure and
// ends that action only: a failed Delete changes nothing and stops there, a
// failed Edit shows no entry window, a failed reload keeps the grid.
//
// Picker: each Select button is hidden until a caller opens the list with
// PickFor{its name} (or, from the same folder, shows the button itself); a
// second caller adds its own. A Select hands the answer (answerWith) to its
// caller with WindowRegistry::deliver and closes the list; with no
// selection it does nothing. Double-click and Enter in the grid press the
// first visible Select in the order they were added.
class ListWindow : public QWidget, public Form {
    Q_OBJECT
public:
    explicit ListWindow(QWidget *parent = nullptr);

    void setGrid(Grid *grid);
    Grid *grid() const { return m_grid; }
    void setButtons(const ListButtons &buttons);
    // The Select buttons (in the order added) and the list's buttons as a
    // right-aligned row, for the window's layout; call it after the last
    // addSelect().
    QHBoxLayout *buttonRow() const;
    // The usual buttons, made and handed to setButtons(): Command1 "Add",
    // Command3 "Edit", Command4 "Delete", Command2 "Exit", in that order:
    //     std::tie(Command1, Command3, Command4, Command2) = addStandardButtons();
    std::tuple<QPushButton *, QPushButton *, QPushButton *, QPushButton *> addStandardButtons();
    void setEntryWindow(const QString &name);
    QString entryWindow() const { return m_entryName; }
    // The question Delete asks first (Yes/No, "Konfirmasi"); by default
    // "Anda yakin ingin menghapus data ini?".
    void setDeleteQuestion(const QString &text) { m_deleteQuestion = text; }

    // A hidden "Select" button (named objectName) that serves `caller`: it
    // hands the answer to the caller, or runs `select` in its place when
    // given (a select that fills its caller some other way).
    QPushButton *addSelect(const QString &objectName, const QString &caller, std::function<void()> select = {});
    // The same for a select that may refuse the chosen row: `select` returns
    // false (having said why) and the list stays open.
    QPushButton *addCheckedSelect(const QString &objectName, const QString &caller, std::function<bool()> select);
    // While a Select runs: the record its caller named in PickFor.
    QString answerRecord() const { return m_answerRecord; }
    template <class F>
    void answerWith(F makeAnswer)
    {
        m_answer = [makeAnswer] { return std::any(makeAnswer()); };
    }

    void load() override;
    void isi_data() override;

    bool hasSelection() const { return m_selection.has_value(); }
    QVariant selected(int column) const;
    // By the grid's column name, matched without regard to case.
    QVariant selected(const QString &column) const;
    void setSelection(const QVariantList &values);
    void takeSelection(int row);
    // Forgets the selection (its record is no longer listed).
    void dropSelection() { m_selection.reset(); }

    // The actions behind the buttons.
    void addNew();
    void editSelected();
    void deleteSelected();
    // Presses the first visible Select, as double-click and Enter do.
    void pressSelect();

    // The rows a search typed in `box` finds with `query`. nullopt when the
    // query failed (reported, not taken for an empty result) or found
    // nothing ("Data Tidak Ditemukan!", then `box` takes the focus with its
    // text selected); the grid is left to the caller either way.
    std::optional<Rows> searchRows(QLineEdit *box, const std::function<Rows()> &query);
    // A search that shows what it found: searchRows(), then the grid holds
    // the rows found, the first is the selection and the current row, and
    // the grid takes the focus. A search that found nothing leaves the grid.
    void showSearch(QLineEdit *box, const std::function<Rows()> &query);

protected:
    virtual Rows listRows() = 0;
    // Edit: fills the entry window from the row's record as read now and
    // returns true; returns false, having told the clerk with
    // records::recordGoneText and the record's key, when the record is no
    // longer on file, and then leaves the entry as it was.
    virtual bool fillEntry(int /*row*/) { return false; }
    // Deletes the row's record. False when the window refused the delete
    // (it has said why); throws on a failed write.
    virtual bool deleteRow(int /*row*/) { return true; }
    // Delete with no current row: false ends it (the window has said why);
    // by default it goes on to the empty-table message and the reload.
    virtual bool deleteWithoutRow() { return true; }
    // After a delete: is the table now empty? Default: the list's query has
    // no rows (override when the list shows only part of the table).
    virtual bool tableIsEmpty() { return listRows().isEmpty(); }
    // After the selection changed (to show a detail of the row, say).
    virtual void selectionTaken(int /*row*/) {}

    template <class E>
    E *entry()
    {
        return windows().get<E>(m_entryName);
    }

private:
    struct Select {
        QPushButton *button;
        QString caller;
        std::function<bool()> custom;
        QString record; // from the caller's latest PickFor
    };
    void runSelect(const Select &select);

    Grid *m_grid = nullptr;
    ListButtons m_buttons;
    QString m_entryName;
    QString m_deleteQuestion;
    QList<Select> m_selects;
    std::function<std::any()> m_answer;
    QString m_answerRecord;
    std::optional<QVariantList> m_selection;
    QStringList m_selectionColumns;
};

} // namespace platform
