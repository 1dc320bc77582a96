#include "platform/rowidset.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int LowBits = 16;
constexpr std::size_t BlockValues = std::size_t(1) << LowBits;
constexpr std::size_t BitmapWords = BlockValues / 64;
// A sorted list of this many two-byte ids is as large as the bitmap.
constexpr std::size_t MostListed = BlockValues / 16;

// The high bits (an arithmetic shift: negative ids keep their order) and
// the low 16 bits of an id.
qint64 highOf(qint64 id)
{
    return id >> LowBits;
}

quint16 lowOf(qint64 id)
{
    return quint16(quint64(id) & (BlockValues - 1));
}

} // namespace

bool RowIdSet::insert(qint64 id)
{
    const qint64 high = highOf(id);
    const quint16 low = lowOf(id);
    if (!m_last || m_lastHigh != high) {
        m_last = &m_blocks[high]; // std::map keeps its elements in place
        m_lastHigh = high;
    }
    Block &b = *m_last;
    if (!b.bits.empty()) {
        quint64 &word = b.bits[low / 64];
        const quint64 bit = quint64(1) << (low % 64);
        if (word & bit)
            return false;
        word |= bit;
        return true;
    }
    // Mostly in order: a new id goes at the end.
    if (b.low.empty() || b.low.back() < low) {
        b.low.push_back(low);
    } else {
        const auto at = std::lower_bound(b.low.begin(), b.low.end(), low);
        if (*at == low)
            return false;
        b.low.insert(at, low);
    }
    if (b.low.size() > MostListed) {
        b.bits.assign(BitmapWords, 0);
        for (const quint16 v : b.low)
            b.bits[v / 64] |= quint64(1) << (v % 64);
        std::vector<quint16>().swap(b.low);
    }
    return true;
}

} // namespace platform
