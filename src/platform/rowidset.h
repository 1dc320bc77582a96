#pragma once

// The row ids a long reading has given, held in a few bits each, so that a
// reading of a year of lines that remembers every row it gave (to pass over
// one another desk re-keyed past the place reached) holds the ids in about
// a megabyte rather than in a node each.
//
//   platform::RowIdSet seen;
//   if (!seen.insert(id)) ...            // given before
//
// The ids are kept per block of 65,536 consecutive values: a block with
// few ids holds them as a sorted list of their low 16 bits (two bytes an
// id), a block with many as a bitmap of the block (eight kilobytes, a bit a
// value), whichever is smaller. Ids of one table come near each other, so
// a reading's blocks are few and mostly bitmaps. Any 64-bit id is taken,
// negative ones included.

#include <QtGlobal>

#include <map>
#include <vector>

namespace platform {

class RowIdSet {
public:
    // Adds the id; false when the set held it already.
    bool insert(qint64 id);

private:
    struct Block {
        std::vector<quint16> low; // sorted, while the block holds few ids
        std::vector<quint64> bits; // the whole block's bitmap, once it holds many
    };

    std::map<qint64, Block> m_blocks; // by the id's high bits
    // The block of the last insert: a reading's ids mostly come in runs.
    qint64 m_lastHigh = 0;
    Block *m_last = nullptr;
};

} // namespace platform
