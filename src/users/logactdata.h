#pragma once

#include "platform/report.h"
#include "platform/rows.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace users {

// The permanent activity log of a range of days, both ends included, in the
// order the rows reached it: id, tanggal, jam, user, modul, submodul,
// keterangan. An until before from gives no rows. Throws DbError.
platform::Rows activityLogRows(const QSqlDatabase &db, const QDate &from, const QDate &until);

// The same rows of one sub-module only.
platform::Rows activityLogRows(const QSqlDatabase &db, const QDate &from, const QDate &until,
                               const QString &submodul);

// The sub-modules found in the range, each once, sorted. Throws DbError.
QStringList activitySubmodules(const QSqlDatabase &db, const QDate &from, const QDate &until);

// The activity report: one line per listed row, the six texts as the list
// shows them. Fills the report work table (numbering the lines 1, 2, 3 ...)
// and returns the report on it, headed with the hotel's name, the range
// texts and, when the header row 'logo' is switched on and the hotel's logo
// file reads, the logo; otherwise it prints without one. Throws DbError or
// platform::ReportError; the work table then holds what was written.
platform::Report activityReport(const QSqlDatabase &db, const QList<QStringList> &lines, const QString &fromText,
                                const QString &untilText);

} // namespace users
