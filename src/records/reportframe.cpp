#include "records/reportframe.h"

#include "platform/database.h"
#include "records/hotellogo.h"

#include <QHash>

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
        {
            platform::Transaction tx(db);
            core::ClearReportWorkTable(db);
            core::ReportWorkWriter writer(db);
            int n = 0;
            for (const core::ReportWorkRow &row : rows) {
                writer.append(row);
                if (progress.advanced)
                    progress.advanced(++n);
            }
            tx.commit();
        }
        report.setRows(platform::snapshotRows(db, core::reportWorkTableQuery()));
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
    for (platform::ReportRow &row : rows) {
        QStringList key;
        for (const QString &field : by)
            key << row.value(field).toString();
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

platform::Report groupedReport(const QSqlDatabase &db, const platform::ReportLayout &layout, const QString &sql,
                               const QVariantList &values, const QStringList &by, OnFailure policy)
{
    platform::Report report(layout);
    try {
        platform::Sql q(db, sql);
        for (const QVariant &v : values)
            q.bind(v);
        q.exec();
        report.setRows(groupRows(platform::snapshotRows(q.query()), by));
    } catch (const platform::DbError &) {
        if (policy == OnFailure::Stop)
            throw;
    }
    return report;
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
