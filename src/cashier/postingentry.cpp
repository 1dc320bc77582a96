/*
 * Builds the controls for posting an amount and for choosing a print's start line, and remembers
 * the amount offered for a chosen code. The panel's constructor makes the controls but no layout;
 * the window then takes their pointers through bind and calls one of the two layout methods.
 * EntryChoice stands apart from the widgets it is given: it compares a box's text with what it
 * last put there to tell an offered amount from a typed one.
 */
#include "cashier/postingentry.h"

#include "cashier/confirmedsplit.h"
#include "platform/controls.h"
#include "platform/entrykeys.h"
#include "platform/twips.h"
#include "records/textlengths.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cashier {

using platform::button;
using platform::field;
using platform::label;
using platform::named;

// The key rules are registered on the window that holds the panel at this moment, which is why the
// parent must already lie in its window.
PostingEntryPanel::PostingEntryPanel(QWidget *parent) : QWidget(parent)
{
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->setEditable(false);
    Combo1->setMinimumWidth(platform::twipsToPixels(1500));
    tkode = field(this, "tkode", QString());
    tkode->setReadOnly(true);
    tkode->hide();
    tketerangan = field(this, "tketerangan", QString());
    tketerangan->setMaxLength(records::NoteLength);
    Text4 = field(this, "Text4", QStringLiteral("0.00"));
    Text4->setAlignment(Qt::AlignRight);
    txttax = field(this, "txttax", QString());
    txtservice = field(this, "txtservice", QString());
    Command1 = button(this, "Command1", QStringLiteral("Add"));
    Command1->setEnabled(false);
    // Takes the other controls as arguments, so it has to be made after them.
    split = new ConfirmedSplit(Command1, Combo1, tkode, Text4, txttax, txtservice);

    QWidget::setTabOrder(Combo1, tketerangan);
    QWidget::setTabOrder(tketerangan, Text4);
    QWidget::setTabOrder(Text4, Command1);
    platform::EntryKeys::of(window())
        .enterMovesOn({Combo1, tketerangan})
        .selectOnFocus({Text4})
        .acceptDigits({Text4}, QStringLiteral("-."));
}

// Overwrites the caller's pointers with the panel's own, so both name the same widgets. The
// window's members hold nothing useful before this call.
void PostingEntryPanel::bind(QComboBox *&codes, QLineEdit *&kode, QLineEdit *&description, QLineEdit *&amount,
                             QLineEdit *&tax, QLineEdit *&service, QPushButton *&add, ConfirmedSplit *&guard) const
{
    codes = Combo1;
    kode = tkode;
    description = tketerangan;
    amount = Text4;
    tax = txttax;
    service = txtservice;
    add = Command1;
    guard = split;
}

// Captions go in row 0 and the entry in row 1, with the echo right above the amount. Either label
// may be null and its cell then stays empty. A widget takes one layout, so call only one of the
// two layout methods, and once.
void PostingEntryPanel::layOutInRow(QLabel *caption, QLabel *echo)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    if (caption)
        grid->addWidget(caption, 0, 0, 1, 2);
    if (echo)
        grid->addWidget(echo, 0, 2);
    grid->addWidget(Combo1, 1, 0);
    grid->addWidget(tketerangan, 1, 1);
    grid->addWidget(Text4, 1, 2);
    grid->addWidget(Command1, 1, 3);
    grid->setColumnStretch(1, 1);
}

// Each cell is a caption in row 0 with its widget below it in row 1. The fixed five follow the
// leading cells in a copy of the list, so the caller's list is unchanged.
void PostingEntryPanel::layOutAsCells(const QList<std::pair<QString, QWidget *>> &leading)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    QList<std::pair<QString, QWidget *>> cells = leading;
    cells << std::pair<QString, QWidget *>{QStringLiteral("Dept"), Combo1}
          << std::pair<QString, QWidget *>{QStringLiteral("Bill Description"), tketerangan}
          << std::pair<QString, QWidget *>{QStringLiteral("Amount"), Text4}
          << std::pair<QString, QWidget *>{QStringLiteral("Tax"), txttax}
          << std::pair<QString, QWidget *>{QStringLiteral("Service"), txtservice};
    int column = 0;
    for (const auto &[caption, widget] : cells) {
        grid->addWidget(label(this, caption), 0, column);
        grid->addWidget(widget, 1, column);
        ++column;
    }
    // The loop leaves `column` one past the last cell: two leading cells and the five fixed ones
    // fill columns 0 to 6, and Add lands in 7.
    grid->addWidget(Command1, 1, column);
    // Dept sits at column leading.size(), so the description is one further: with two leading
    // cells, column 3 takes the spare width.
    grid->setColumnStretch(static_cast<int>(leading.size()) + 1, 1);
}

// Until this is called, eventFilter gets no events of the description and the box keeps its usual
// focus behaviour.
void PostingEntryPanel::keepCaretAtEndOfDescription()
{
    tketerangan->installEventFilter(this);
}

bool PostingEntryPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tketerangan && event->type() == QEvent::FocusIn) {
        // The box takes the focus first (a Tab into it selects its text),
        // then the caret goes to the end of the description.
        static_cast<QObject *>(tketerangan)->event(event);
        tketerangan->deselect();
        tketerangan->end(false);
        // The box has already handled the event above. Returning true keeps Qt from delivering it
        // again, which would select the text once more after a Tab.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

StartLineFrame::StartLineFrame(QWidget *window, const QString &caption, Ok ok) : QFrame(window)
{
    setObjectName(QStringLiteral("Frame7"));
    setFrameStyle(QFrame::Box | QFrame::Raised);
    TBaris = field(this, "TBaris", QStringLiteral("1"));
    Command11 = button(this, "Command11", QStringLiteral("OK"));
    Command10 = button(this, "Command10", QStringLiteral("Cancel"));
    // With AfterEnter the button starts disabled and the returnPressed handler below enables it.
    Command11->setEnabled(ok == Ok::AtOnce);
    auto *line = new QHBoxLayout(this);
    line->addWidget(label(this, caption));
    line->addWidget(TBaris);
    line->addWidget(Command11);
    line->addWidget(Command10);
    hide();
    platform::EntryKeys::of(window).acceptDigits({TBaris}, QStringLiteral("-."));
    // Enabling comes first because a disabled button cannot take the focus.
    connect(TBaris, &QLineEdit::returnPressed, this, [this] {
        Command11->setEnabled(true);
        Command11->setFocus();
    });
}

void StartLineFrame::bind(QLineEdit *&startLine, QPushButton *&ok, QPushButton *&cancel) const
{
    startLine = TBaris;
    ok = Command11;
    cancel = Command10;
}

// Each opening starts again from 1, whatever was typed before, and the selection lets the first
// key replace it.
void StartLineFrame::open()
{
    show();
    TBaris->setText(QStringLiteral("1"));
    TBaris->setFocus();
    TBaris->selectAll();
}

void EntryChoice::show(QLineEdit *box, platform::Money amount)
{
    box->setText(amount.standard());
    m_amount = amount;
    // Read back from the box rather than from the formatted amount, so the later comparison holds
    // even if the box changed the text on the way in.
    m_shown = box->text();
}

// Gives nullopt until show() has run. The test is on the text alone: an edit that is undone to the
// same characters brings the held amount back.
std::optional<platform::Money> EntryChoice::amountShownIn(const QLineEdit *box) const
{
    if (!m_amount || box->text() != m_shown)
        return std::nullopt;
    return m_amount;
}

} // namespace cashier
