#include "platform/controls.h"

#include "platform/buttonlook.h"
#include "platform/colors.h"
#include "platform/filechooser.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/texts.h"
#include "platform/twips.h"

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace platform {

QPushButton *button(QWidget *parent, const char *name, const QString &caption, bool enabled)
{
    auto *b = named(new QPushButton(caption, parent), name);
    b->setEnabled(enabled);
    return b;
}

QLineEdit *field(QWidget *parent, const char *name, const QString &text)
{
    return named(new QLineEdit(text, parent), name);
}

QLineEdit *shownField(QWidget *parent, const char *name, const QString &text, Qt::Alignment alignment,
                      int widthTwips)
{
    QLineEdit *box = readOnlyField(parent, name, text, alignment, widthTwips);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLineEdit *readOnlyField(QWidget *parent, const char *name, const QString &text, Qt::Alignment alignment,
                         int widthTwips)
{
    QLineEdit *box = field(parent, name, text);
    box->setReadOnly(true);
    if (alignment)
        box->setAlignment(alignment);
    if (widthTwips > 0)
        box->setFixedWidth(twipsToPixels(widthTwips));
    return box;
}

QLineEdit *greyTotalBox(QWidget *parent, const char *name, const QString &text, int widthTwips,
                        std::uint32_t textBgr)
{
    QLineEdit *box = shownField(parent, name, text, Qt::AlignRight, widthTwips);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, bgrColor(0xE0E0E0));
    p.setColor(QPalette::Text, bgrColor(textBgr));
    box->setPalette(p);
    return box;
}

QLineEdit *hiddenField(QWidget *parent, const char *name, const QString &text)
{
    QLineEdit *box = field(parent, name, text);
    box->hide();
    return box;
}

QLineEdit *textEntry(QWidget *parent, const char *name, int maxLength, bool secret)
{
    QLineEdit *box = field(parent, name, QString());
    box->setMaxLength(maxLength);
    if (secret)
        box->setEchoMode(QLineEdit::Password);
    return box;
}

void showStored(QLineEdit *box, const QString &stored, int most)
{
    box->setMaxLength(std::max(most, int(stored.size())));
    box->setText(stored);
}

QLabel *label(QWidget *parent, const QString &caption, const char *name)
{
    auto *l = new QLabel(caption, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

QCheckBox *check(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QCheckBox(caption, parent), name);
}

QComboBox *dropDown(QWidget *parent, const char *name, const QStringList &items)
{
    auto *c = named(new QComboBox(parent), name);
    c->setEditable(false);
    c->addItems(items);
    return c;
}

QDateEdit *datePicker(QWidget *parent, const char *name, const QString &displayFormat)
{
    auto *p = named(new QDateEdit(parent), name);
    p->setCalendarPopup(true);
    if (!displayFormat.isEmpty())
        p->setDisplayFormat(displayFormat);
    return p;
}

QDateEdit *dateBox(QWidget *parent, const char *name)
{
    QDateEdit *p = datePicker(parent, name, QStringLiteral("dd/MM/yyyy"));
    p->setMinimumWidth(p->sizeHint().width());
    return p;
}

QPlainTextEdit *memo(QWidget *parent, const char *name)
{
    auto *m = named(new QPlainTextEdit(parent), name);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setTabChangesFocus(true);
    return m;
}

namespace {
const char *const MemoMost = "corvantisMostCharacters";
} // namespace

void boundMemo(QPlainTextEdit *memo, int most)
{
    memo->setProperty(MemoMost, most);
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
        const int most = memo->property(MemoMost).toInt();
        const int over = int(memo->toPlainText().size()) - most;
        if (over <= 0)
            return;
        // The characters just put in stand before the cursor.
        QTextCursor cursor = memo->textCursor();
        const int at = cursor.position();
        cursor.setPosition(std::max(0, at - over));
        cursor.setPosition(at, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        memo->setTextCursor(cursor);
    });
}

void showStored(QPlainTextEdit *memo, const QString &stored, int most)
{
    memo->setProperty(MemoMost, std::max(most, int(stored.size())));
    memo->setPlainText(stored);
}

void addCaptionedRow(QGridLayout *grid, int row, QWidget *caption, std::initializer_list<QWidget *> fields,
                     int fieldColumns)
{
    grid->addWidget(caption, row, 0);
    std::vector<QWidget *> present;
    for (QWidget *f : fields)
        if (f)
            present.push_back(f);
    int column = 1;
    for (std::size_t k = 0; k < present.size(); ++k, ++column) {
        const int span = k + 1 == present.size() ? fieldColumns + 1 - column : 1;
        grid->addWidget(present[k], row, column, 1, span);
    }
}

void setTabChain(std::initializer_list<QWidget *> widgets)
{
    QWidget *previous = nullptr;
    for (QWidget *w : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

QLabel *pictureBox(QWidget *parent, const char *name, int widthTwips, int heightTwips)
{
    auto *box = named(new QLabel(parent), name);
    box->setScaledContents(true);
    box->setFrameShape(QFrame::Box);
    box->setFixedSize(twipsSize(widthTwips, heightTwips));
    return box;
}

QLabel *titleBand(QWidget *parent, const char *name, const QString &caption, const QString &family, double pointSize)
{
    auto *band = named(new QLabel(caption, parent), name);
    band->setAlignment(Qt::AlignCenter);
    band->setAutoFillBackground(true);
    band->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    band->setFont(layoutFont(family, pointSize, true));
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, bgrColor(0x800080));
    palette.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(palette);
    band->setMinimumHeight(std::max(twipsToPixels(405), band->minimumSizeHint().height()));
    return band;
}

namespace {

class EventAction : public QObject {
public:
    EventAction(QWidget *widget, QEvent::Type type, std::function<void()> action)
        : QObject(widget), m_type(type), m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != m_type)
            return QObject::eventFilter(watched, event);
        m_action();
        return true;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_action;
};

} // namespace

void onEvent(QWidget *widget, QEvent::Type type, std::function<void()> action)
{
    new EventAction(widget, type, std::move(action));
}

void fillBackground(QWidget *widget, const QColor &colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

namespace {

void paintText(QLabel *caption, const QColor &colour)
{
    QPalette p = caption->palette();
    p.setColor(QPalette::WindowText, colour);
    caption->setPalette(p);
}

} // namespace

QLabel *colourSwatch(QWidget *parent, const QColor &colour, const char *name)
{
    QLabel *box = label(parent, QString(), name);
    box->setFixedSize(twipsSize(255, 255));
    fillBackground(box, colour);
    return box;
}

QLabel *framedSwatch(QWidget *parent, const QColor &colour, const char *name)
{
    QLabel *square = colourSwatch(parent, colour, name);
    square->setFrameStyle(QFrame::Box | QFrame::Plain);
    return square;
}

QLabel *colouredLabel(QWidget *parent, const QString &caption, const QColor &colour, const char *name)
{
    QLabel *l = label(parent, caption, name);
    paintText(l, colour);
    return l;
}

void colourButton(QPushButton *button, std::uint32_t backBgr)
{
    const QFont font = layoutFont(QStringLiteral("Calibri"), 11.25, true);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-family: \"%2\";"
                                         " font-size: 11.25pt; font-weight: bold; }")
                              .arg(bgrColor(backBgr).name(), font.family()) +
                          disabledButtonRule());
    button->setMinimumSize(twipsSize(1695, 735));
}

QString disabledButtonRule()
{
    // The grey of a disabled button on the classic desktop: a grey face and
    // darker grey text, whatever the button's own colours.
    return QStringLiteral(" QPushButton:disabled { background: #d4d0c8; color: #808080; }");
}

void showPicture(QLabel *box, const QString &path)
{
    QPixmap picture;
    if (!path.isEmpty() && path != QLatin1String("-"))
        picture.load(path);
    if (picture.isNull())
        box->clear();
    else
        box->setPixmap(picture);
}

void choosePicture(QWidget *parent, QLineEdit *path, QLabel *box)
{
    const QString chosen = chooseFileToOpen(parent, QStringLiteral("Picture(*.jpg *.bmp *.gif)"));
    if (chosen.isEmpty())
        return;
    path->setText(chosen);
    showPicture(box, chosen);
}

// Declared with the other twips conversions (twips.h), which stand in the
// widget-free library.
void setGeometryTwips(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height));
}

void resizeTwips(QWidget *widget, int width, int height)
{
    widget->resize(twipsSize(width, height));
}

namespace {

bool takesCaption(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTextEdit *>(w) ||
           qobject_cast<const QPlainTextEdit *>(w);
}

// A caption says something: a label of punctuation only (the ":" between
// a caption and its box) names nothing.
bool saysSomething(const QLabel *label)
{
    const QString text = label->text();
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

QLabel *captionIn(QLayoutItem *item)
{
    auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
    return label && !label->buddy() && saysSomething(label) ? label : nullptr;
}

// An option or a tick box that chooses what the field beside it holds
// ("Status" before the list of statuses) is that field's caption.
QAbstractButton *optionIn(QLayoutItem *item)
{
    QWidget *w = item ? item->widget() : nullptr;
    auto *option = qobject_cast<QAbstractButton *>(w);
    if (!option || !(qobject_cast<QRadioButton *>(w) || qobject_cast<QCheckBox *>(w)))
        return nullptr;
    const QString text = option->text();
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); }) ? option : nullptr;
}

bool startsIn(QGridLayout *grid, QLayoutItem *item, int column)
{
    const int index = item ? grid->indexOf(item) : -1;
    if (index < 0)
        return false;
    int r = 0, c = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &r, &c, &rowSpan, &columnSpan);
    return c == column;
}

// A label that only stands between a caption and its box.
bool isSeparator(QLayoutItem *item)
{
    auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
    return label && !saysSomething(label);
}

QString captionText(const QLabel *label)
{
    return label->text().remove(QLatin1Char('&')).simplified();
}

// Hidden on purpose, as opposed to not shown yet with its window.
bool keptOutOfSight(const QWidget *w)
{
    return w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
}

// The field an item shows first: the item itself, or the first item of a
// nested row of boxes.
QWidget *fieldIn(QLayoutItem *item)
{
    if (!item)
        return nullptr;
    if (QWidget *w = item->widget())
        return takesCaption(w) && !keptOutOfSight(w) ? w : nullptr;
    if (QLayout *nested = item->layout()) {
        for (int i = 0; i < nested->count(); ++i) {
            QLayoutItem *first = nested->itemAt(i);
            if (!first->widget() || !keptOutOfSight(first->widget()))
                return fieldIn(first);
        }
    }
    return nullptr;
}

bool placedBy(const QLayout *layout, const QWidget *w)
{
    if (!layout)
        return false;
    if (layout->indexOf(w) >= 0)
        return true;
    for (int i = 0; i < layout->count(); ++i)
        if (placedBy(layout->itemAt(i)->layout(), w))
            return true;
    return false;
}

class Pairing {
public:
    explicit Pairing(QWidget *window)
    {
        for (QLabel *label : window->findChildren<QLabel *>())
            if (label->buddy())
                m_named.insert(label->buddy());
    }

    void inLayout(QLayout *layout)
    {
        if (auto *grid = qobject_cast<QGridLayout *>(layout))
            inGrid(grid);
        else if (auto *form = qobject_cast<QFormLayout *>(layout))
            for (int row = 0; row < form->rowCount(); ++row)
                pair(captionIn(form->itemAt(row, QFormLayout::LabelRole)),
                     fieldIn(form->itemAt(row, QFormLayout::FieldRole)));
        else if (qobject_cast<QBoxLayout *>(layout))
            inRow(layout);
        for (int i = 0; i < layout->count(); ++i)
            if (QLayout *nested = layout->itemAt(i)->layout())
                inLayout(nested);
    }

    // Captions no layout places: the field on the caption's line to its
    // right, else the nearest field below that starts under it.
    void byPosition(QWidget *parent)
    {
        QList<QLabel *> captions;
        QList<QWidget *> fields;
        for (QObject *child : parent->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (!w || w->isWindow() || placedBy(parent->layout(), w))
                continue;
            if (auto *label = qobject_cast<QLabel *>(w); label && !label->buddy() && saysSomething(label))
                captions << label;
            else if (takesCaption(w) && !keptOutOfSight(w))
                fields << w;
        }
        // Each caption with the field it names; where two captions name
        // the same field, the closer one does, so that a heading above a
        // row does not take the box of the row's own caption, whatever
        // order they were made in.
        struct Candidate {
            int distance;
            int order;
            QLabel *label;
            QWidget *field;
        };
        std::vector<Candidate> candidates;
        for (QLabel *label : captions) {
            const QRect c = label->geometry();
            QWidget *best = nullptr;
            int bestDistance = 0;
            for (QWidget *f : fields) {
                const QRect r = f->geometry();
                int distance = -1;
                if (r.left() >= c.right() - 2 && r.top() <= c.center().y() && r.bottom() >= c.center().y())
                    distance = r.left() - c.right();
                else if (r.top() >= c.bottom() - 2 && r.left() <= c.center().x() && r.right() >= c.left())
                    distance = 10000 + r.top() - c.bottom();
                if (distance >= 0 && (!best || distance < bestDistance)) {
                    best = f;
                    bestDistance = distance;
                }
            }
            if (best)
                candidates.push_back({bestDistance, int(candidates.size()), label, best});
        }
        std::sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
            return std::tie(a.distance, a.order) < std::tie(b.distance, b.order);
        });
        for (const Candidate &c : candidates)
            pair(c.label, c.field);
    }

    // A grid whose first row holds only captions is a table: a box in it
    // is named by its row's caption and its column's heading together
    // ("Out Of Order Total"), which neither names alone.
    void inTable(QGridLayout *grid)
    {
        const auto cell = [grid](int row, int column) { return grid->itemAtPosition(row, column); };
        int headings = 0;
        for (int column = 0; column < grid->columnCount(); ++column) {
            QLayoutItem *item = cell(0, column);
            if (fieldIn(item))
                return;
            if (column > 0 && captionIn(item))
                ++headings;
        }
        if (headings < 2)
            return;
        for (int row = 1; row < grid->rowCount(); ++row) {
            QLabel *caption = captionIn(cell(row, 0));
            for (int column = 1; column < grid->columnCount() && caption; ++column) {
                QWidget *box = fieldIn(cell(row, column));
                QLabel *heading = captionIn(cell(0, column));
                if (!box || !heading || m_named.contains(box))
                    continue;
                describe(box, captionText(caption) + QLatin1Char(' ') + captionText(heading));
            }
        }
    }

private:
    void nameByOption(QAbstractButton *option, QWidget *field)
    {
        if (!field || m_named.contains(field))
            return;
        static const QRegularExpression closingColon(QStringLiteral("\\s*:\\s*$"));
        describe(field, option->text().remove(QLatin1Char('&')).simplified().remove(closingColon));
    }

    // A field no label can name: a box takes the words as its name; a
    // drop-down list keeps its current entry as its name, as the toolkit
    // reads it, and takes them as its description.
    void describe(QWidget *field, const QString &words)
    {
        if (qobject_cast<QComboBox *>(field)) {
            if (!field->accessibleDescription().isEmpty())
                return;
            field->setAccessibleDescription(words);
        } else {
            if (!field->accessibleName().isEmpty())
                return;
            field->setAccessibleName(words);
        }
        m_named.insert(field);
    }

    void pair(QLabel *label, QWidget *field)
    {
        if (!label || !field || m_named.contains(field))
            return;
        label->setBuddy(field);
        m_named.insert(field);
    }

    void inGrid(QGridLayout *grid)
    {
        inTable(grid);
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                QLayoutItem *item = grid->itemAtPosition(row, column);
                if (QAbstractButton *option = optionIn(item))
                    nameByOption(option, fieldIn(grid->itemAtPosition(row, column + 1)));
                QLabel *label = captionIn(item);
                if (!label)
                    continue;
                int r = 0, c = 0, rowSpan = 0, columnSpan = 0;
                grid->getItemPosition(grid->indexOf(label), &r, &c, &rowSpan, &columnSpan);
                if (r != row || c != column)
                    continue;
                int next = column + columnSpan;
                while (next + 1 < grid->columnCount() && isSeparator(grid->itemAtPosition(row, next)))
                    ++next;
                QWidget *field = fieldIn(grid->itemAtPosition(row, next));
                // Below, only a field that starts under the caption: one
                // spanning in from the left has its own caption there.
                if (!field || m_named.contains(field))
                    field = startsIn(grid, grid->itemAtPosition(row + rowSpan, column), column)
                                ? fieldIn(grid->itemAtPosition(row + rowSpan, column))
                                : nullptr;
                pair(label, field);
            }
        }
    }

    void inRow(QLayout *row)
    {
        for (int i = 0; i + 1 < row->count(); ++i)
            if (QAbstractButton *option = optionIn(row->itemAt(i)))
                nameByOption(option, fieldIn(row->itemAt(i + 1)));
        for (int i = 0; i + 1 < row->count(); ++i) {
            QLabel *label = captionIn(row->itemAt(i));
            if (!label)
                continue;
            int next = i + 1;
            while (next + 1 < row->count() && row->itemAt(next)->widget() &&
                   (keptOutOfSight(row->itemAt(next)->widget()) || isSeparator(row->itemAt(next))))
                ++next;
            pair(label, fieldIn(row->itemAt(next)));
        }
    }

    QSet<QWidget *> m_named;
};

} // namespace

// Beyond the pairs the header names: a label of punctuation only (the ":"
// between a caption and its box) is no caption and is passed over to the
// box; of two captions placed by hand that name the same box, the closer
// one does; and in a table (a grid whose first row holds only captions) a
// box is named by its row's caption and its column's heading together.
void pairCaptionsWithFields(QWidget *window)
{
    Pairing pairing(window);
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        if (w->layout())
            pairing.inLayout(w->layout());
    }
    for (QWidget *w : widgets)
        pairing.byPosition(w);
}

void showWholeTabs(QWidget *window)
{
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        tabs->setUsesScrollButtons(false);
        tabs->setElideMode(Qt::ElideNone);
    }
}

void showStartOfText(QWidget *window)
{
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        // A date box's or a list's own text box is that control's to move.
        if (qobject_cast<QAbstractSpinBox *>(box->parentWidget()) || qobject_cast<QComboBox *>(box->parentWidget()))
            continue;
        // A box the user is in, or whose text the window selected ready for
        // typing over, keeps its cursor.
        if (!box->hasFocus() && !box->hasSelectedText())
            box->setCursorPosition(0);
        // Only a read-only box follows every set of its text: the user never
        // types in it, so the set is the window's. Setting a text puts the
        // cursor at its end even when the text stays the same (a refresh
        // that finds the same total), which changes no text, so the rule
        // follows the cursor as well as the text.
        if (!box->property("showsStart").toBool()) {
            box->setProperty("showsStart", true);
            const auto toStart = [box] {
                if (box->isReadOnly() && !box->hasFocus() && box->cursorPosition() != 0)
                    box->setCursorPosition(0);
            };
            QObject::connect(box, &QLineEdit::textChanged, box, toStart);
            QObject::connect(box, &QLineEdit::cursorPositionChanged, box, toStart);
        }
    }
}

bool refuseAmountAboveCeiling(QLineEdit *box, QWidget *window)
{
    if (!Money::exceedsCeiling(box->text()))
        return false;
    notice(AmountCeilingText, texts::Pesan, window);
    box->setFocus();
    return true;
}

} // namespace platform
