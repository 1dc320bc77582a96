// A window holds its modes as values: which codes a folio entry offers,
// which rates, what a "Check All" button does next, whether the splash
// closes itself. A caption shows the mode and is never read back for it:
// the text of a button or a label (a caption the clerk cannot type) is not
// compared, nor read as a number. A caption reworded, or one a translation
// changes, would otherwise switch the window into the wrong mode silently.

#include "app/sourcescan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The controls whose text is a caption, by the names each folder declares
// them under: "QPushButton *Command13", "QLabel *Label3, *Label4".
QHash<QString, QSet<QString>> captionsByFolder(const QList<testsupport::SourceFile> &files)
{
    static const QRegularExpression declaration(QStringLiteral(
        R"re(\bQ(?:PushButton|ToolButton|AbstractButton|RadioButton|CheckBox|Label|GroupBox)\s*\*\s*(\w+(?:\s*(?:=[^,;]*)?,\s*\*\s*\w+)*))re"));
    static const QRegularExpression name(QStringLiteral(R"re(\*?\s*(\w+))re"));
    QHash<QString, QSet<QString>> out;
    for (const testsupport::SourceFile &f : files) {
        const QString folder = f.path.section(QLatin1Char('/'), 0, -2);
        auto m = declaration.globalMatch(f.text);
        while (m.hasNext()) {
            for (const QString &piece : m.next().captured(1).split(QLatin1Char(','))) {
                const auto n = name.match(piece.section(QLatin1Char('='), 0, 0).trimmed());
                if (n.hasMatch())
                    out[folder].insert(n.captured(1));
            }
        }
    }
    return out;
}

// Each place where a caption's text is compared or read as a number, as
// "file:line: the control".
QStringList captionReads(const QList<testsupport::SourceFile> &files)
{
    const QHash<QString, QSet<QString>> captions = captionsByFolder(files);
    static const QRegularExpression read(QStringLiteral(
        R"re((==|!=)?\s*\b(\w+)\s*->\s*(?:text|title)\(\)((?:\s*\.\s*(?:trimmed|simplified|toUpper|toLower)\(\))*)\s*(==|!=|\.\s*(?:toInt|toLongLong|toDouble|toUInt|compare|startsWith|endsWith)\s*\()?)re"));
    QStringList out;
    for (const testsupport::SourceFile &f : files) {
        const QSet<QString> names = captions.value(f.path.section(QLatin1Char('/'), 0, -2));
        auto m = read.globalMatch(f.text);
        while (m.hasNext()) {
            const auto hit = m.next();
            if (!names.contains(hit.captured(2)) || (hit.captured(1).isEmpty() && hit.captured(4).isEmpty()))
                continue;
            out << QStringLiteral("%1:%2: %3")
                       .arg(f.path)
                       .arg(f.text.left(hit.capturedStart(2)).count(QLatin1Char('\n')) + 1)
                       .arg(hit.captured(2));
        }
    }
    return out;
}

TEST(CaptionModes, NoWindowReadsAModeBackFromACaption)
{
    const QList<testsupport::SourceFile> files = testsupport::sourceFiles(QStringLiteral(CORVANTIS_SOURCE_DIR "/src"));
    ASSERT_GE(captionsByFolder(files).value(QStringLiteral("cashier")).size(), 20);
    EXPECT_EQ(captionReads(files).join(QLatin1Char('\n')).toStdString(), std::string());
}

void plant(const QDir &root, const QString &file, const QString &text)
{
    root.mkpath(QFileInfo(root.filePath(file)).path());
    QFile f(root.filePath(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// A button's or a label's caption compared or parsed is found, in another
// file of the folder than its declaration too; a box the clerk types in,
// a caption only set or shown, and a control of another folder are not.
TEST(CaptionModesPlanted, EachReadOfACaptionIsFound)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    plant(root, QStringLiteral("cashier/entry.h"),
          QStringLiteral("class Entry {\n"
                         "    QPushButton *Command1, *Command13 = nullptr;\n"
                         "    QLabel *Label3;\n"
                         "    QLineEdit *Text4;\n"
                         "};\n"));
    plant(root, QStringLiteral("cashier/entry.cpp"),
          QStringLiteral("bool Entry::payment() const { return Command13->text() == OtherCharge; }\n"
                         "bool Entry::held() const { return QLatin1String(\"1\") != Label3->text().trimmed(); }\n"
                         "int Entry::count() const { return Label3->text().toInt(); }\n"
                         "bool Entry::typed() const { return Text4->text() == QLatin1String(\"0\"); }\n"
                         "void Entry::show() { Command1->setText(Label3->text()); }\n"));
    plant(root, QStringLiteral("cashier/entry_more.cpp"),
          QStringLiteral("bool Entry::checking() const\n{\n    return Command1->text().trimmed() == CheckAll;\n}\n"));
    plant(root, QStringLiteral("setup/other.cpp"),
          QStringLiteral("bool Other::same() const { return Command13->text() == Caption; }\n"));
    EXPECT_EQ(captionReads(testsupport::sourceFiles(root.path())).join(QLatin1Char('\n')).toStdString(),
              QStringList({QStringLiteral("cashier/entry.cpp:1: Command13"), QStringLiteral("cashier/entry.cpp:2: Label3"),
                           QStringLiteral("cashier/entry.cpp:3: Label3"), QStringLiteral("cashier/entry_more.cpp:3: Command1")})
                  .join(QLatin1Char('\n'))
                  .toStdString());
}

} // namespace
