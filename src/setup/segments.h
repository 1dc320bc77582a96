#pragma once

#include "platform/rows.h"

#include <QSqlDatabase>
#include <QString>

namespace setup {

// A market segment as the entry window adds it.
struct Segment {
    QString kode; // at most 10 characters
    QString nama;
};

// The listed segments (tampil 'Y'), every column of segmen in table order,
// in code order. Throws DbError.
platform::Rows segmentList(const QSqlDatabase &db);

enum class SegmentAddOutcome {
    Added,
    Incomplete, // code "-" or empty, or description "-"; nothing written
    CodeInUse,  // a segment (listed or not) has the code; nothing written
};

// Adds a listed segment with every figure 0. An empty description is
// accepted. Throws DbError.
SegmentAddOutcome addSegment(const QSqlDatabase &db, const Segment &segment);

// Deletes the first segment of the table with the code, listed or not;
// nothing when there is none. Throws DbError.
void deleteSegment(const QSqlDatabase &db, const QString &kode);

bool noSegments(const QSqlDatabase &db);

} // namespace setup
