#pragma once

// The history reports' own parts, shared by their files and by nothing else
// (callers include reports/historyreports.h):
//   historyreports.cpp      each report's layout and read, and its print;
//   historysources.cpp      a history read's rows shaped for a report, in
//                           the read's order or by groups through an index;
//   historygroups.cpp       the groups of a read grouped through an index,
//                           found a seek each;
//   historyworktables.cpp   the room bills per stay and the bills per travel
//                           agent, regrouped in a scratch file's work tables;
//   transactionsource.cpp   the transactions per revenue account;
//   historyscratch.h        the scratch file those work tables live in.

#include "reports/historyreports.h"

#include "platform/progress.h"
#include "platform/reportsource.h"
#include "platform/steppedreader.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace reports::detail {

class ScratchFile; // historyscratch.h

constexpr int LinesAStatement = LinesCopiedAStatement;

inline const QString NoPackage = QStringLiteral(" AND (paket <> 'PACK' OR paket IS NULL)");

// --- historysources.cpp

const QSet<QString> &dateColumns();
int compareAsSql(const QVariant &a, const QVariant &b, bool noCase);
int execWith(const QSqlDatabase &db, const QString &sql, const QVariantList &values);
std::shared_ptr<const platform::ReportSource> shapedParts(const QSqlDatabase &db, std::vector<platform::SteppedQuery> parts,
                                                          const QStringList &by, const QStringList &only,
                                                          std::shared_ptr<const ScratchFile> scratch,
                                                          std::function<bool()> grow,
                                                          int stepRows = platform::SteppedReader::DefaultStep);
void setHistoryRows(const QSqlDatabase &db, platform::Report &report, platform::SteppedQuery query,
                    const QStringList &by, const QStringList &printOrder);

// --- historygroups.cpp

std::vector<platform::SteppedQuery> groupedParts(const QSqlDatabase &db, const GroupedRead &read, int batch = 256);

// --- historyworktables.cpp

QStringList stayKey();
std::shared_ptr<const platform::ReportSource> stayLinesSource(const QSqlDatabase &db, const Period &period,
                                                             const std::optional<QString> &group,
                                                             const QStringList &only);
std::shared_ptr<const platform::ReportSource> agentLinesSource(const QSqlDatabase &db, const Period &period,
                                                              const QStringList &only);

// --- transactionsource.cpp

std::shared_ptr<const platform::ReportSource> transactionSource(const QSqlDatabase &db, const Period &period,
                                                                const platform::Progress &progress, int sortedUpTo);

} // namespace reports::detail
