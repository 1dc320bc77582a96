#pragma once

// Another desk that takes the hotel file's write lock at one chosen moment
// of a posting: when the accounting file takes a row of one table (the
// posting's accounting step), so the posting's hotel transactions before
// and after that step meet two different states of the hotel file.

#include "support/workstation.h"

#include <QString>

#include <memory>

namespace testsupport {

// What the trigger calls: the other desk of the live instance takes the lock.
void takeHotelLock();

class HotelHeldWhileAccountingWrites {
public:
    // Puts a trigger on `table` of the accounting file that makes the
    // other desk take the hotel file's write lock (BEGIN IMMEDIATE) at the
    // first row added to it; the lock is kept until release() or the end
    // of the scope, which also takes the trigger away.
    // With `exclusive` the other desk holds the file whole (BEGIN
    // EXCLUSIVE): no read of the posting's connection gets through either.
    HotelHeldWhileAccountingWrites(const QString &hotelFile, const QString &accountingFile, const QString &table,
                                   bool exclusive = false);
    ~HotelHeldWhileAccountingWrites();
    HotelHeldWhileAccountingWrites(const HotelHeldWhileAccountingWrites &) = delete;
    HotelHeldWhileAccountingWrites &operator=(const HotelHeldWhileAccountingWrites &) = delete;

    // Whether the other desk took the lock.
    bool took() const { return m_took; }
    void release();

private:
    friend void takeHotelLock();
    std::unique_ptr<OtherWorkstation> m_desk;
    QString m_accounting;
    bool m_took = false;
    bool m_exclusive = false;
};

} // namespace testsupport
