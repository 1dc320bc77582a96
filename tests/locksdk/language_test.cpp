/*
 * Checks how the lock library finds its texts in an ini file and puts them on message boxes and
 * windows. ReadIniString() looks up one key in a given file; GetLanguageText(),
 * ShowLockSdkResult() and ApplyFormLanguage() take no path and use the language file of the
 * program folder. Each test therefore writes that file before the call, or leaves it out to see
 * the fallback. The boxes are read back from the fixture's boxes.shown, which grows with each one
 * shown.
 */
#include "locksdk/language.h"

#include "lockfolder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace locksdk;

namespace {

using LanguageFile = LockFolderTest;

TEST_F(LanguageFile, ReadIniStringFindsSectionAndKeyAsTheProfileReaderDoes)
{
    const QString value200(200, QLatin1Char('v'));
    // The section sought is written with inner spaces, in lower case and with mixed line ends, and
    // the same key stands in [Other] before it, so a search that ignored sections would find the
    // wrong text.
    writeFile(QStringLiteral("a.ini"),
              "; a comment\n"
              "[Other]\n"
              "IDS_STRING_MSG=other section\n"
              "  [ string ]  \r\n"
              "ids_string_msg=Pesan\r\n"
              "  Spaced Key  =   padded value   \n"
              "twice=first\n"
              "twice=second\n"
              "empty=\n"
              "long=" + value200.toLatin1() + "\n"
              "chinese=\xe9\x97\xa8\xe9\x94\x81\xe5\x8f\xb7\n"
              "[String]\n"
              "later=from a second section of that name\n");
    // A lone 0xE9 is not valid UTF-8, so this file has to be read as Latin-1, while the Chinese
    // value above is read as UTF-8.
    writeFile(QStringLiteral("latin1.ini"), "[s]\nk=caf\xe9\n");
    const QString a = file(QStringLiteral("a.ini"));

    // Names match without regard to case or outer spaces. Of a key given twice the first counts,
    // yet a key missing from the first [string] is still found in the second. A value of 200
    // characters comes back as its first 127. The last row passes a folder as the file.
    const struct {
        QString file, section, key, expected;
    } cases[] = {
        {a, QStringLiteral("String"), QStringLiteral("IDS_STRING_MSG"), QStringLiteral("Pesan")},
        {a, QStringLiteral(" STRING "), QStringLiteral(" ids_string_msg "), QStringLiteral("Pesan")},
        {a, QStringLiteral("Other"), QStringLiteral("IDS_STRING_MSG"), QStringLiteral("other section")},
        {a, QStringLiteral("string"), QStringLiteral("spaced key"), QStringLiteral("padded value")},
        {a, QStringLiteral("string"), QStringLiteral("twice"), QStringLiteral("first")},
        {a, QStringLiteral("string"), QStringLiteral("long"), value200.left(127)},
        {a, QStringLiteral("string"), QStringLiteral("chinese"), QStringLiteral("门锁号")},
        {a, QStringLiteral("string"), QStringLiteral("later"), QStringLiteral("from a second section of that name")},
        {file(QStringLiteral("latin1.ini")), QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("café")},
        // Nothing to read: empty, never an error.
        {a, QStringLiteral("string"), QStringLiteral("empty"), QString()},
        {a, QStringLiteral("string"), QStringLiteral("   "), QString()},
        {a, QStringLiteral("string"), QString(), QString()},
        {a, QStringLiteral("string"), QStringLiteral("missing"), QString()},
        {a, QStringLiteral("Missing"), QStringLiteral("IDS_STRING_MSG"), QString()},
        {file(QStringLiteral("none.ini")), QStringLiteral("String"), QStringLiteral("IDS_STRING_MSG"), QString()},
        {folder(), QStringLiteral("String"), QStringLiteral("IDS_STRING_MSG"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadIniString(c.file, c.section, c.key), c.expected)
            << c.section.toStdString() << "/" << c.key.toStdString();
}

TEST_F(LanguageFile, PathIsTheProgramFoldersToolsLanguageIni)
{
    writeLanguageFile();
    // The call names only the key, so it succeeds only if the file lies where the library looks
    // for it by itself.
    EXPECT_EQ(GetLanguageText(QStringLiteral("IDS_STRING_MSG")), QStringLiteral("Pesan"));
}

TEST_F(LanguageFile, ResultBoxesWithoutTheFileCarryOnlyTheCode)
{
    ShowLockSdkResult(-12);
    ShowLockSdkResult(1);
    // An ASSERT, because the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(boxes.shown.size(), 2u);
    // The prompt comes from the file and the number from the code, so with no prompt the number
    // remains. Code 1 has a prompt without a number, and its box stays blank.
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("-12"));
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(boxes.shown[1].text, QString());
}

TEST_F(LanguageFile, ResultBoxesSayTheTextOfEachCode)
{
    writeLanguageFile();
    // 1, -1 to -5 and -8 have texts of their own; the others here get the general prompt with the
    // number appended, zero and the positive 7 included. -32768 is the lowest 16-bit value, whose
    // negation would not fit the type.
    const struct {
        std::int16_t code;
        const char *prompt;
    } cases[] = {
        {1, "Berhasil"},           {-1, "Tidak ada kartu"},   {-2, "Encoder tidak ada"},
        {-3, "Kartu tidak sah"},   {-4, "Jenis kartu salah"}, {-5, "Gagal membaca"},
        {-8, "Data salah"},        {0, "Gagal.Kode:0"},       {-6, "Gagal.Kode:-6"},
        {7, "Gagal.Kode:7"},       {-32768, "Gagal.Kode:-32768"},
    };
    for (const auto &c : cases) {
        // The list keeps earlier boxes, so it is emptied to make the count of one hold for this
        // code alone.
        boxes.shown.clear();
        ShowLockSdkResult(c.code);
        ASSERT_EQ(boxes.shown.size(), 1u) << c.code;
        EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.prompt)) << c.code;
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Pesan")) << c.code;
        EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::Information) << c.code;
        EXPECT_EQ(boxes.shown[0].buttons, platform::MsgButtons::Ok) << c.code;
    }
}

// A window as the lock windows build theirs.
struct Captioned {
    // The object names serve as keys of the language file: a control is looked up by its own name,
    // the window's title by its name with _Title added.
    Captioned()
    {
        window.setObjectName(QStringLiteral("IDD102"));
        window.setWindowTitle(QStringLiteral("Demo"));
        option->setObjectName(QStringLiteral("IDD102_1000"));
        button->setObjectName(QStringLiteral("IDD102_1002"));
        label->setObjectName(QStringLiteral("IDD102_1013"));
        box->setObjectName(QStringLiteral("txtRoomNo"));
    }
    // Must stay the first member: members are built in the order of declaration, and the controls
    // below take its address as their parent. As their parent it also deletes them, so the struct
    // needs no destructor.
    QWidget window;
    QRadioButton *option = new QRadioButton(QStringLiteral("4-T57卡"), &window);
    QPushButton *button = new QPushButton(QStringLiteral("配置SDK"), &window);
    QLabel *label = new QLabel(QStringLiteral("门锁号"), &window);
    QLineEdit *box = new QLineEdit(QStringLiteral("001.002.028"), &window);
};

TEST_F(LanguageFile, ApplyFormLanguageWithoutTheFileSaysNotFoundAndKeepsCaptions)
{
    Captioned w;
    ApplyFormLanguage(&w.window);
    // Title and captions differ here: a title that is not found is replaced by this text, a
    // caption that is not found stays.
    EXPECT_EQ(w.window.windowTitle(), QStringLiteral("Not Found"));
    EXPECT_EQ(w.option->text(), QStringLiteral("4-T57卡"));
    EXPECT_EQ(w.button->text(), QStringLiteral("配置SDK"));
    EXPECT_EQ(w.label->text(), QStringLiteral("门锁号"));
}

TEST_F(LanguageFile, ApplyFormLanguageTakesTitleAndCaptionsByName)
{
    // The key idd102_1013 is in lower case on purpose and must still reach the label IDD102_1013.
    // The entry for txtRoomNo matches the edit box by name, to show that a match alone is not
    // enough.
    writeLanguageFile("[Brindlock]\r\n"
                      "IDD102_Title=Lock Test\r\n"
                      "IDD102_1000=Kartu T57\r\n"
                      "idd102_1013=Lock No\r\n"
                      "txtRoomNo=not a caption\r\n"
                      "IDD102_1002=\r\n");
    Captioned w;
    ApplyFormLanguage(&w.window);
    EXPECT_EQ(w.window.windowTitle(), QStringLiteral("Lock Test"));
    EXPECT_EQ(w.option->text(), QStringLiteral("Kartu T57"));
    EXPECT_EQ(w.label->text(), QStringLiteral("Lock No"));
    EXPECT_EQ(w.button->text(), QStringLiteral("配置SDK")); // empty value: caption kept
    // The text of an edit box is the user's data and not a caption, so it survives despite its
    // matching key.
    EXPECT_EQ(w.box->text(), QStringLiteral("001.002.028"));
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
