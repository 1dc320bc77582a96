// Every place docs/ARCHITECTURE.md names in backticks is there, so a reader
// who follows one of its look-ups lands on code. The rules, by the shape of
// the name:
// - a leading "&", a trailing call "()" or "[]" and template arguments
//   "<...>" are dropped; a name with a blank in it (a snippet, a message, a
//   declaration written out), or with a part of one letter (`T::Name`,
//   `handoffs::windows::x`: a placeholder), is not checked;
// - a name with a "/" whose first part is a folder of the source tree (src,
//   tests, docs, scripts, schema, bench) or of src/ is a path: a file or
//   folder of the tree, of src/, or, without an ending, a header or source
//   file of that name;
// - a name with "::" is a qualified name: when its first part is a folder of
//   src/ (a namespace), its last part is spelled in the code (comments
//   left out) of a file of that folder; otherwise the first part is a
//   class, struct or namespace (nested ones too), and a file declaring it
//   spells the last part in its code;
// - anything else (a table or column, a window's given name, a plain word)
//   is not checked.

#include "app/sourcescan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

const QString SourceRoot = QStringLiteral(CORVANTIS_SOURCE_DIR);

QString pageText()
{
    QFile f(SourceRoot + QStringLiteral("/docs/ARCHITECTURE.md"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(f.readAll());
}

bool pathExists(const QString &path)
{
    for (const QString &base : {SourceRoot, SourceRoot + QStringLiteral("/src")}) {
        const QString full = base + QLatin1Char('/') + path;
        if (QFileInfo::exists(full))
            return true;
        if (QFileInfo(path).suffix().isEmpty() &&
            (QFileInfo::exists(full + QStringLiteral(".h")) || QFileInfo::exists(full + QStringLiteral(".cpp"))))
            return true;
    }
    return false;
}

bool spells(const QString &text, const QString &name)
{
    return text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(name))));
}

// The names of `page` that name no place of the tree at `SourceRoot`, each
// as "path: ..." or "name: ...", in the page's order.
QStringList pageFaults(const QString &page, const QList<testsupport::SourceFile> &files)
{
    const QStringList srcFolders = QDir(SourceRoot + QStringLiteral("/src")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList treeFolders = {QStringLiteral("src"),     QStringLiteral("tests"),  QStringLiteral("docs"),
                               QStringLiteral("scripts"), QStringLiteral("schema"), QStringLiteral("bench")};
    treeFolders += srcFolders;

    static const QRegularExpression quoted(QStringLiteral("`([^`\n]+)`"));
    static const QRegularExpression trailing(QStringLiteral(R"((^&|\(\)$|\[\]$))"));
    static const QRegularExpression templateArguments(QStringLiteral("<[^<>]*>"));
    QStringList out;
    QSet<QString> seen;
    auto m = quoted.globalMatch(page);
    while (m.hasNext()) {
        QString name = m.next().captured(1);
        name.remove(trailing);
        name.remove(templateArguments);
        if (name.contains(QLatin1Char(' ')) || seen.contains(name))
            continue;
        seen.insert(name);

        if (name.contains(QLatin1Char('/'))) {
            if (treeFolders.contains(name.section(QLatin1Char('/'), 0, 0)) && !pathExists(name))
                out << QStringLiteral("path: ") + name;
            continue;
        }
        if (!name.contains(QStringLiteral("::")))
            continue;
        const QStringList parts = name.split(QStringLiteral("::"));
        if (std::any_of(parts.begin(), parts.end(), [](const QString &p) { return p.size() <= 1; }))
            continue;
        const QString &first = parts.first();
        const QString &last = parts.last();
        bool found = false;
        if (srcFolders.contains(first)) {
            for (const auto &file : files)
                if (file.path.startsWith(first + QLatin1Char('/')) && spells(file.text, last)) {
                    found = true;
                    break;
                }
        } else {
            const QRegularExpression declares(
                QStringLiteral(R"(\b(?:class|struct|namespace)\s+(?:\w+\s+)?(?:\w+::)*%1\b\s*(?:final\s*)?[:{])").arg(first));
            for (const auto &file : files)
                if (file.text.contains(declares) && spells(file.text, last)) {
                    found = true;
                    break;
                }
        }
        if (!found)
            out << QStringLiteral("name: ") + name;
    }
    return out;
}

TEST(ArchitecturePage, EveryPlaceItNamesExists)
{
    const QString page = pageText();
    ASSERT_FALSE(page.isEmpty());
    const QList<testsupport::SourceFile> files = testsupport::sourceFiles(SourceRoot + QStringLiteral("/src"));
    ASSERT_GE(files.size(), 100);
    EXPECT_EQ(pageFaults(page, files), QStringList());

    // A path and names that are not there are all named; a table, a column,
    // a snippet, a message and a placeholder are not read.
    const QString planted = QStringLiteral(
        "Rows go through `cashier/nowhere.cpp` and `records/foliolines` into `tamu`'s `kode`\n"
        "(`SELECT kode FROM tamu`, \"Proses tidak berhasil ...!\", `&T::Name`), summed by\n"
        "`platform::NoSuchSum` and shown by `ReportPreview::noSuchPage()` and `ReportPreview::isComplete`.\n");
    EXPECT_EQ(pageFaults(planted, files),
              (QStringList{QStringLiteral("path: cashier/nowhere.cpp"), QStringLiteral("name: platform::NoSuchSum"),
                           QStringLiteral("name: ReportPreview::noSuchPage")}));
}

} // namespace
