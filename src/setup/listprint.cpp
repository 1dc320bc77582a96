/*
 * Turns a list's rows into a report with the hotel's name, the filter line and the logo. Each
 * printList overload first has readHeading fetch and check the header values, then lets
 * headedReport build the report, and differs in where the rows come from: the work table, rows in
 * memory or a source. The overload with a progress bar wraps the work table one.
 */
#include "setup/listprint.h"

#include "platform/database.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImageReader>
#include <QProgressBar>

#include <algorithm>

namespace setup {

namespace {

struct Header {
    bool hotelFound = false;
    QString hotelName;
    QString logoFile;
    bool logoRowFound = false;
    QString tampil;
};

Header readHeader(const QSqlDatabase &db)
{
    Header h;
    {
        platform::Sql q(db, QStringLiteral("SELECT nama, logo FROM hotelid ORDER BY rowid LIMIT 1"));
        q.exec();
        if (q.next()) {
            h.hotelFound = true;
            h.hotelName = q.value(0).toString();
            h.logoFile = q.value(1).toString().trimmed();
        }
    }
    platform::Sql q(db, QStringLiteral("SELECT tampil FROM header WHERE keterangan = ? ORDER BY rowid LIMIT 1"));
    q.bind(QStringLiteral("logo")).exec();
    if (q.next()) {
        // Kept apart from tampil so that a missing row is not mistaken for an empty value, which
        // UnlessN would show the logo for.
        h.logoRowFound = true;
        h.tampil = q.value(0).toString();
    }
    return h;
}

bool logoShown(const Header &h, LogoRule rule)
{
    if (!h.logoRowFound)
        return false;
    // Compared exactly as stored: "N" is not "n", "Y" not "y".
    return rule == LogoRule::OnlyY ? h.tampil == QLatin1String("y") : h.tampil != QLatin1String("n");
}

// The page header's values, checked for a strict print of `rowCount` rows.
struct Heading {
    Header header;
    bool withLogo = false;
    QImage logo;
};

Heading readHeading(const QSqlDatabase &db, const ListPrint &print, std::size_t rowCount)
{
    Heading h{readHeader(db), false, {}};
    h.withLogo = logoShown(h.header, print.logo);
    // The image is decoded here just to learn whether the file loads; headedReport loads the
    // picture again by its name. An empty file name leaves the image null, which a strict print
    // refuses and another prints without.
    if (h.withLogo && !h.header.logoFile.isEmpty())
        h.logo = QImageReader(h.header.logoFile).read();
    if (print.strict) {
        if (rowCount == 0)
            throw ListPrintError("nothing to print");
        if (!h.header.hotelFound)
            throw ListPrintError("no hotel identity");
        if (!h.header.logoRowFound)
            throw ListPrintError("no 'logo' row in header");
        if (h.withLogo && h.logo.isNull())
            throw ListPrintError("the logo file does not load: " + h.header.logoFile.toStdString());
    }
    return h;
}

platform::Report headedReport(const ListPrint &print, const Heading &h,
                              const std::function<void(platform::Report &)> &setRows)
{
    platform::Report report(print.layout);
    setRows(report);
    report.setCaption(QStringLiteral("Label2"), h.header.hotelName);
    report.setCaption(QStringLiteral("Label11"), print.filterKind);
    report.setCaption(QStringLiteral("Label12"), print.filterValue);
    if (h.withLogo && !h.logo.isNull()) {
        report.loadPicture(QStringLiteral("Image1"), h.header.logoFile);
    } else {
        report.setVisible(QStringLiteral("Image1"), false);
    }
    return report;
}

} // namespace

platform::Report printList(const QSqlDatabase &db, const ListPrint &print, const std::function<void(int)> &progress)
{
    // Runs before the transaction, so a strict refusal comes before the work table is emptied.
    const Heading heading = readHeading(db, print, std::size_t(print.rows.size()));
    {
        platform::Transaction tx(db);
        core::ClearReportWorkTable(db);
        core::ReportWorkWriter writer(db);
        int n = 0;
        for (const core::ReportWorkRow &row : print.rows) {
            writer.append(row);
            if (progress)
                progress(++n);
        }
        tx.commit();
    }
    // The rows are read back from the work table after the commit, not taken from print.rows.
    return headedReport(print, heading, [&](platform::Report &r) { r.setRows(core::reportWorkRows(db)); });
}

platform::Report printList(const QSqlDatabase &db, const ListPrint &print, platform::ReportRows rows)
{
    // The size has to be taken before the lambda below moves the rows away.
    const Heading heading = readHeading(db, print, rows.size());
    return headedReport(print, heading, [&](platform::Report &r) { r.setRows(std::move(rows)); });
}

platform::Report printList(const QSqlDatabase &db, const ListPrint &print,
                           std::shared_ptr<const platform::ReportSource> source)
{
    // readHeading only asks whether the count is zero, so 1 stands for any number of rows. A null
    // source counts as none.
    const Heading heading = readHeading(db, print, source && !source->firstRowColumns().empty() ? 1 : 0);
    return headedReport(print, heading, [&](platform::Report &r) {
        if (source)
            r.setSource(std::move(source));
    });
}

platform::Report printList(const QSqlDatabase &db, const ListPrint &print, QProgressBar *bar)
{
    // An empty list still gets the range 0 to 1, because a QProgressBar with 0 to 0 shows a busy
    // animation.
    bar->setRange(0, std::max(1, int(print.rows.size())));
    bar->setValue(0);
    bar->show();
    // The destructor hides the bar on a normal return and also when the print throws.
    struct Hide {
        QProgressBar *bar;
        ~Hide() { bar->hide(); }
    } hide{bar};
    return printList(db, print, [bar](int n) { bar->setValue(n); });
}

void nameFilter(ListPrint &print, std::initializer_list<FilterOption> options)
{
    for (const FilterOption &f : options) {
        // The first checked option wins, so the order of the list decides if several are checked.
        if (f.option->isChecked()) {
            print.filterKind = QString::fromLatin1(f.kind);
            print.filterValue = f.value ? f.value->currentText() : QStringLiteral("Data");
            return;
        }
    }
}

} // namespace setup
