// Assistive technology names each field of the entry windows by the caption
// beside it, never by the group box around it or not at all.

#include "app/registerall.h"
#include "handoffs/tagihan.h"
#include "platform/controls.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

using platform::windows;

bool isEditable(const QWidget *w)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(w))
        return !line->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
        return !spin->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(w))
        return !text->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    return qobject_cast<const QComboBox *>(w) != nullptr;
}

// The caption assistive technology reads for the field: the text of the
// label it names as the field's label.
QString captionOf(QWidget *field)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
    if (!iface)
        return {};
    for (const auto &[other, relation] : iface->relations(QAccessible::Label))
        if (other && qobject_cast<QLabel *>(other->object()))
            return other->text(QAccessible::Name);
    return {};
}

// Each shown editable field of the window that is named by no caption, or
// whose accessible name is not its caption (a list: that has no caption as
// its label), as "name: what it is called".
// The fields listed have no caption on screen (a second box of a captioned
// row, the remark and amount under the entry-mode caption): their window
// names them itself.
QStringList unnamedFields(QWidget *window, const QStringList &namedByTheWindow = {})
{
    QStringList out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || !isEditable(w) || qobject_cast<QComboBox *>(w->parentWidget()) ||
            qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue;
        if (namedByTheWindow.contains(w->objectName())) {
            if (w->accessibleName().isEmpty())
                out << w->objectName() + QStringLiteral(": no name of its own");
            continue;
        }
        const QString caption = captionOf(w);
        const QString name = QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        // A list's name is its entry: its caption is its label alone.
        if (qobject_cast<QComboBox *>(w)) {
            if (caption.isEmpty())
                out << w->objectName() + QStringLiteral(": no caption");
            continue;
        }
        if (caption.isEmpty() || name != caption)
            out << w->objectName() + QStringLiteral(": \"") + name + QLatin1Char('"');
    }
    return out;
}

class FieldNames : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        useSampleHotel();
        testsupport::registerEverything();
    }
};

TEST_F(FieldNames, CaptionsNameTheFieldBesideOrBelowThemAndNothingElse)
{
    QWidget window;
    auto *box = new QGroupBox(QStringLiteral("Guest"), &window);
    auto *grid = new QGridLayout(box);
    auto *name = new QLineEdit(box);
    name->setObjectName(QStringLiteral("name"));
    auto *nights = new QLineEdit(box);
    nights->setObjectName(QStringLiteral("nights"));
    auto *city = new QLineEdit(box);
    city->setObjectName(QStringLiteral("city"));
    auto *unit = new QLabel(QStringLiteral("Night"), box);
    grid->addWidget(new QLabel(QStringLiteral("Name"), box), 0, 0);
    grid->addWidget(name, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Long of Stay"), box), 1, 0);
    grid->addWidget(nights, 1, 1);
    grid->addWidget(unit, 1, 2); // a unit behind its field names nothing
    grid->addWidget(new QLabel(QStringLiteral("City"), box), 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("(code)"), box), 2, 2);
    grid->addWidget(city, 3, 0); // under its caption, the cell beside holds no field
    auto *row = new QHBoxLayout;
    auto *amount = new QLineEdit(&window);
    amount->setObjectName(QStringLiteral("amount"));
    auto *byHand = new QLineEdit(&window);
    byHand->setObjectName(QStringLiteral("byHand"));
    auto *top = new QVBoxLayout(&window);
    top->addWidget(box);
    top->addLayout(row);
    row->addWidget(new QLabel(QStringLiteral("Amount"), &window));
    row->addWidget(amount);
    // A form's caption given as a label of its own names the first shown
    // box of its row.
    auto *form = new QFormLayout;
    top->addLayout(form);
    auto *phone = new QLineEdit(&window);
    phone->setObjectName(QStringLiteral("phone"));
    auto *hiddenCopy = new QLineEdit(&window);
    hiddenCopy->hide();
    auto *phoneRow = new QHBoxLayout;
    phoneRow->addWidget(hiddenCopy);
    phoneRow->addWidget(phone);
    form->addRow(new QLabel(QStringLiteral("Phone"), &window), phoneRow);
    // A caption and a field placed by hand in a frame of their own.
    auto *frame = new QWidget(&window);
    top->addWidget(frame);
    auto *captionByHand = new QLabel(QStringLiteral("Start at line"), frame);
    captionByHand->setGeometry(5, 5, 80, 20);
    byHand->setParent(frame);
    byHand->setGeometry(90, 3, 60, 24);

    EXPECT_EQ(unnamedFields(&window),
              (QStringList{"name: \"Guest\"", "nights: \"Guest\"", "city: \"Guest\"", "amount: \"\"", "phone: \"\"",
                           "byHand: \"\""}));
    platform::pairCaptionsWithFields(&window);
    platform::pairCaptionsWithFields(&window);
    EXPECT_EQ(unnamedFields(&window), QStringList());
    EXPECT_EQ(unit->buddy(), nullptr);
    EXPECT_EQ(captionOf(city), QStringLiteral("City"));
    EXPECT_EQ(captionOf(byHand), QStringLiteral("Start at line"));
}

TEST_F(FieldNames, EveryFieldOfAddReservationAndTheGuestFolioIsNamedByItsCaption)
{
    QWidget *reservation = windows().show(QStringLiteral("isireservasi"));
    ASSERT_TRUE(reservation);
    QApplication::processEvents();
    EXPECT_EQ(unnamedFields(reservation, {"Text25"}), QStringList());

    QWidget *folio = windows().show(QStringLiteral("tagihan"), handoffs::tagihanSetup{});
    ASSERT_TRUE(folio);
    QApplication::processEvents();
    EXPECT_EQ(unnamedFields(folio, {"tketerangan", "Text4"}), QStringList());
}

TEST_F(FieldNames, TheBackOfficeLinksBoxesAreNamedByTheirOwnKindsCaption)
{
    QWidget *link = windows().show(QStringLiteral("penghubung"));
    ASSERT_TRUE(link);
    QApplication::processEvents();
    const auto name = [](QWidget *box) {
        return QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name).trimmed();
    };
    const struct {
        const char *code, *description, *caption;
    } kinds[] = {{"tkaskode", "tkasdesc", "Kas"},          {"tbiayakode", "tbiayadesc", "Biaya"},
                 {"tpendkode", "tpenddesc", "Pendapatan"}, {"ttagkode", "ttagdesc", "Tagihan Kamar"},
                 {"ttaxkode", "ttaxdesc", "Tax (Pajak)"},  {"tsvckode", "tsvcdesc", "Service"},
                 {"tdepkode", "tdepdesc", "Advance Deposit"}};
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.code);
        auto *code = link->findChild<QLineEdit *>(QString::fromLatin1(kind.code));
        auto *description = link->findChild<QLineEdit *>(QString::fromLatin1(kind.description));
        ASSERT_TRUE(code && description);
        EXPECT_EQ(name(code), QString::fromLatin1(kind.caption));
        EXPECT_EQ(captionOf(code).trimmed(), QString::fromLatin1(kind.caption));
        EXPECT_EQ(name(description), QString::fromLatin1(kind.caption));
        EXPECT_FALSE(code->accessibleDescription().isEmpty());
    }
    auto *location = link->findChild<QLineEdit *>(QStringLiteral("Text7"));
    ASSERT_TRUE(location);
    EXPECT_EQ(name(location), QStringLiteral("Pilih Lokasi"));
}

} // namespace
