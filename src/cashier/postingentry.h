#pragma once

#include "platform/money.h"
#include "platform/widgetsfwd.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

namespace cashier {

class ConfirmedSplit;

// The posting entry that the Guest Folio, the dummy folio and the Daily
// Rate window share, its controls under their given names: the code list
// Combo1, the hidden code box tkode, the description tketerangan, the
// amount box Text4 ("0.00", digits with "-" and "."; its whole text
// selected on focus), the tax and service boxes txttax and txtservice, and
// "Add" (Command1), disabled. Enter in the code list or the description
// moves on; the tab order runs codes, description, amount, Add. Add is
// guarded by `split`: it may post only what Enter in the amount box split.
// The window installs its own Enter and "=" handling of the amount box
// after these rules, so it sees those keys first, and lays the panel out
// with one of the two forms below.
class PostingEntryPanel : public QWidget {
public:
    // Made inside `parent`, which already lies in its window.
    explicit PostingEntryPanel(QWidget *parent);

    // Hands the controls and the Add guard to a window's members.
    void bind(QComboBox *&codes, QLineEdit *&kode, QLineEdit *&description, QLineEdit *&amount, QLineEdit *&tax,
              QLineEdit *&service, QPushButton *&add, ConfirmedSplit *&guard) const;

    // The folio form: `caption` (which codes are offered) and `echo` (the
    // amount as typed, grouped) over the codes, the description, the amount
    // and Add. The tax and service boxes stay for the window to place.
    void layOutInRow(QLabel *caption, QLabel *echo);
    // The captioned-cells form: each of `leading` (caption, box), then
    // "Dept", "Bill Description", "Amount", "Tax", "Service", then Add.
    void layOutAsCells(const QList<std::pair<QString, QWidget *>> &leading);
    // The description, on getting the focus, shows its caret at the end
    // with nothing selected, so what the clerk types adds to the text.
    void keepCaretAtEndOfDescription();

    QComboBox *Combo1;
    QLineEdit *tkode, *tketerangan, *Text4, *txttax, *txtservice;
    QPushButton *Command1;
    ConfirmedSplit *split;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The code chosen in the entry and the amount the window put into the
// amount box for it, held as values: Enter takes the code as it was read,
// never the hidden code box's text, and, while the amount box still shows
// the amount put there, that amount itself, never its text read back (a
// locked code's rate keeps every digit it is stored with). Once the text
// differs (the clerk typed), the typed text is the amount.
class EntryChoice {
public:
    // The code chosen, as read.
    void choose(const QString &kode) { m_kode = kode; }
    const QString &kode() const { return m_kode; }
    // Puts `amount` into `box` and holds it.
    void show(QLineEdit *box, platform::Money amount);
    // The held amount while `box` still shows it, else nullopt.
    std::optional<platform::Money> amountShownIn(const QLineEdit *box) const;

private:
    QString m_kode;
    std::optional<platform::Money> m_amount;
    QString m_shown;
};

// The start-line frame Frame7 of a card print: the caption, the start line
// TBaris (digits with "-" and "."), "OK" (Command11) and "Cancel"
// (Command10); hidden until opened. Enter in the start line enables OK and
// gives it the focus; with Ok::AfterEnter OK waits for that Enter.
class StartLineFrame : public QFrame {
public:
    enum class Ok { AfterEnter, AtOnce };
    StartLineFrame(QWidget *window, const QString &caption, Ok ok = Ok::AfterEnter);

    // Shows the frame with start line "1", selected, in the focus.
    void open();
    // Hands the controls to a window's members.
    void bind(QLineEdit *&startLine, QPushButton *&ok, QPushButton *&cancel) const;

    QLineEdit *TBaris;
    QPushButton *Command11, *Command10;
};

} // namespace cashier
