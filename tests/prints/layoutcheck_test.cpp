// Every printed layout of the program, reached through the registrations
// beside their builders and laid out with the widest values of the hotel's
// data: no figure or word prints in part and no two inks print against each
// other. A layout added later is checked as soon as it is registered, and
// a builder left unregistered fails here by its name.
#include "cashier/guestcard.h"
#include "platform/layoutregistry.h"
#include "setup/billprint.h"
#include "platform/report.h"
#include "records/invoiceprint.h"
#include "records/textlengths.h"
#include "support/layoutcheck.h"
#include "support/pdftext.h"
#include "support/printers.h"

#include "app/sourcescan.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QSet>

#include <tuple>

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
    QStringList found;
    const platform::Report report = testsupport::widestReport(entry, negative, &found);
    found << testsupport::printFaults(report, testsupport::noteControls(entry, report.layout()));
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
            l.control(QStringLiteral("Text3")).box.width = 600;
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

    // A room's column narrowed below a room of full length even when set
    // smaller, the cashier's name the print shows at run time (hidden in
    // the layout) narrowed the same way, a phone's or an identity
    // number's box narrowed below its three numbers or sixteen digits, and
    // a posting code's, an account's, a room type's, a partner's and an
    // identity kind's column, and the hotel's address, each narrowed below
    // its full length set smaller.
    for (const auto &[builder, control, width] :
         {std::tuple{"cetakTagihan", "Text1", 400}, std::tuple{"LaporanKas", "Label28", 1200},
          std::tuple{"CtkMember", "Text5", 700}, std::tuple{"ReservationForm", "Label21", 700},
          std::tuple{"ReservationForm", "Label13", 800}, std::tuple{"LapTamuHis", "Text6", 600},
          std::tuple{"CetakPos", "Text1", 900}, std::tuple{"CetakPos", "Text4", 2500},
          std::tuple{"ctkPeta", "Text2", 900}, std::tuple{"CetakStatComp", "Text1", 700},
          std::tuple{"ReservationForm", "Label68", 700}, std::tuple{"ReservationForm", "Label2", 1500},
          // Free text narrowed below its length even set smaller on two
          // lines: a guest's name, a line's remark, an address, a member's
          // name. Free text has a length of its own like any other field,
          // and prints whole.
          std::tuple{"cetakTagihan", "Text3", 500}, std::tuple{"DataReport1", "tKeterangan", 700},
          std::tuple{"ReservationForm", "Label11", 1200}, std::tuple{"CtkMember", "Text2", 700},
          std::tuple{"ctktrankas", "Label7", 900}, std::tuple{"LapTransPerPos", "Text6", 750},
          std::tuple{"ReservationForm", "Label22", 1500}, std::tuple{"ReservationForm", "Label29", 1500}}) {
        const platform::RegisteredLayout &entry = registered(builder);
        static QString narrowedControl;
        static int narrowedWidth;
        static platform::ReportLayout (*make)();
        narrowedControl = QString::fromLatin1(control);
        narrowedWidth = width;
        make = entry.make;
        const platform::RegisteredLayout narrower{builder, [] {
                                                      platform::ReportLayout l = make();
                                                      l.control(narrowedControl).box.width = narrowedWidth;
                                                      return l;
                                                  },
                                                  entry.fills};
        EXPECT_TRUE(faultsOf(narrower, false).contains(QStringLiteral("%1 cut on page 1").arg(narrowedControl)))
            << builder << " " << control << ": " << faultsOf(narrower, false).join(QStringLiteral(", ")).toStdString();
    }


    // Every planted layout passes as it is built.
    for (const char *builder : {"rekapExport", "cetakTagihan", "ctktrankas", "LaporanKas", "CtkMember",
                                "ReservationForm", "LapTamuHis", "CetakPos", "ctkPeta", "CetakStatComp",
                                "DataReport1", "LapTransPerPos"})
        EXPECT_EQ(faultsOf(registered(builder), false), QStringList()) << builder;
}

// Free text is filled as long as its entry box takes it, of ink to its end.
TEST(LayoutCheck, FreeTextIsFilledAtTheLengthItsBoxTakes)
{
    for (const auto &[holds, length] :
         {std::pair{platform::Holds::PersonName, records::PersonNameLength},
          std::pair{platform::Holds::CompanyName, records::CompanyNameLength},
          std::pair{platform::Holds::Address, records::AddressLength},
          std::pair{platform::Holds::City, records::CityLength},
          std::pair{platform::Holds::CountryCode, records::CountryCodeLength},
          std::pair{platform::Holds::Description, records::DescriptionLength},
          std::pair{platform::Holds::Remark, records::RemarkLength},
          std::pair{platform::Holds::Note, records::NoteLength},
          std::pair{platform::Holds::LineRemark, records::AutoRemarkLength}}) {
        const QString value = testsupport::widestValue(holds);
        EXPECT_EQ(value.size(), length) << value.toStdString();
        EXPECT_FALSE(value.endsWith(QLatin1Char(' '))) << value.toStdString();
    }
    // A country's name as long as the nationality list gives, after its code.
    const QString nationality = testsupport::widestValue(platform::Holds::Nationality);
    EXPECT_EQ(nationality.size(), records::CountryCodeLength + 3 + records::NationalityLength);
    // An e-mail address is one word: it cannot wrap to fit.
    const QString email = testsupport::widestValue(platform::Holds::Email);
    EXPECT_EQ(email.size(), records::EmailLength);
    EXPECT_FALSE(email.contains(QLatin1Char(' '))) << email.toStdString();
    EXPECT_EQ(email.count(QLatin1Char('@')), 1);
}

// The prints as a reader sees them on paper: every value the widest the
// hotel gives, each its own word, whole.
class WidestPdf : public ::testing::Test {
protected:
    QStringList words(const char *builder, bool negative = false)
    {
        QStringList faults;
        const platform::Report report = testsupport::widestReport(registered(builder), negative, &faults);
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
        // The codes of full length: each row's, and the group's own over
        // them by post.
        EXPECT_EQ(read.count(testsupport::widestValue(platform::Holds::PostingCode)),
                  builder == std::string("rekapExport") ? 3 : 2)
            << builder << ": " << read.join(' ').toStdString();
        EXPECT_TRUE(read.contains(QStringLiteral("-999,999,999,999.00"))) << builder;
        EXPECT_TRUE(read.contains(QStringLiteral("-1,000,000,012,345.67"))) << builder;
        for (const char *heading : {"Kas", "Service", "Keterangan", "Dept"})
            EXPECT_TRUE(read.contains(QString::fromLatin1(heading))) << builder << ": " << heading;
    }
}

// The values a hotel gives at their longest: a room of ten characters, a
// clerk's name of twenty, the hotel's name of forty-two. On each print that
// carries them, each prints whole (set smaller where it must), and a reader
// finds each as its own word, as often as the print places it.
TEST_F(WidestPdf, RoomsClerksAndTheHotelPrintWhole)
{
    const QString room = testsupport::widestValue(platform::Holds::Room);
    const QString clerk = testsupport::widestValue(platform::Holds::UserName);
    const QString hotel = testsupport::widestValue(platform::Holds::HotelName);
    ASSERT_EQ(room.size(), 10);
    ASSERT_EQ(clerk.size(), 20);
    ASSERT_GE(hotel.size(), 42);
    for (const char *builder : {"cetakTagihan", "RekapEOD", "rekapExport", "RekapExport1", "ctk_trimadeposit",
                                "ctktrankas", "CtkMember", "ctkPeta", "LaporanKas"}) {
        QStringList faults;
        const platform::Report report = testsupport::widestReport(registered(builder), false, &faults);
        const QString pdf = dir.filePath(QString::fromLatin1(builder) + QStringLiteral(".pdf"));
        ASSERT_TRUE(report.writePdf(pdf));
        const QStringList read = testsupport::pdfWords(pdf);
        if (read.isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        int rooms = 0, clerks = 0, hotels = 0;
        for (const platform::PlacedItem &item : report.paginate().items) {
            rooms += item.fullText == room;
            clerks += item.fullText == clerk;
            hotels += item.fullText == hotel;
            if (item.fullText == room || item.fullText == clerk || item.fullText == hotel) {
                EXPECT_EQ(item.text, item.fullText) << builder << ": " << item.control.toStdString();
            }
        }
        EXPECT_GT(rooms + clerks + hotels, 0) << builder;
        EXPECT_EQ(read.count(room), rooms) << builder << ": " << read.join(' ').toStdString();
        EXPECT_EQ(read.count(clerk), clerks) << builder << ": " << read.join(' ').toStdString();
        // The name as a whole run of words: the address, of words of the
        // same letter, holds it only in part.
        const QRegularExpression wholeName(QStringLiteral("(^| )") + QRegularExpression::escape(hotel) +
                                           QStringLiteral("( |$)"));
        EXPECT_EQ(read.join(QLatin1Char(' ')).count(wholeName), hotels) << builder << ": " << read.join(' ').toStdString();
    }
}

// The recaps the night auditor signs: a remark as long as the recap's own
// remark column held at full size, the night audit's own line for a room of
// ten characters and a long charge name, and the longest it writes (a
// package component's daily line), print whole (set smaller, or wrapped
// onto a second line) beside the amounts at the money ceiling.
TEST_F(WidestPdf, TheRecapsPrintTheirRemarksWhole)
{
    const QString villa = QStringLiteral("Auto - VILLA-1001 ROOM SUITE VILLA WITH PRIVATE POOL");
    const QString longest = QStringLiteral("Auto - WISMA-1001 WISMA-1001 DELUXE TWIN OCEAN VIEW WEEKEND");
    ASSERT_EQ(longest.size(), 7 + 10 + 1 + records::RemarkLength);
    for (const QString &remark : {QStringLiteral("102 Ditagihkan ke kamar 101"), villa, longest,
                                  QStringLiteral("Auto - 102 ROOM STANDARD"),
                                  QStringLiteral("VILLA-1001 ADVANCE DEPOSIT")}) {
        for (const char *builder : {"rekapExport", "RekapExport1"}) {
            SCOPED_TRACE(std::string(builder) + ": " + remark.toStdString());
            QStringList faults;
            platform::Report report = testsupport::widestReport(registered(builder), true, &faults);
            platform::ReportRows rows = report.rows();
            for (platform::ReportRow &row : rows)
                row.set(QStringLiteral("t4"), remark);
            report.setRows(rows);
            EXPECT_EQ(testsupport::printFaults(report, testsupport::noteControls(registered(builder), report.layout())), QStringList());
            int remarks = 0;
            for (const platform::PlacedItem &item : report.paginate().items)
                if (item.fullText == remark) {
                    ++remarks;
                    EXPECT_EQ(item.text, remark);
                }
            EXPECT_EQ(remarks, 2);
            const QString pdf = dir.filePath(QString::fromLatin1(builder) + QStringLiteral(".pdf"));
            ASSERT_TRUE(report.writePdf(pdf));
            const QString read = testsupport::pdfLines(pdf).join(QLatin1Char('\n'));
            if (read.isEmpty())
                GTEST_SKIP() << "pdftotext is not installed";
            // Whole on its line, or wrapped: a first part on one line and
            // the rest on the next, both whole (a reader may find another
            // column's value before it there).
            qsizetype found = read.count(remark);
            const QStringList words = remark.split(QLatin1Char(' '));
            for (qsizetype k = 1; k < words.size() && found == 0; ++k) {
                const QString first = QStringList(words.mid(0, k)).join(QLatin1Char(' '));
                const QString rest = QStringList(words.mid(k)).join(QLatin1Char(' '));
                const QRegularExpression wrapped(QRegularExpression::escape(first) + QStringLiteral("\\b.*\\n(.* )?") +
                                                 QRegularExpression::escape(rest) + QStringLiteral("\\b"));
                found = read.count(wrapped);
            }
            EXPECT_EQ(found, 2) << read.toStdString();
            EXPECT_EQ(remark == villa || remark == longest, found > 0 && !read.contains(remark))
                << "wraps only when it must";
            EXPECT_TRUE(read.contains(QStringLiteral("-999,999,999,999.00")));
        }
    }
}

// The guest bill, on either card and on the detailed invoice, at every
// setting its settings window accepts: every font size from the least to
// the largest, and the margins at none and at the most the paper leaves,
// top or bottom, its columns where a new database puts them: a bill number
// of full length and a code of ten of the widest letters print whole (set
// smaller where they must), and nothing touches.
TEST_F(WidestPdf, TheGuestBillPrintsWholeAtEverySettingTheWindowAccepts)
{
    struct Setting {
        int size, top, bottom;
    };
    std::vector<Setting> settings;
    for (int size = setup::LeastBillFontSize; size <= setup::LargestBillFontSize; ++size)
        settings.push_back({size, 1440, 3000});
    for (const int size : {setup::LeastBillFontSize, setup::LargestBillFontSize})
        for (const auto &[top, bottom] : {std::pair{0, 0}, std::pair{setup::MostBillMargins, 0},
                                          std::pair{0, setup::MostBillMargins}})
            settings.push_back({size, top, bottom});
    // The lines' own: apart from the bill's number in the invoice's header.
    const QString number = QStringLiteral("BL1226WW0010");
    const QString code = QString(10, QLatin1Char('W'));
    for (const char *builder : {"DataReport1", "DataReport11", "CetakTagFull"}) {
        for (const Setting &setting : settings) {
            SCOPED_TRACE(std::string(builder) + " at " + std::to_string(setting.size) + " pt, margins " +
                         std::to_string(setting.top) + " / " + std::to_string(setting.bottom));
            QStringList faults;
            platform::Report report = testsupport::widestReport(registered(builder), false, &faults);
            platform::ReportRows rows = report.rows();
            for (platform::ReportRow &row : rows) {
                row.set(QStringLiteral("nobill"), number);
                row.set(QStringLiteral("dept"), code);
            }
            report.setRows(std::move(rows));
            setup::BillPrintSettings print;
            print.columns = setup::DefaultBillColumnStops;
            print.fontSize = setting.size;
            print.topMargin = setting.top;
            print.bottomMargin = setting.bottom;
            cashier::ApplyCardMargins(report, print);
            cashier::ApplyCardColumns(report, print);
            EXPECT_EQ(testsupport::printFaults(report, testsupport::noteControls(registered(builder), report.layout())), QStringList());
            const QString pdf = dir.filePath(QString::fromLatin1(builder) + QStringLiteral(".pdf"));
            ASSERT_TRUE(report.writePdf(pdf));
            const QStringList read = testsupport::pdfWords(pdf);
            if (read.isEmpty())
                GTEST_SKIP() << "pdftotext is not installed";
            EXPECT_EQ(read.count(number), 2) << read.join(' ').toStdString();
            EXPECT_EQ(read.count(code), 2) << read.join(' ').toStdString();
        }
    }
}

// The pages that take the clerk's left margin setting (the folio header
// page and the two invoices; the header page its top margin too), filled
// with the widest values, at a margin below none, at none and at one past
// the paper: the margin is held so that nothing prints off the paper, and
// nothing is cut or touches.
TEST_F(WidestPdf, TheBillPagesStayOnThePaperAtEveryMarginSetting)
{
    for (const char *builder : {"CetakDetailTagihan1", "CetakTagFull", "CetakTagFullSimple"}) {
        for (const int setting : {-3000, 0, 20000}) {
            SCOPED_TRACE(std::string(builder) + " at a margin of " + std::to_string(setting));
            QStringList faults;
            platform::Report report = testsupport::widestReport(registered(builder), false, &faults);
            report.setLeftMargin(records::leftMarginOnPaper(report, setting));
            const bool header = qstrcmp(builder, "CetakDetailTagihan1") == 0;
            if (header)
                report.setTopMargin(records::topMarginOnPaper(report, setting));
            EXPECT_EQ(testsupport::printFaults(report, testsupport::noteControls(registered(builder), report.layout())), QStringList());
            const platform::ReportPages pages = report.paginate();
            for (const platform::PlacedItem &item : pages.items) {
                const platform::TwipBox ink = platform::inkBox(item);
                EXPECT_GE(ink.left, 0) << item.control.toStdString();
                EXPECT_LE(ink.left + ink.width, pages.paper.width()) << item.control.toStdString();
                EXPECT_GE(ink.top, 0) << item.control.toStdString();
                EXPECT_LE(ink.top + ink.height, pages.paper.height()) << item.control.toStdString();
            }
            if (header) {
                EXPECT_EQ(pages.pageCount, 1);
            }
        }
    }
}

// A phone is text made of digits: set smaller to print whole, one number
// or three in one box, never a mark, and a blank apart from the birth date
// beside it.
TEST_F(WidestPdf, TheMemberListPrintsPhonesAsText)
{
    const QStringList phones = {QStringLiteral("+44 20 7946 0000"), QStringLiteral("022-4201234 / 022-4201235"),
                                QStringLiteral("022-4201234 / 022-4201235 / 0812-2000-1111")};
    QStringList faults;
    platform::Report report = testsupport::widestReport(registered("CtkMember"), false, &faults);
    platform::ReportRows rows = report.rows();
    ASSERT_FALSE(rows.empty());
    while (rows.size() < std::size_t(phones.size()))
        rows.push_back(rows.front());
    // An address of forty-four letters, which printed whole before the
    // phone's column took from it.
    const QString address = QStringLiteral("JL. JENDERAL GATOT SUBROTO KAV 52 BANDUNG 40");
    ASSERT_EQ(address.size(), 44);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].set(QStringLiteral("t5"), phones.at(int(i)));
        rows[i].set(QStringLiteral("t3"), address);
    }
    report.setRows(rows);
    const platform::ReportPages pages = report.paginate();
    ASSERT_EQ(pages.itemsOf(QStringLiteral("Text5")).size(), std::size_t(phones.size()));
    EXPECT_EQ(testsupport::printFaults(report, testsupport::noteControls(registered("CtkMember"), report.layout())), QStringList());
    // Each whole, and a value set smaller on its row's baseline.
    auto baseline = [](const platform::PlacedItem &item) {
        QFont font(item.font.family); // as the print measures it: 20 twips a point
        font.setPixelSize(int(item.font.size * 20 + 0.5));
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(QFont::ForceOutline);
        return item.box.top + QFontMetricsF(font).ascent();
    };
    for (const char *control : {"Text5", "Text3"}) {
        const std::vector<platform::PlacedItem> items = pages.itemsOf(QString::fromLatin1(control));
        const std::vector<platform::PlacedItem> numbers = pages.itemsOf(QStringLiteral("Text1"));
        ASSERT_EQ(items.size(), numbers.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].text, items[i].fullText) << control;
            if (!items[i].wraps && items[i].font.size < numbers[i].font.size) {
                EXPECT_NEAR(baseline(items[i]), baseline(numbers[i]), 1.0) << control;
            }
        }
    }
    const QString pdf = dir.filePath(QStringLiteral("members.pdf"));
    ASSERT_TRUE(report.writePdf(pdf));
    const QStringList read = testsupport::pdfWords(pdf);
    if (read.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString joined = read.join(QLatin1Char(' '));
    for (const QString &phone : phones)
        EXPECT_TRUE(joined.contains(phone)) << joined.toStdString();
    EXPECT_EQ(joined.count(address), phones.size()) << joined.toStdString();
    EXPECT_FALSE(read.contains(QStringLiteral("###")));
    EXPECT_EQ(read.count(testsupport::widestValue(platform::Holds::Date)), phones.size()) << joined.toStdString();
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

// The night audit's line for a daily charge of one line's remark reads
// whole on the guest card, the check-out card and the detailed invoice:
// "Auto - ", a room of ten characters and a daily charge's remark as the
// posting windows propose it, which a package component's line starts with
// the room in turn. At the settings a new database has, and at the largest
// font the settings take.
TEST_F(WidestPdf, TheGuestBillPrintsTheNightAuditsLineWhole)
{
    const QString room = testsupport::widestValue(platform::Holds::Room);
    ASSERT_EQ(room.size(), 10);
    const QString daily = room + QStringLiteral(" DELUXE TWIN OCEAN VIEW WEEKEND");
    ASSERT_EQ(daily.size(), records::RemarkLength);
    const QString remark = QStringLiteral("Auto - ") + room + QStringLiteral(" ") + daily;
    for (const char *builder : {"DataReport1", "DataReport11", "CetakTagFull"}) {
        for (const int size : {8, setup::LargestBillFontSize}) {
            SCOPED_TRACE(std::string(builder) + " at " + std::to_string(size) + " pt");
            QStringList faults;
            platform::Report report = testsupport::widestReport(registered(builder), false, &faults);
            platform::ReportRows rows = report.rows();
            for (platform::ReportRow &row : rows)
                row.set(QStringLiteral("keterangan"), remark);
            report.setRows(std::move(rows));
            setup::BillPrintSettings print;
            print.fontSize = size;
            cashier::ApplyCardMargins(report, print);
            cashier::ApplyCardColumns(report, print);
            EXPECT_EQ(testsupport::printFaults(report, testsupport::noteControls(registered(builder), report.layout())), QStringList());
            const std::vector<platform::PlacedItem> placed = report.paginate().itemsOf(QStringLiteral("tKeterangan"));
            ASSERT_EQ(placed.size(), 2u);
            for (const platform::PlacedItem &item : placed)
                EXPECT_EQ(item.text, remark);
            const QString pdf = dir.filePath(QString::fromLatin1(builder) + QStringLiteral(".pdf"));
            ASSERT_TRUE(report.writePdf(pdf));
            for (const platform::PlacedItem &item : placed) {
                const platform::TwipBox ink = platform::inkBox(item);
                const QString read =
                    testsupport::pdfTextIn(pdf, item.page, ink.left, ink.top, ink.width, ink.height);
                if (read.isNull())
                    GTEST_SKIP() << "pdftotext is not installed";
                EXPECT_EQ(read, remark) << (item.wraps ? "on two lines" : "on one line");
            }
        }
    }
}

// A guest's name of forty characters reads whole wherever a print names
// the guest: the registration form's name and signature lines, the Cashier
// list, the Member List, the Booking List print, and who a petty-cash
// voucher names (and the one who signs for cash paid out).
TEST_F(WidestPdf, AFortyCharacterNamePrintsWhole)
{
    const QString name = QStringLiteral("MUHAMMAD WIBOWO SANTOSO HADIKUSUMO PUTRA");
    ASSERT_EQ(name.size(), records::PersonNameLength);
    const struct {
        const char *builder;
        std::vector<const char *> controls;
        int times; // how often the print names the guest
    } prints[] = {
        {"ReservationForm", {"Label4", "Label89"}, 2},
        {"cetakTagihan", {"Text3"}, 2},
        {"CtkMember", {"Text2"}, 2},
        {"CetakReservasi", {"Text2"}, 2},
        {"ctktrankas", {"Label7", "Label11"}, 2},
    };
    for (const auto &p : prints) {
        SCOPED_TRACE(p.builder);
        QStringList faults;
        platform::Report report = testsupport::widestReport(registered(p.builder), false, &faults);
        platform::ReportRows rows = report.rows();
        for (const char *control : p.controls) {
            const platform::ReportControl *c = report.layout().findControl(QString::fromLatin1(control));
            ASSERT_NE(c, nullptr) << control;
            if (c->kind == platform::ReportControlKind::Label) {
                report.setCaption(c->name, name);
            } else {
                for (platform::ReportRow &row : rows)
                    row.set(c->field, name);
            }
        }
        report.setRows(std::move(rows));
        EXPECT_EQ(testsupport::printFaults(report, testsupport::noteControls(registered(p.builder), report.layout())), QStringList());
        const QString pdf = dir.filePath(QString::fromLatin1(p.builder) + QStringLiteral(".pdf"));
        ASSERT_TRUE(report.writePdf(pdf));
        int placed = 0;
        for (const platform::PlacedItem &item : report.paginate().items)
            if (item.fullText == name) {
                ++placed;
                EXPECT_EQ(item.text, name) << item.control.toStdString();
                // What a reader finds in the box on paper: the whole name.
                const platform::TwipBox ink = platform::inkBox(item);
                const QString read =
                    testsupport::pdfTextIn(pdf, item.page, ink.left, ink.top, ink.width, ink.height);
                if (read.isNull())
                    GTEST_SKIP() << "pdftotext is not installed";
                EXPECT_EQ(read, name) << item.control.toStdString();
            }
        EXPECT_EQ(placed, p.times);
    }
}

} // namespace
