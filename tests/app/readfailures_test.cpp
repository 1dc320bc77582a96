// A read that fails says it could not show the data, never that nothing was
// saved: a number's preview read after a saved posting (the next document
// number a window shows) runs under platform::guardedRead, not
// platform::guarded, whose busy text tells the clerk nothing was saved.

#include "app/sourcescan.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

const QString SourceRoot = QStringLiteral(CORVANTIS_SOURCE_DIR "/src");

// The routines that only read, which a window must never run under guarded().
const QStringList ReadOnly = {QStringLiteral("NextDocumentNumber")};

// The text of the call whose opening parenthesis is at `open`.
QString callText(const QString &text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('('))
            ++depth;
        else if (text.at(i) == QLatin1Char(')') && --depth == 0)
            return text.mid(open, i - open + 1);
    }
    return text.mid(open);
}

// "file:line: routine" for every read-only routine run under guarded().
QStringList readsUnderGuarded(const QList<testsupport::SourceFile> &files)
{
    static const QRegularExpression guarded(QStringLiteral(R"(\bguarded\s*\()"));
    QStringList out;
    for (const testsupport::SourceFile &f : files) {
        auto m = guarded.globalMatch(f.text);
        while (m.hasNext()) {
            const auto hit = m.next();
            const QString call = callText(f.text, hit.capturedEnd() - 1);
            for (const QString &name : ReadOnly)
                if (call.contains(QRegularExpression(QStringLiteral("\\b%1\\s*\\(").arg(name))))
                    out << QStringLiteral("%1:%2: %3")
                               .arg(f.path)
                               .arg(f.text.left(hit.capturedStart()).count(QLatin1Char('\n')) + 1)
                               .arg(name);
        }
    }
    return out;
}

TEST(ReadFailures, NoReadRunsWhereItsFailureWouldSayNothingWasSaved)
{
    const QList<testsupport::SourceFile> files = testsupport::sourceFiles(SourceRoot);
    ASSERT_GT(files.size(), 100);
    EXPECT_EQ(readsUnderGuarded(files).join(QLatin1Char('\n')).toStdString(), std::string());
}

TEST(ReadFailures, APlantedReadUnderGuardedIsFound)
{
    const QList<testsupport::SourceFile> planted = {
        {QStringLiteral("cashier/a.cpp"),
         QStringLiteral("void a::clear()\n{\n    platform::guarded(this, [this] {\n        "
                        "txtnomor->setText(core::NextDocumentNumber(core::hotelDb(), core::DocPrefix::BL));\n    });\n}\n")},
        {QStringLiteral("cashier/b.cpp"),
         QStringLiteral("void b::clear()\n{\n    platform::guardedRead(this, [this] { "
                        "txtnomor->setText(core::NextDocumentNumber(db, core::DocPrefix::BL)); });\n"
                        "    platform::guarded(this, [this] { save(); });\n}\n")},
    };
    EXPECT_EQ(readsUnderGuarded(planted), QStringList{QStringLiteral("cashier/a.cpp:3: NextDocumentNumber")});
}

} // namespace
