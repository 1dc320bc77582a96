// The nationality picker and its three callers.
#include "roomsetup.h"

#include "handoffs/nationality.h"
#include "platform/messages.h"
#include "setup/nationality.h"

#include <QLabel>

#include <utility>

using namespace setup;
using namespace roomsetup;

namespace {

// A caller of the picker: its select shows the picker for it, and the
// answer goes into its code and name boxes.
class NationalityCaller : public Caller {
public:
    // The window's own name goes to the opener, so the picker knows which caller to answer. The
    // name box differs per caller, while the code box is Text23 in all three.
    NationalityCaller(const QString &self, const char *nameBox)
    {
        code = box(this, "Text23", "");
        name = box(this, nameBox, "");
        pick = opener(this, "pick", nationality::Name, self);
        onHandoff<handoffs::nationalityChosen>([this](const handoffs::nationalityChosen &c) {
            code->setText(c.kode);
            name->setText(c.nama);
        });
    }
    QLineEdit *code, *name;
    QPushButton *pick;
};

class NationalityTest : public RoomSetupTest {
protected:
    void SetUp() override
    {
        RoomSetupTest::SetUp();
        for (const auto &[self, nameBox] : {std::pair{"isitamu", "Text4"}, std::pair{"isiMember", "Text1"},
                                            std::pair{"isireservasi", "Text25"}}) {
            const QString caller = QString::fromLatin1(self);
            // The factory runs after this loop has moved on, so it captures its own copy of the
            // name. The box name may stay a pointer because it points at a string literal.
            windows().add(caller, [caller, nameBox] { return new NationalityCaller(caller, nameBox); },
                          platform::Placement::OnTop);
        }
    }

    NationalityCaller *caller(const char *self) { return find<NationalityCaller>(QString::fromLatin1(self)); }
    // Opens the caller and, from it, the picker.
    nationality *pickFor(const char *self)
    {
        windows().show(QString::fromLatin1(self));
        caller(self)->pick->click();
        return find<nationality>(nationality::Name);
    }
    // Code first, then name, the same order as answer(), so the two lists compare directly.
    QStringList firstCountry()
    {
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT KODE3, nama FROM nationality ORDER BY nama")) && q.next());
        return {q.value(0).toString(), q.value(1).toString()};
    }
    static QStringList answer(NationalityCaller *c) { return {c->code->text(), c->name->text()}; }
    // setText sends no key event, so the search starts with the Return that follows.
    static void search(nationality *n, const char *text)
    {
        n->Text1->setText(QString::fromUtf8(text));
        QTest::keyClick(n->Text1, Qt::Key_Return);
    }
};

TEST_F(NationalityTest, EnterRightAfterOpeningHandsTheFirstCountryToTheCaller)
{
    nationality *n = pickFor("isireservasi");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Nationality"));
    EXPECT_EQ(headings(n->FlexGrid).at(1), QStringLiteral("Nama"));
    EXPECT_EQ(headings(n->FlexGrid).at(3), QStringLiteral("Kode"));
    EXPECT_EQ(headings(n->FlexGrid).at(5), QStringLiteral("Dial"));
    // The even columns have zero width. The name is in column 1 and the code in column 3, which is
    // where the later tests read them.
    expectWidths(n->FlexGrid, {0, 2400, 0, 1300, 0, 1500});
    EXPECT_GT(n->FlexGrid->rowCount(), 240);
    EXPECT_TRUE(n->Command6->isVisible());
    EXPECT_TRUE(n->Command3->isHidden());
    EXPECT_TRUE(n->Command1->isHidden());

    QTest::keyClick(n->FlexGrid, Qt::Key_Return);
    EXPECT_EQ(answer(caller("isireservasi")), firstCountry());
    EXPECT_EQ(find<nationality>(nationality::Name), nullptr);
}

TEST_F(NationalityTest, SearchShowsMatchesAndKeepsTheSelection)
{
    nationality *n = pickFor("isiMember");
    activate(n);
    // Taken before any search, as the count that an empty search must bring back.
    const int all = n->FlexGrid->rowCount();

    search(n, "  indo ");
    EXPECT_EQ(column(n->FlexGrid, 1), QStringList{QStringLiteral("INDONESIA")});
    EXPECT_TRUE(n->FlexGrid->hasFocus());

    // The percent sign and underscore would match every country as SQL wildcards, so not finding
    // them shows they are searched as plain characters. The quote in d'iv must not end the SQL
    // string. The empty search comes last, when one row is listed, so a full list proves that the
    // filter was lifted.
    const struct {
        const char *text;
        const char *found; // nullptr: not found
    } cases[] = {
        {"zzz", nullptr},
        {"%", nullptr},
        {"_", nullptr},
        {"d'iv", "COTE D'IVOIRE"},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        messages.clear();
        const QStringList before = column(n->FlexGrid, 1);
        search(n, c.text);
        // This has to be tested before c.found, because the empty search also carries a nullptr
        // there but is no miss.
        if (*c.text == '\0') {
            EXPECT_EQ(n->FlexGrid->rowCount(), all) << "an empty search lists every country";
            EXPECT_TRUE(messages.shown.empty());
        } else if (c.found) {
            EXPECT_EQ(column(n->FlexGrid, 1), QStringList{QString::fromUtf8(c.found)}) << c.text;
            EXPECT_TRUE(messages.shown.empty()) << c.text;
        } else {
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Data Tidak Ditemukan!")}) << c.text;
            EXPECT_EQ(column(n->FlexGrid, 1), before) << c.text << ": the list stays";
            EXPECT_TRUE(n->Text1->hasFocus()) << c.text;
            EXPECT_EQ(n->Text1->selectedText(), QString::fromUtf8(c.text)) << c.text;
        }
    }

    // The selection is still the first country of the first list.
    search(n, "indo");
    // The grid now lists INDONESIA alone, yet Return hands over the country selected on opening. A
    // search changes the rows shown, and the selection moves with a click or an arrow key.
    QTest::keyClick(n->FlexGrid, Qt::Key_Return);
    EXPECT_EQ(answer(caller("isiMember")), firstCountry());
}

TEST_F(NationalityTest, AClickedOrKeyedRowIsHandedToTheFirstVisibleSelect)
{
    nationality *n = pickFor("isitamu");
    windows().show(QStringLiteral("isireservasi"));
    caller("isireservasi")->pick->click();
    // The second caller reuses the open picker, so both selects show at once. Return then answers
    // through Command6, and isitamu gets nothing.
    EXPECT_TRUE(n->Command1->isVisible());
    EXPECT_TRUE(n->Command6->isVisible());

    activate(n);
    clickRow(n->FlexGrid, 2);
    QTest::keyClick(n->FlexGrid, Qt::Key_Down);
    // Row 2 is clicked and Down moves to row 3, counted from zero. The texts are read before
    // Return because handing over closes the picker.
    const QStringList fourth{n->FlexGrid->text(3, 3), n->FlexGrid->text(3, 1)};
    QTest::keyClick(n->FlexGrid, Qt::Key_Return);
    EXPECT_EQ(answer(caller("isireservasi")), fourth);
    EXPECT_EQ(answer(caller("isitamu")), (QStringList{"", ""}));

    // Its own select for the stay editor; Exit changes nothing.
    n = pickFor("isitamu");
    search(n, "indo");
    // The click is needed to select the match, since the search alone leaves the selection where
    // it was.
    clickRow(n->FlexGrid, 0);
    n->Command1->click();
    EXPECT_EQ(answer(caller("isitamu")), (QStringList{"IDN", "INDONESIA"}));
    n = pickFor("isitamu");
    n->Command2->click();
    EXPECT_EQ(find<nationality>(nationality::Name), nullptr);
    EXPECT_EQ(answer(caller("isitamu")), (QStringList{"IDN", "INDONESIA"}));
}

TEST_F(NationalityTest, AnEmptyTableHandsIndonesia)
{
    // The table is emptied before the picker opens and loads its list. With no row to select, the
    // select button falls back to IDN and INDONESIA.
    exec(QStringLiteral("DELETE FROM nationality"));
    nationality *n = pickFor("isiMember");
    EXPECT_EQ(n->FlexGrid->rowCount(), 0);
    n->Command3->click();
    EXPECT_EQ(answer(caller("isiMember")), (QStringList{"IDN", "INDONESIA"}));
}

} // namespace
