// Who reaches the accounting file through the program's shared accounting
// connection: only the two pickers that list the file's customers and
// accounts. Opening that connection falls back to the sample or ends the
// program when the file is missing, so a save goes through
// setup::AccountingNames, which opens the file only for a name newly
// picked and says in the clerk's words when it cannot read it.
#include "app/sourcescan.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

const QString SourceRoot = QStringLiteral(CORVANTIS_SOURCE_DIR "/src");

// The files allowed the shared connection: where it is made, and the pickers.
const QStringList Pickers = {
    QStringLiteral("core/connection.cpp"),
    QStringLiteral("core/connection.h"),
    QStringLiteral("accounting/Dperkiraan_sok.cpp"),
    QStringLiteral("setup/Dpelanggan2.cpp"),
};

// Each use of the shared connection outside the pickers, "file:line: name".
QStringList sharedConnectionUses(const QList<testsupport::SourceFile> &files)
{
    static const QRegularExpression use(QStringLiteral(R"(\b(backOfficeDb|OpenBackOfficeDatabase)\b)"));
    QStringList out;
    for (const testsupport::SourceFile &f : files) {
        if (Pickers.contains(f.path))
            continue;
        auto m = use.globalMatch(f.text);
        while (m.hasNext()) {
            const auto hit = m.next();
            out << QStringLiteral("%1:%2: %3")
                       .arg(f.path)
                       .arg(f.text.left(hit.capturedStart()).count(QLatin1Char('\n')) + 1)
                       .arg(hit.captured(1));
        }
    }
    return out;
}

TEST(AccountingReads, OnlyThePickersUseTheSharedAccountingConnection)
{
    const QList<testsupport::SourceFile> files = testsupport::sourceFiles(SourceRoot);
    ASSERT_GT(files.size(), 100);
    EXPECT_EQ(sharedConnectionUses(files).join(QLatin1Char('\n')).toStdString(), std::string());
}

// A save handed the shared connection is found, in any folder.
TEST(AccountingReads, ASaveHandedTheSharedConnectionIsFound)
{
    const QList<testsupport::SourceFile> files = {
        {QStringLiteral("setup/isimember.cpp"),
         QStringLiteral("void f()\n{\n    addMember(core::hotelDb(), m, core::backOfficeDb());\n}\n")},
        {QStringLiteral("setup/Dpelanggan2.cpp"), QStringLiteral("auto rows = activeCustomers(core::backOfficeDb());\n")},
    };
    EXPECT_EQ(sharedConnectionUses(files), QStringList{QStringLiteral("setup/isimember.cpp:3: backOfficeDb")});
}

// Each file that opens the accounting file on a connection of its own
// without saying a file that is there and does not read as one as damaged
// (core::refuseUnreadableFile, or AccountingConnection::unreadable()):
// such a file would be told as missing.
QStringList opensWithoutSayingUnreadable(const QList<testsupport::SourceFile> &files)
{
    static const QRegularExpression opens(
        QStringLiteral(R"((std::optional<(cashier::|accounting::)?AccountingFile>|\bAccountingFile \w+\(|)"
                       R"(AccountingConnection>\(|\bAccountingConnection \w+\())"));
    static const QRegularExpression says(QStringLiteral(R"(\b(refuseUnreadableFile|unreadable)\()"));
    QStringList out;
    for (const testsupport::SourceFile &f : files)
        if (f.text.contains(opens) && !f.text.contains(says))
            out << f.path;
    return out;
}

TEST(AccountingReads, EveryPlaceThatOpensTheAccountingFileSaysAnUnreadableOneAsSuch)
{
    const QList<testsupport::SourceFile> files = testsupport::sourceFiles(SourceRoot);
    ASSERT_GT(files.size(), 100);
    EXPECT_EQ(opensWithoutSayingUnreadable(files).join(QLatin1Char('\n')).toStdString(), std::string());
    // A place planted without it is found.
    EXPECT_EQ(opensWithoutSayingUnreadable(
                  {{QStringLiteral("cashier/newposting.cpp"),
                    QStringLiteral("std::optional<AccountingFile> a;\na.emplace(path);\nif (!a->isOpen()) return;\n")},
                   {QStringLiteral("accounting/said.cpp"),
                    QStringLiteral("const AccountingFile file(path);\ncore::refuseUnreadableFile(file);\n")}}),
              QStringList{QStringLiteral("cashier/newposting.cpp")});
}

} // namespace
