#pragma once

#include "platform/queries.h"
#include "platform/rows.h"
#include "records/recorduse.h"

#include <QSqlDatabase>
#include <QString>

namespace setup {

// The most characters of a segment's code its entry window takes; every
// print that shows a segment is laid out to print a code this long whole.
constexpr int SegmentCodeLength = 10;

// A market segment as the entry window adds it.
struct Segment {
    QString kode; // at most 10 characters
    QString nama;
};

// The listed segments (tampil 'Y'), every column of segmen in table order,
// in code order. Throws DbError.
platform::Rows segmentList(const QSqlDatabase &db);

// Adds a listed segment with every figure 0: Incomplete for a code "-" or
// empty or a description "-" (an empty description is accepted), CodeInUse
// when a segment (listed or not) has the code. Throws DbError.
platform::AddOutcome addSegment(const QSqlDatabase &db, const Segment &segment);

// Deletes the first segment of the table with the code, listed or not;
// nothing when there is none. A segment an in-house stay or a reservation
// still to arrive names is kept: the answer says what uses it (Kind::None
// when nothing did). One transaction. Throws DbError.
records::RecordUse deleteSegment(const QSqlDatabase &db, const QString &kode);

bool noSegments(const QSqlDatabase &db);

} // namespace setup
