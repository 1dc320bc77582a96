// What assistive technology reads of the windows: each box by its own
// caption (not a ":" beside it, a heading above its row, the frame around
// it or a logo), and a disabled button that looks disabled.

#include "app/registerall.h"
#include "platform/endprogram.h"
#include "platform/windowregistry.h"
#include "support/windows.h"
#include "support/fixture.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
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
        // A list by its caption, not by its entry; a filter's list by its option.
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
        EXPECT_EQ(spokenName(control), QString::fromLatin1(c.name));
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

// What is wrong with the name a field is read by, or nothing: no name or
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
            const QString spoken = spokenName(field);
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
