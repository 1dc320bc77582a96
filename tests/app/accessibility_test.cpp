// What assistive technology reads of the windows: each box by its own
// caption (not a ":" beside it, a heading above its row, the frame around
// it or a logo), and a disabled button that looks disabled.

#include "app/registerall.h"
#include "platform/endprogram.h"
#include "platform/windowregistry.h"
#include "support/windows.h"
#include "support/fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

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

// Across every window: a box is never named by punctuation alone, and the
// boxes of a frame holding several are never all named by the frame.
TEST_F(Accessibility, NoBoxOfAnyWindowIsNamedByAColonOrByItsFrameAlone)
{
    QStringList names = windows().names();
    names.sort(Qt::CaseInsensitive);
    QStringList faults;
    for (const QString &name : names) {
        QWidget *window = windows().get(name);
        if (!window)
            continue;
        QHash<QGroupBox *, int> namedByFrame;
        for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
            const QString spoken = spokenName(box);
            const QString raw = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name).trimmed();
            if (!raw.isEmpty() && spoken.isEmpty())
                faults << QStringLiteral("%1/%2 is named \"%3\"").arg(name, box->objectName(), raw);
            if (auto *frame = qobject_cast<QGroupBox *>(box->parentWidget());
                frame && !spoken.isEmpty() && spoken == frame->title().simplified())
                ++namedByFrame[frame];
        }
        for (auto it = namedByFrame.cbegin(); it != namedByFrame.cend(); ++it)
            if (it.value() > 1)
                faults << QStringLiteral("%1/%2: %3 boxes named \"%4\"")
                              .arg(name, it.key()->objectName())
                              .arg(it.value())
                              .arg(it.key()->title());
        closeWindow(name);
    }
    messages.forgetUnusedAnswers();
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
