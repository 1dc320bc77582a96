#pragma once

#include <QString>

#include <cstdint>
#include <cstring>
#include <memory>

namespace platform {

// Texts already read in one column, handed out again as shared copies: a
// list repeats its dates, statuses and room numbers from row to row, and
// one string for each spares an allocation per cell. The table is small and
// direct-mapped (a clash replaces the older text), is set up only once a
// column has given a few dozen texts, and is dropped for a column whose
// values rarely repeat (names, numbers).
class TextCache {
public:
    QString text(const char *p, int n)
    {
        if (m_off || n > MaxBytes)
            return QString::fromUtf8(p, n);
        if (!m_slots) {
            if (++m_before < Start)
                return QString::fromUtf8(p, n);
            m_slots = std::make_unique<Slot[]>(Slots);
        }
        // A column read in its order repeats the text just read most of all.
        // The value is copied out before the lookup is weighed: the weighing
        // may end the trial and free every slot.
        if (m_last && m_last->length == n && std::memcmp(m_last->bytes, p, std::size_t(n)) == 0) {
            QString s = m_last->value;
            weigh(true);
            return s;
        }
        std::uint32_t h = 2166136261u;
        for (int i = 0; i < n; ++i)
            h = (h ^ static_cast<unsigned char>(p[i])) * 16777619u;
        Slot &slot = m_slots[h & (Slots - 1)];
        m_last = &slot;
        if (slot.length == n && std::memcmp(slot.bytes, p, std::size_t(n)) == 0) {
            QString s = slot.value;
            weigh(true);
            return s;
        }
        QString s = QString::fromUtf8(p, n);
        slot.length = n;
        std::memcpy(slot.bytes, p, std::size_t(n));
        slot.value = s;
        weigh(false);
        return s;
    }

private:
    // Counts a lookup over the first ones; after them, a column that
    // rarely repeats a text stops being looked up.
    void weigh(bool hit)
    {
        if (m_lookups >= Trial)
            return;
        ++m_lookups;
        m_hits += hit ? 1 : 0;
        if (m_lookups == Trial && m_hits * 8 < m_lookups) {
            m_off = true;
            m_last = nullptr;
            m_slots.reset();
        }
    }

    static constexpr int MaxBytes = 32;
    static constexpr int Slots = 256;
    static constexpr int Start = 32;
    static constexpr int Trial = 1024;
    struct Slot {
        QString value;
        int length = -1;
        char bytes[MaxBytes];
    };
    std::unique_ptr<Slot[]> m_slots;
    Slot *m_last = nullptr; // the slot of the text last handed out
    int m_before = 0, m_lookups = 0, m_hits = 0;
    bool m_off = false;
};

} // namespace platform
