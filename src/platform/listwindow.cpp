/*
 * Runs a list window: listRows() fills the grid, a row clicked or keyed is copied into
 * m_selection, and the buttons act on the choice. Select works from that copy, hands it to the
 * caller that asked and closes the window, while Edit and Delete go by the grid's current row.
 * Derived windows supply the queries and record handling, which run guarded here, so a failure
 * stops the action before its later steps.
 */
#include "platform/listwindow.h"

#include "platform/controls.h"
#include "platform/entrywindow.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/texts.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtDebug>

namespace platform {

ListWindow::ListWindow(QWidget *parent) : QWidget(parent)
{
    // A window asking for a pick makes its own Select appear; the others stay as they are. The
    // record it names is kept with that Select until the button is pressed.
    onHandoff<PickFor>([this](const PickFor &pick) {
        for (Select &s : m_selects) {
            if (s.caller.compare(pick.caller, Qt::CaseInsensitive) == 0) {
                s.record = pick.record;
                s.button->show();
                return;
            }
        }
        qWarning("%s: no Select serves \"%s\"", qPrintable(objectName()), qPrintable(pick.caller));
    });
}

void ListWindow::setGrid(Grid *grid)
{
    m_grid = grid;
    connect(grid, &Grid::rowClicked, this, &ListWindow::takeSelection);
    connect(grid, &Grid::rowKeyed, this, &ListWindow::takeSelection);
    connect(grid, &Grid::rowDoubleClicked, this, &ListWindow::pressSelect);
    connect(grid, &Grid::enterPressed, this, &ListWindow::pressSelect);
}

void ListWindow::setButtons(const ListButtons &buttons)
{
    m_buttons = buttons;
    // Every action runs guarded: a failure is reported and the list stays.
    if (buttons.add)
        connect(buttons.add, &QAbstractButton::clicked, this, [this] { guarded(this, [this] { addNew(); }); });
    if (buttons.edit)
        connect(buttons.edit, &QAbstractButton::clicked, this, &ListWindow::editSelected);
    if (buttons.remove)
        connect(buttons.remove, &QAbstractButton::clicked, this, &ListWindow::deleteSelected);
    if (buttons.exit)
        connect(buttons.exit, &QAbstractButton::clicked, this, &QWidget::close);
}

std::tuple<QPushButton *, QPushButton *, QPushButton *, QPushButton *> ListWindow::addStandardButtons()
{
    auto *add = button(this, "Command1", QStringLiteral("Add"));
    auto *edit = button(this, "Command3", QStringLiteral("Edit"));
    auto *remove = button(this, "Command4", QStringLiteral("Delete"));
    auto *exit = button(this, "Command2", QStringLiteral("Exit"));
    setButtons({.add = add, .edit = edit, .remove = remove, .exit = exit});
    return {add, edit, remove, exit};
}

// Takes in only the buttons known at the time of the call, so the Selects and setButtons() have to
// come first.
QHBoxLayout *ListWindow::buttonRow() const
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (const Select &s : m_selects)
        row->addWidget(s.button); // one place: a caller sees its own Select
    for (QAbstractButton *b : {m_buttons.add, m_buttons.edit, m_buttons.remove, m_buttons.exit}) {
        if (b)
            row->addWidget(b);
    }
    return row;
}

void ListWindow::setEntryWindow(const QString &name)
{
    m_entryName = name;
}

QPushButton *ListWindow::addSelect(const QString &objectName, const QString &caller, std::function<void()> select)
{
    // Left empty when no function is given, so that runSelect() falls through to m_answer. A
    // wrapper around an empty function would count as custom and throw when called.
    std::function<bool()> checked;
    if (select)
        checked = [select = std::move(select)] {
            select();
            return true;
        };
    return addCheckedSelect(objectName, caller, std::move(checked));
}

QPushButton *ListWindow::addCheckedSelect(const QString &objectName, const QString &caller,
                                          std::function<bool()> select)
{
    auto *button = new QPushButton(QStringLiteral("Select"), this);
    button->setObjectName(objectName);
    button->hide();
    m_selects << Select{button, caller, std::move(select), QString()};
    // The button keeps the index, not a reference, because a Select added later may move the
    // list's elements.
    const int index = int(m_selects.size()) - 1;
    connect(button, &QAbstractButton::clicked, this,
            [this, index] { guarded(this, [this, index] { runSelect(m_selects.at(index)); }); });
    return button;
}

void ListWindow::runSelect(const Select &select)
{
    if (!hasSelection())
        return;
    // Set before either path runs, so the custom function or m_answer can already see which record
    // was asked for.
    m_answerRecord = select.record;
    if (select.custom) {
        if (!select.custom())
            return; // refused: the list stays open for another choice
    } else if (m_answer)
        windows().deliverAny(select.caller, m_answer());
    close();
}

void ListWindow::pressSelect()
{
    // isHidden() tells whether the button itself is hidden, even while the window is not on
    // screen. The first Select shown is pressed; with none shown, Enter and a double click do
    // nothing.
    for (const Select &s : m_selects) {
        if (!s.button->isHidden()) {
            s.button->click();
            return;
        }
    }
}

void ListWindow::load()
{
    isi_data();
}

void ListWindow::isi_data()
{
    if (!m_grid)
        return;
    // A failed reload says so and leaves the grid and the selection as
    // they were.
    if (!guardedRead(this, [this] { m_grid->fill(listRows()); }))
        return;
    // The first row becomes the selection after every reload, whichever row was chosen before.
    if (m_grid->rowCount() > 0)
        takeSelection(0);
    else
        m_selection.reset(); // a record that is gone must not be handed on
}

// An invalid QVariant answers both for no selection and for a column outside it.
QVariant ListWindow::selected(int column) const
{
    if (!m_selection || column < 0 || column >= m_selection->size())
        return QVariant();
    return m_selection->at(column);
}

QVariant ListWindow::selected(const QString &column) const
{
    for (int c = 0; c < m_selectionColumns.size(); ++c) {
        if (m_selectionColumns.at(c).compare(column, Qt::CaseInsensitive) == 0)
            return selected(c);
    }
    return QVariant();
}

// Sets a selection that need not be a row of the grid, and does not call selectionTaken(). The
// values must follow the grid's column order, since lookup by name uses the grid's names.
void ListWindow::setSelection(const QVariantList &values)
{
    m_selection = values;
    if (m_grid)
        m_selectionColumns = m_grid->columnNames();
}

void ListWindow::takeSelection(int row)
{
    if (!m_grid || row < 0 || row >= m_grid->rowCount())
        return;
    QVariantList values;
    for (int c = 0; c < m_grid->columnCount(); ++c)
        values << m_grid->value(row, c);
    // Values and names are stored before selectionTaken(), so an override can already read the new
    // row through selected().
    m_selection = values;
    m_selectionColumns = m_grid->columnNames();
    selectionTaken(row);
}

void ListWindow::addNew()
{
    if (m_entryName.isEmpty())
        return;
    QWidget *window = windows().show(m_entryName);
    if (auto *entry = dynamic_cast<EntryWindow *>(window); entry && entry->keyField())
        entry->keyField()->setFocus();
}

void ListWindow::editSelected()
{
    if (m_entryName.isEmpty() || !m_grid || m_grid->currentRow() < 0)
        return;
    // Asked before get() below, after which a window loaded here could not be told from one
    // already open.
    const bool wasOpen = windows().isOpen(m_entryName);
    EntryWindow *window = nullptr;
    bool filled = false;
    const bool ran = guarded(this, [&] {
        window = windows().get<EntryWindow>(m_entryName);
        if (window)
            filled = fillEntry(m_grid->currentRow());
    });
    if (!ran || !filled) {
        // A window loaded only for this Edit goes again, so a later Add
        // never finds it half filled; one open before keeps its record and
        // its mode: it was never switched to a record it does not show.
        if (!wasOpen)
            windows().close(m_entryName);
        return;
    }
    if (!window)
        return;
    // Reached only once fillEntry() has succeeded, so update mode goes with a loaded record.
    window->setUpdateMode();
    windows().show(m_entryName);
}

void ListWindow::deleteSelected()
{
    if (!question(m_deleteQuestion.isEmpty() ? texts::ConfirmDelete : m_deleteQuestion, texts::Konfirmasi, this))
        return;
    // The row is -1 without a grid or a current row. deleteWithoutRow() then decides: true skips
    // deleteRow() and goes on to the empty check and the reload, false ends here.
    const int row = m_grid ? m_grid->currentRow() : -1;
    if (row < 0) {
        bool goOn = false;
        if (!guarded(this, [&] { goOn = deleteWithoutRow(); }) || !goOn)
            return;
    }
    if (row >= 0) {
        // A failed delete says so; the record and the list stay as they were.
        bool deleted = false;
        if (!guarded(this, [&] { deleted = deleteRow(row); }) || !deleted)
            return;
    }
    bool empty = false;
    if (!guarded(this, [&] { empty = tableIsEmpty(); }))
        return;
    if (empty)
        notice(texts::NoData, texts::Pesan, this);
    isi_data();
}

// Gives nullopt both when the query fails and when it finds nothing, so a result returned holds at
// least one row. After an empty search the text is selected in the box, ready to be typed over.
std::optional<Rows> ListWindow::searchRows(QLineEdit *box, const std::function<Rows()> &query)
{
    Rows found;
    if (!guarded(this, [&] { found = query(); }))
        return std::nullopt;
    if (found.isEmpty()) {
        notice(platform::texts::NotFound, QString(), this);
        box->setFocus();
        box->selectAll();
        return std::nullopt;
    }
    return found;
}

void ListWindow::showSearch(QLineEdit *box, const std::function<Rows()> &query)
{
    const auto found = searchRows(box, query);
    if (!found)
        return;
    // Row 0 exists, as searchRows() returns no empty result. A search without a match leaves the
    // grid and the selection untouched.
    m_grid->fill(*found);
    takeSelection(0);
    m_grid->goToRow(0);
    m_grid->setFocus();
}

} // namespace platform
