#include "records/reportframe.h"

#include "platform/database.h"
#include "records/hotellogo.h"

#include <QHash>

#include <algorithm>

#include <vector>

namespace records {

namespace {

// Tells the progress that the fill ended, however it ends.
struct ProgressFinished {
    const platform::Progress &progress;
    ~ProgressFinished()
    {
        if (progress.finished)
            progress.finished();
    }
};

QString hotelName(const QSqlDatabase &db)
{
    platform::Sql q(db, QStringLiteral("SELECT nama FROM hotelid ORDER BY rowid LIMIT 1"));
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

platform::Report flatReport(const QSqlDatabase &db, const platform::ReportLayout &layout,
                            const QList<core::ReportWorkRow> &rows, OnFailure policy,
                            const platform::Progress &progress)
{
    platform::Report report(layout);
    try {
        ProgressFinished finished{progress};
        if (progress.started)
            progress.started(static_cast<int>(rows.size()));
        // The work table is kept for whoever reads it after the print; the
        // report takes its rows straight from the list, as the table's
        // query would read them back. Only the connection's temporary table
        // is written, so the hotel file stays free for other workstations.
        platform::ReportRows printed;
        printed.reserve(std::size_t(rows.size()));
        {
            platform::Transaction tx(db, platform::Transaction::Lock::Deferred);
            core::ClearReportWorkTable(db);
            core::ReportWorkWriter writer(db);
            int n = 0;
            // The bar moves in about a hundred steps: each step repaints it.
            const int step = std::max(1, int(rows.size()) / 100);
            for (const core::ReportWorkRow &row : rows) {
                printed.push_back(core::reportWorkRow(writer.append(row), row));
                if (progress.advanced && (++n % step == 0 || n == rows.size()))
                    progress.advanced(n);
            }
            tx.commit();
        }
        report.setRows(std::move(printed));
    } catch (const platform::DbError &) {
        if (policy == OnFailure::Stop)
            throw;
    }
    return report;
}

platform::ReportRows groupRows(platform::ReportRows rows, const QStringList &by)
{
    if (by.isEmpty())
        return rows;
    QHash<QStringList, int> groupOf;
    std::vector<std::vector<platform::ReportRow>> groups;
    // Rows of one read share their names: the key's columns are found once
    // for them, and again only for a row of other names.
    platform::ReportRow::Columns resolvedFor;
    bool resolved = false;
    std::vector<int> at(std::size_t(by.size()), -1);
    for (platform::ReportRow &row : rows) {
        if (!resolved || resolvedFor != row.columnNames()) {
            resolved = true;
            resolvedFor = row.columnNames();
            for (int f = 0; f < by.size(); ++f)
                at[std::size_t(f)] = row.indexOf(by.at(f));
        }
        QStringList key;
        for (int f : at)
            key << (f >= 0 ? row.at(f).toString() : QString());
        auto it = groupOf.find(key);
        if (it == groupOf.end()) {
            it = groupOf.insert(key, static_cast<int>(groups.size()));
            groups.emplace_back();
        }
        groups[static_cast<size_t>(*it)].push_back(std::move(row));
    }
    platform::ReportRows ordered;
    ordered.reserve(rows.size());
    for (auto &group : groups)
        for (auto &row : group)
            ordered.push_back(std::move(row));
    return ordered;
}

void stampReport(const QSqlDatabase &db, platform::Report &report, OnFailure policy, const QString &imageControl)
{
    try {
        report.setCaption(QStringLiteral("Label2"), hotelName(db));
        const QString logo = hotelLogoFile(db);
        const bool loaded = loadHotelLogo(db, report, imageControl);
        if (!loaded)
            report.setVisible(imageControl, false); // an empty box prints nothing
        if (!logo.isEmpty() && !loaded && policy == OnFailure::Stop)
            throw ReportFrameError("the logo file does not load: " + logo.toStdString());
    } catch (const platform::DbError &) {
        if (policy == OnFailure::Stop)
            throw;
    }
}

} // namespace records
