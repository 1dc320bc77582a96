#pragma once

#include "platform/texts.h"

#include <QString>

#include <optional>
#include <stdexcept>
#include <string>

// A save over a row that another workstation may have changed since the
// window read it. The window keeps the row as it loaded it; the save reads
// the stored row again inside its own transaction and writes only while the
// columns a person edits in that window are still those it loaded. Columns
// other processes keep up to date (counters, flags of the night audit, the
// allotment used) are never compared, so their changes never refuse a save.
//
// Each record type names its edited columns once, as a function returning
// a tuple of references (std::tie), so a comparison is typed and a column
// added to the record is added in one place:
//
//     auto editedColumns(const RoomType &t) { return std::tie(t.tipe, t.harga, t.fasilitas, t.gambar, t.group); }
//     platform::requireAsLoaded(findRoomType(db, kode), loaded, editedColumns, "room type");
namespace platform {

// Said when a save was refused because another workstation changed the row:
// nothing was written and the window keeps what the clerk typed.
inline const QString ChangedElsewhereText =
    QStringLiteral(" Data sudah diubah dari komputer lain, silakan buka kembali ... ");
inline const QString &ChangedElsewhereTitle = texts::Pesan;

// Thrown by a save that found the stored row changed or gone. Thrown inside
// the save's Transaction, so everything it wrote so far rolls back; the
// windows' failure report (reportFailure) says ChangedElsewhereText.
class ChangedElsewhere : public std::runtime_error {
public:
    explicit ChangedElsewhere(const std::string &what) : std::runtime_error(what + " was changed on another workstation") {}
};

// The words for a record another workstation removed meanwhile, e.g.
// " Tipe DLX sudah tidak ada, data tidak disimpan ... "; `record` names it
// by its kind and key ("Tipe DLX", "Member M0004").
inline QString recordGoneText(const QString &record)
{
    return QLatin1Char(' ') + record + QStringLiteral(" sudah tidak ada, data tidak disimpan ... ");
}

// Thrown by a save that found the row it rewrites deleted on another
// workstation. Thrown inside the save's Transaction, so nothing is written;
// the windows' failure report (reportFailure) says recordGoneText(record()).
class RecordGone : public std::runtime_error {
public:
    explicit RecordGone(const QString &record)
        : std::runtime_error(record.toStdString() + " is no longer on file"), m_record(record)
    {
    }
    const QString &record() const { return m_record; }

private:
    QString m_record;
};

// Whether the edited columns of the stored row are still those of the row
// the window loaded.
template <class Row, class Edited>
bool sameEdited(const Row &stored, const Row &loaded, Edited edited)
{
    return edited(stored) == edited(loaded);
}

// The check a save makes inside its transaction, before it writes: throws
// ChangedElsewhere (naming `what` in the log) when the stored row is gone
// or its edited columns differ from those loaded. A save that tells the
// clerk which record is gone checks for it first and throws RecordGone.
template <class Row, class Edited>
void requireAsLoaded(const std::optional<Row> &stored, const Row &loaded, Edited edited, const char *what)
{
    if (!stored || !sameEdited(*stored, loaded, edited))
        throw ChangedElsewhere(what);
}

} // namespace platform
