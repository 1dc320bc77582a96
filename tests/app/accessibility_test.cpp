// What assistive technology reads of the windows: each box by its own
// caption (not a ":" beside it, a heading above its row, the frame around
// it or a logo), each drop-down list by its current entry with its caption
// as its label and its entries as its children, and a disabled button that
// looks disabled.

#include "app/registerall.h"
#include "handoffs/tagihan.h"
#include "platform/endprogram.h"
#include "platform/windowregistry.h"
#include "support/windows.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextEdit>

namespace {

using platform::windows;

// The name a screen reader speaks for the control, without the ":" a
// caption may end with.
QString spokenName(QWidget *control)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(control);
    if (!a)
        return QString();
    static const QRegularExpression colon(QStringLiteral("\\s*:\\s*$"));
    return a->text(QAccessible::Name).simplified().remove(colon);
}

// The caption a screen reader speaks before the control: the text of the
// label it is labelled by (not the frame around it, which the toolkit
// gives as a label too), without a closing ":".
QString labelOf(QWidget *control)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(control);
    if (!a)
        return QString();
    static const QRegularExpression colon(QStringLiteral("\\s*:\\s*$"));
    for (const auto &[other, relation] : a->relations(QAccessible::Label))
        if (other && qobject_cast<QLabel *>(other->object()))
            return other->text(QAccessible::Name).remove(QLatin1Char('&')).simplified().remove(colon);
    return QString();
}

// What tells the clerk what a control is for: a box's name; a list's
// label, or, where no caption stands beside it, its description (its name
// is its entry).
QString spokenCaption(QWidget *control)
{
    if (!qobject_cast<QComboBox *>(control))
        return spokenName(control);
    const QString label = labelOf(control);
    return label.isEmpty() ? control->accessibleDescription().simplified() : label;
}

// The entries a screen reader finds under a list: the rows of its popup
// list, the list's one child.
QStringList entriesOf(QComboBox *list)
{
    QStringList out;
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(list);
    if (!a || a->childCount() < 1)
        return out;
    for (int i = 0; i < a->childCount(); ++i) {
        QAccessibleInterface *popup = a->child(i);
        if (!popup || popup->role() != QAccessible::List)
            continue;
        for (int j = 0; j < popup->childCount(); ++j)
            if (QAccessibleInterface *entry = popup->child(j))
                out << entry->text(QAccessible::Name);
    }
    return out;
}

QStringList itemsOf(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// What a screen reader reads as the list's entry: its name. (Its value is
// not carried over this desktop's accessibility bus.)
bool readsEntry(QComboBox *list, const QString &entry)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(list);
    return a && a->text(QAccessible::Name) == entry;
}

// With assistive technology listening, the toolkit tells a popup list's
// interface when its rows are replaced, and the interface forgets the rows
// it knew; offscreen nothing listens, so a test that reads the entries again
// after the window refilled the list starts from a fresh interface of the
// popup, as a listening reader would.
void forgetEntriesRead(QComboBox *list)
{
    if (list->view())
        if (QAccessibleInterface *popup = QAccessible::queryAccessibleInterface(list->view()))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(popup));
}

using testsupport::closeWindow;

class Accessibility : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        useSampleHotel();
        testsupport::registerEverything();
    }
};

TEST_F(Accessibility, EachBoxIsNamedByItsOwnCaption)
{
    const struct {
        const char *window, *control, *name;
    } cases[] = {
        // A box under its hidden caption, beside the logo.
        {"MDIForm1", "Text2", "User"},
        // The caption, not the ":" between it and the box.
        {"Flaporan3", "Text1", "Nomor Tagihan"},
        // The row's caption, not the dialog's heading above the rows.
        {"Flaporan1", "DTPicker1", "Dari"},
        {"Flaporan1", "DTPicker2", "Sampai"},
        // A table's box: its row and its column, not the frame around the table.
        {"statistik", "Text19", "Total Room Total"},
        {"statistik", "Text23", "Out Of Order Total"},
        {"statistik", "Text25", "Current In House Pax"},
        {"statistik", "Text26", "Expected Arrival - Tentative Block"},
        {"statistik", "Text27", "Expected Arrival - Tentative Total"},
        {"statistik", "Text35", "Expected Arrival - Deposit Pax"},
        {"statistik", "Text22", "Available Tonight Total"},
        // Two totals after one caption.
        {"DaftarTamu", "Text10", "Total Daily Rate"},
        {"DaftarTamu", "Text4", "Total Balance"},
        // A column of figures: the rooms by their line and the column's
        // heading, the fraction's figures by the words above the fraction.
        {"ARR", "Text3", "Guest In House (GIH) Room Sold"},
        {"ARR", "Text11", "Expected Departure Room Sold"},
        {"ARR", "Text2", "Total Room Revenue"},
        {"ARR", "Text12", "Room Sold - House Use"},
        {"Revpar", "Text4", "Expected Arrival Room Sold"},
        {"Revpar", "Text12", "Total Saleable Room"},
        // The option before a search box, and the second box after one caption.
        {"listtagihan", "Text1", "By Name"},
        {"listtagihan", "Text3", "By Room"},
        {"isitravel", "Text6", "Customer Name"},
        {"isitravel", "Text13", "COA Name"},
        // A list labelled by its caption; a filter's list described by its option.
        {"isireservasi", "Combo2", "ID Card"},
        {"SalamPisah", "Combo1", "Saya Menggunakan Key Card Merk"},
        {"DaftarKamar", "Combo1", "Status"},
        {"DaftarTamu", "Text1", "By Room Number"},
        {"LogAct", "Combo1", "Activity"},
        {"pilihtamu", "ComboCI", "CI"},
        {"statistik", "Combo2", "Lokasi"},
        {"Sediakamar", "Combo4", "Location"},
        // A caption above a spanning box is not the clock beside the box's
        // caption; a box is read by its caption, not by the currency after it.
        {"tagihannonstay", "Text3", "Name"},
        {"transkas", "Text3", "Sejumlah"},
        // Totals and boxes with no caption beside them.
        {"tutuphari", "Text5", "Total Balance"},
        {"export", "Text5", "Grand Total"},
        {"isiDeposito", "Text12", "Reservation Number"},
        {"isiDeposito", "DTPicker1", "Choose Check In"},
        {"statistik", "Text4", "Total VC - Vacant Clean"},
        // Two boxes under one row's caption, by the heading each stands under.
        {"frmHeader", "Text4", "No Tagihan Label Atas"},
        {"frmHeader", "Text14", "No Tagihan Label Kiri"},
        {"frmHeader", "Text46", "Judul Kiri"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.window) + "/" + c.control);
        QWidget *window = windows().get(QString::fromLatin1(c.window));
        ASSERT_TRUE(window);
        auto *control = window->findChild<QWidget *>(QString::fromLatin1(c.control));
        ASSERT_TRUE(control);
        EXPECT_EQ(spokenCaption(control), QString::fromLatin1(c.name));
    }
    messages.forgetUnusedAnswers();
}

// A box, list, spin or date box, or text area the clerk reads or types
// into, as opposed to the text box inside a list or a date box, or a box
// the window keeps hidden.
bool isField(const QWidget *w)
{
    if (qobject_cast<const QComboBox *>(w->parentWidget()) || qobject_cast<const QAbstractSpinBox *>(w->parentWidget()))
        return false;
    if (w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden))
        return false;
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTextEdit *>(w) ||
           qobject_cast<const QPlainTextEdit *>(w);
}

// What is wrong with the caption a field is read by, or nothing: none or
// one without a word (a ":", a clock, a number beside it), a unit beside
// the box rather than its caption, the list's own current entry.
QString faultOfName(QWidget *field, const QString &spoken)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]"));
    if (!spoken.contains(word))
        return spoken.isEmpty() ? QStringLiteral("no name") : QStringLiteral("no caption: \"%1\"").arg(spoken);
    static const QStringList units{QStringLiteral("Rp"), QStringLiteral("IDR"), QStringLiteral("%")};
    if (units.contains(spoken))
        return QStringLiteral("named by its unit \"%1\"").arg(spoken);
    if (auto *list = qobject_cast<QComboBox *>(field); list && !list->currentText().trimmed().isEmpty() &&
                                                      spoken == list->currentText().simplified())
        return QStringLiteral("named by its entry \"%1\"").arg(spoken);
    return QString();
}

// Across every window: every field is read by a caption of words, never
// by nothing, punctuation, a unit, a list's own entry, the frame that
// holds it and others, or the name of a box beside it.
TEST_F(Accessibility, EveryFieldOfEveryWindowIsNamedByACaption)
{
    // Fields still read by no caption of their own; each must still be
    // wrong, so that the list only shrinks.
    const QStringList known{};
    QStringList names = windows().names();
    names.sort(Qt::CaseInsensitive);
    QStringList faults;
    for (const QString &name : names) {
        QWidget *window = windows().get(name);
        if (!window)
            continue;
        QHash<QGroupBox *, QStringList> namedByFrame;
        QHash<QPair<QWidget *, QString>, QStringList> sameName;
        for (QWidget *field : window->findChildren<QWidget *>()) {
            if (!isField(field))
                continue;
            const QString spoken = spokenCaption(field);
            const QString where = name + QLatin1Char('/') + field->objectName();
            if (!spoken.isEmpty() && field->accessibleDescription().isEmpty())
                sameName[{field->parentWidget(), spoken}] << where;
            if (const QString fault = faultOfName(field, spoken); !fault.isEmpty())
                faults << where + QStringLiteral(": ") + fault;
            else if (auto *frame = qobject_cast<QGroupBox *>(field->parentWidget());
                     frame && spoken == frame->title().simplified().remove(QRegularExpression(QStringLiteral("\\s*:\\s*$"))))
                namedByFrame[frame] << where;
        }
        for (auto it = namedByFrame.cbegin(); it != namedByFrame.cend(); ++it)
            if (it.value().size() > 1)
                for (const QString &where : it.value())
                    faults << where + QStringLiteral(": named by its frame \"%1\"").arg(it.key()->title().simplified());
        // Two boxes side by side read alike, neither described, cannot be
        // told apart.
        for (auto it = sameName.cbegin(); it != sameName.cend(); ++it)
            if (it.value().size() > 1)
                for (const QString &where : it.value())
                    faults << where + QStringLiteral(": named as a box beside it \"%1\"").arg(it.key().second);
        closeWindow(name);
    }
    messages.forgetUnusedAnswers();
    QStringList wrong, mended;
    for (const QString &fault : faults)
        if (!known.contains(fault.section(QLatin1Char(':'), 0, 0)))
            wrong << fault;
    for (const QString &where : known)
        if (faults.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(where) + QStringLiteral(":"))).isEmpty())
            mended << where;
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mended.isEmpty()) << "named now, drop from the known list:\n"
                                  << mended.join(QLatin1Char('\n')).toStdString();
}

// A list read as a screen reader reads it: its caption by the label
// relation, its entry before and after a choice, and its entries.
struct HeardList {
    QString caption, entry;
    QStringList entries;
};

HeardList hear(QComboBox *list)
{
    return {labelOf(list), QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name), entriesOf(list)};
}

// Chooses the entry as a clerk does from the keyboard, so the window does
// what it does on a choice.
void choose(QComboBox *list, int index)
{
    list->setFocus();
    list->setCurrentIndex(index);
    emit list->activated(index);
}

TEST_F(Accessibility, TheFolioTheExportAndTheReservationListsReadTheirCaptionEntryAndEntries)
{
    // The Guest Folio's code list, in both of its modes.
    auto *folio = windows().show(QStringLiteral("tagihan"), handoffs::tagihanSetup{});
    ASSERT_TRUE(folio);
    auto *codes = folio->findChild<QComboBox *>(QStringLiteral("Combo1"));
    ASSERT_TRUE(codes);
    auto *mode = folio->findChild<QPushButton *>(QStringLiteral("Command13"));
    ASSERT_TRUE(mode);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_GE(codes->count(), 2);
        HeardList heard = hear(codes);
        EXPECT_FALSE(heard.caption.isEmpty());
        EXPECT_EQ(heard.caption, folio->findChild<QLabel *>(QStringLiteral("lblContractRate"))->text().simplified());
        EXPECT_EQ(heard.entries, itemsOf(codes));
        choose(codes, 1);
        EXPECT_TRUE(readsEntry(codes, codes->itemText(1))) << hear(codes).entry.toStdString();
        EXPECT_NE(hear(codes).entry, heard.entry);
        mode->click();
        forgetEntriesRead(codes);
    }

    // The export's dates: two audited days waiting.
    for (const char *day : {"2024-03-14", "2024-03-15"})
        testsupport::insertFolioLine(db(), {.tanggal = QString::fromLatin1(day), .nobill = QStringLiteral("BL1"),
                                            .notagihan = QStringLiteral("TG0324070001"), .dept = QStringLiteral("RSTD"),
                                            .Import = QStringLiteral("N"), .eod = QStringLiteral("Y"),
                                            .tanggaleod = QString::fromLatin1(day), .kas = QStringLiteral("N")});
    auto *exporter = windows().show(QStringLiteral("export"));
    ASSERT_TRUE(exporter);
    auto *dates = exporter->findChild<QComboBox *>(QStringLiteral("Combo1"));
    ASSERT_TRUE(dates);
    ASSERT_EQ(dates->count(), 2);
    EXPECT_EQ(hear(dates).caption, QStringLiteral("Choose Date"));
    EXPECT_EQ(hear(dates).entries, itemsOf(dates));
    EXPECT_TRUE(readsEntry(dates, dates->itemText(0)));
    choose(dates, 1);
    EXPECT_TRUE(readsEntry(dates, dates->itemText(1)));

    // The reservation's status.
    auto *reservation = windows().show(QStringLiteral("isireservasi"));
    ASSERT_TRUE(reservation);
    auto *status = reservation->findChild<QComboBox *>(QStringLiteral("Combo1"));
    ASSERT_TRUE(status);
    ASSERT_GE(status->count(), 2);
    EXPECT_EQ(hear(status).caption, QStringLiteral("Status"));
    EXPECT_EQ(hear(status).entries, itemsOf(status));
    choose(status, 0);
    EXPECT_TRUE(readsEntry(status, status->itemText(0)));
    choose(status, 1);
    EXPECT_TRUE(readsEntry(status, status->itemText(1)));
    messages.forgetUnusedAnswers();
}

// Every list of every window reads as the toolkit reads it on this desktop:
// its current entry as its name or value, after a change of entry too, and
// its entries as the rows of its popup list, its child.
TEST_F(Accessibility, EveryListReadsItsEntryAndOffersItsEntries)
{
    QStringList names = windows().names();
    names.sort(Qt::CaseInsensitive);
    QStringList faults;
    int lists = 0;
    for (const QString &name : names) {
        QWidget *window = windows().get(name);
        if (!window)
            continue;
        for (QComboBox *list : window->findChildren<QComboBox *>()) {
            if (!isField(list))
                continue;
            ++lists;
            const QString where = name + QLatin1Char('/') + list->objectName();
            if (entriesOf(list) != itemsOf(list))
                faults << where + QStringLiteral(": entries \"%1\" offered as \"%2\"")
                                      .arg(itemsOf(list).join(QLatin1Char('|')), entriesOf(list).join(QLatin1Char('|')));
            if (list->count() < 1)
                continue;
            // The window's own reaction to a choice is not what is read
            // here: the entry changes quietly and is put back.
            const QSignalBlocker quiet(list);
            const int was = list->currentIndex();
            for (int to : {list->count() - 1, 0}) {
                list->setCurrentIndex(to);
                if (!readsEntry(list, list->currentText()))
                    faults << where + QStringLiteral(": reads \"%1\", not its entry \"%2\"")
                                          .arg(spokenName(list), list->currentText());
            }
            list->setCurrentIndex(was);
        }
        closeWindow(name);
    }
    messages.forgetUnusedAnswers();
    EXPECT_GT(lists, 50);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Accessibility, EveryButtonLooksDifferentWhenDisabled)
{
    QStringList names = windows().names();
    names.sort(Qt::CaseInsensitive);
    QStringList faults;
    for (const QString &name : names) {
        QWidget *window = windows().get(name);
        if (!window)
            continue;
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            if (button->size().isEmpty() || !button->parentWidget()->isEnabled())
                continue;
            const bool was = button->isEnabled();
            button->setEnabled(true);
            const QImage enabled = button->grab().toImage();
            button->setEnabled(false);
            const QImage disabled = button->grab().toImage();
            button->setEnabled(was);
            if (enabled == disabled)
                faults << QStringLiteral("%1/%2 \"%3\"").arg(name, button->objectName(), button->text());
        }
        closeWindow(name);
    }
    messages.forgetUnusedAnswers();
    EXPECT_TRUE(faults.isEmpty()) << "look the same disabled:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
