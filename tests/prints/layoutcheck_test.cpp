// Every printed layout of the program, reached through the registrations
// beside their builders and laid out with the widest values of the hotel's
// data: no figure or word prints in part and no two inks print against each
// other. A layout added later is checked as soon as it is registered, and
// a builder left unregistered fails here by its name.
#include "platform/layoutregistry.h"
#include "platform/report.h"
#include "support/layoutcheck.h"
#include "support/pdftext.h"
#include "support/printers.h"

#include "app/sourcescan.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QSet>

namespace {

const platform::RegisteredLayout &registered(const char *builder)
{
    for (const platform::RegisteredLayout &entry : platform::registeredLayouts())
        if (qstrcmp(entry.builder, builder) == 0)
            return entry;
    throw std::runtime_error(std::string("no layout ") + builder);
}

QStringList faultsOf(const platform::RegisteredLayout &entry, bool negative)
{
    QStringList found, freeText;
    const platform::Report report = testsupport::widestReport(entry, negative, &found, &freeText);
    found << testsupport::printFaults(report, freeText);
    return found;
}

TEST(LayoutCheck, EveryBuilderIsRegistered)
{
    static const QRegularExpression builder(
        QStringLiteral(R"re(^(?:platform::)?ReportLayout\s+([A-Za-z_]\w*)\s*\(\s*\)\s*\n?\s*\{)re"),
        QRegularExpression::MultilineOption);
    QSet<QString> registeredNames;
    for (const platform::RegisteredLayout &entry : platform::registeredLayouts())
        registeredNames.insert(QString::fromLatin1(entry.builder));
    QStringList missing;
    int builders = 0;
    for (const testsupport::SourceFile &file : testsupport::sourceFiles(QStringLiteral(CORVANTIS_SOURCE_DIR "/src"))) {
        auto m = builder.globalMatch(file.text);
        while (m.hasNext()) {
            const QString name = m.next().captured(1);
            ++builders;
            if (!registeredNames.contains(name))
                missing << file.path + QLatin1Char(':') + name;
        }
    }
    EXPECT_EQ(missing, QStringList());
    EXPECT_GE(builders, 44);
    EXPECT_EQ(int(platform::registeredLayouts().size()), builders);
}

// The layouts not yet mended, with their faults as the check finds them
// today ("builder: fault" a line). The file only shrinks: a layout that
// passes leaves it, and a new fault anywhere fails the check.
const QString StillToMend = QStringLiteral(CORVANTIS_SOURCE_DIR "/tests/prints/data/stilltomend.txt");

TEST(LayoutCheck, EveryLayoutPrintsTheWidestValuesWholeAndApart)
{
    QStringList found;
    for (const platform::RegisteredLayout &entry : platform::registeredLayouts())
        for (const bool negative : {false, true})
            for (const QString &fault : faultsOf(entry, negative))
                found << QString::fromLatin1(entry.builder) + QStringLiteral(": ") + fault;
    found.removeDuplicates();
    found.sort();
    if (qEnvironmentVariableIsSet("CORVANTIS_WRITE_STILL_TO_MEND")) {
        QFile out(StillToMend);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write((found.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    QFile in(StillToMend);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QStringList known = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList fresh, mended;
    for (const QString &f : found)
        if (!known.contains(f))
            fresh << f;
    for (const QString &k : known)
        if (!found.contains(k))
            mended << k;
    EXPECT_TRUE(fresh.isEmpty()) << "faults:\n  " << fresh.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(mended.isEmpty()) << "mended, so out of " << StillToMend.toStdString() << ":\n  "
                                  << mended.join(QStringLiteral("\n  ")).toStdString();
}

// The check itself: a document number's box narrowed below its widest
// value, a name's box run into the check-in date beside it, and a caption
// the print fills without saying with what, each fail it by name.
TEST(LayoutCheck, APlantedFaultFailsIt)
{
    const platform::RegisteredLayout narrowed{
        "rekapExport",
        [] {
            platform::ReportLayout l = registered("rekapExport").make();
            l.control(QStringLiteral("Text3")).box.width = 1060;
            return l;
        },
        registered("rekapExport").fills};
    EXPECT_TRUE(faultsOf(narrowed, false).contains(QStringLiteral("Text3 cut on page 1")));

    const platform::RegisteredLayout runInto{
        "cetakTagihan",
        [] {
            platform::ReportLayout l = registered("cetakTagihan").make();
            l.control(QStringLiteral("Text3")).box.width = 1740;
            return l;
        },
        registered("cetakTagihan").fills};
    EXPECT_TRUE(faultsOf(runInto, false).contains(QStringLiteral("Text3 / Text4 touch on page 1")))
        << faultsOf(runInto, false).join(QStringLiteral(", ")).toStdString();

    const platform::RegisteredLayout unsaid{
        "ctktrankas",
        [] {
            platform::ReportLayout l = registered("ctktrankas").make();
            l.add(QStringLiteral("Section2"),
                  platform::reportLabel(QStringLiteral("Label99"), {0, 3300, 3000, 240}, QString()));
            return l;
        },
        registered("ctktrankas").fills};
    EXPECT_TRUE(faultsOf(unsaid, false).contains(
        QStringLiteral("Label99 is filled by the print, with what is not declared")));

    // Every planted layout passes as it is built.
    for (const char *builder : {"rekapExport", "cetakTagihan", "ctktrankas"})
        EXPECT_EQ(faultsOf(registered(builder), false), QStringList()) << builder;
}

// The prints as a reader sees them on paper: every value the widest the
// hotel gives, each its own word, whole.
class WidestPdf : public ::testing::Test {
protected:
    QStringList words(const char *builder, bool negative = false)
    {
        QStringList faults, freeText;
        const platform::Report report = testsupport::widestReport(registered(builder), negative, &faults, &freeText);
        const QString pdf = dir.filePath(QString::fromLatin1(builder) + QStringLiteral(".pdf"));
        EXPECT_TRUE(report.writePdf(pdf));
        return testsupport::pdfWords(pdf);
    }

    QTemporaryDir dir;
};

TEST_F(WidestPdf, TheDepositReceiptStatesTheWholeAmountInWords)
{
    const QStringList read = words("ctk_trimadeposit");
    if (read.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString spoken = testsupport::longestAmountInWords();
    EXPECT_TRUE(read.join(QLatin1Char(' ')).contains(spoken)) << read.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(spoken.endsWith(QStringLiteral("RUPIAH #")));
    EXPECT_TRUE(read.contains(QStringLiteral("999,999,999,999.00")));
    EXPECT_TRUE(read.contains(QStringLiteral("TG1226WW0010")));
    // The petty cash and cash receipts say their amounts the same way.
    EXPECT_TRUE(words("ctktrankas").join(QLatin1Char(' ')).contains(spoken));
}

TEST_F(WidestPdf, TodaysBillPrintsEveryDocumentNumberWhole)
{
    for (const char *builder : {"rekapExport", "RekapExport1"}) {
        const QStringList read = words(builder, true);
        if (read.isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        // Two rows, each with its bill and its folio number.
        EXPECT_EQ(read.count(QStringLiteral("TG1226WW0010")), 4) << builder << ": " << read.join(' ').toStdString();
        // The codes: each row's, and the group's own over them by post.
        EXPECT_EQ(read.count(QStringLiteral("DLXBW")), builder == std::string("rekapExport") ? 3 : 2) << builder;
        EXPECT_TRUE(read.contains(QStringLiteral("-999,999,999,999.00"))) << builder;
        EXPECT_TRUE(read.contains(QStringLiteral("-1,000,000,012,345.67"))) << builder;
        for (const char *heading : {"Kas", "Service", "Keterangan", "Dept"})
            EXPECT_TRUE(read.contains(QString::fromLatin1(heading))) << builder << ": " << heading;
    }
}

TEST_F(WidestPdf, TheCashierListPrintsNumbersAndDatesApartFromTheNames)
{
    const QStringList read = words("cetakTagihan");
    if (read.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // Each row's stay and folio number, and its check-in and check-out dates.
    EXPECT_EQ(read.count(QStringLiteral("TG1226WW0010")), 4) << read.join(' ').toStdString();
    EXPECT_EQ(read.count(QStringLiteral("28/12/2026")), 4) << read.join(' ').toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("999,999,999,999.00")));
    EXPECT_TRUE(read.contains(QStringLiteral("1,000,000,012,345.67")));
}

} // namespace
