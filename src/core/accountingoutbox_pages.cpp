// The accounting file's pages as SQLite lays them out, walked in steps:
// every b-tree from its root with its overflow chains, and the free-page
// list, each page used once, and every page of the file used by one of
// them. What SQLite's own check of the file's structure finds, read a
// few hundred pages at a time.
#include "core/accountingoutbox_parts.h"

#include <algorithm>
#include <utility>

namespace core::detail {

namespace {

// Big-endian, as SQLite stores its numbers: bytes 0x10 0x00 give 4096. The cast to quint8 comes
// before the widening, since a signed char of 0x80 or more would otherwise spread its sign over
// the upper bits. The caller must know that `at` and the byte after it lie in `d`.
quint32 get2(const QByteArray &d, qsizetype at)
{
    return (quint32(quint8(d.at(at))) << 8) | quint8(d.at(at + 1));
}

quint32 get4(const QByteArray &d, qsizetype at)
{
    return (quint32(quint8(d.at(at))) << 24) | (quint32(quint8(d.at(at + 1))) << 16) |
           (quint32(quint8(d.at(at + 2))) << 8) | quint8(d.at(at + 3));
}

// A varint at `at`, read no further than `end`: its value and length;
// a length of 0 when it runs past the end.
std::pair<quint64, int> varint(const QByteArray &d, qsizetype at, qsizetype end)
{
    // The first eight bytes give seven bits each, highest first, and a set top bit says another
    // byte follows: 0x81 0x00 is 128 with length 2. A ninth byte gives all its eight bits, which
    // fills the 64.
    quint64 v = 0;
    for (int i = 0; i < 9; ++i) {
        if (at + i >= end)
            return {0, 0};
        const quint8 b = quint8(d.at(at + i));
        if (i == 8)
            return {(v << 8) | b, 9};
        v = (v << 7) | (b & 0x7f);
        if (!(b & 0x80))
            return {v, i + 1};
    }
    return {0, 0};
}

// The first byte SQLite never uses: locks are taken on it, so its page
// holds nothing.
constexpr quint64 LockBytes = 0x40000000;

} // namespace

// The four bytes at 24. A header too short to hold them gives 0, which a caller cannot tell from a
// counter that is 0.
quint32 PageWalk::changeCounter(const QByteArray &header)
{
    return header.size() >= 28 ? get4(header, 24) : 0;
}

// Bytes 18 and 19 are the format's write and read versions; a 2 in either means write-ahead
// logging.
bool PageWalk::writeAheadLog(const QByteArray &header)
{
    return header.size() >= 20 && (quint8(header.at(18)) == 2 || quint8(header.at(19)) == 2);
}

// Checks the header and queues the starting pages, reading none itself. Each failed check returns
// at once, because the later arithmetic relies on the earlier ones; step() then finds the problem
// listed and walks nothing.
PageWalk::PageWalk(const QByteArray &header, qint64 fileBytes, const QList<PageTree> &trees)
{
    // The length is given so that the zero byte ending the text counts as the sixteenth byte of
    // the magic.
    static const QByteArray magic("SQLite format 3", 16);
    if (header.size() < 100 || !header.startsWith(magic)) {
        fail(QStringLiteral("the file does not begin as a database"));
        return;
    }
    // 65536 does not fit in two bytes, so the format writes it as 1.
    m_pageSize = get2(header, 16) == 1 ? 65536 : get2(header, 16);
    if (m_pageSize < 512 || m_pageSize > 65536 || (m_pageSize & (m_pageSize - 1)) != 0) {
        fail(QStringLiteral("the file's page size %1 is none").arg(m_pageSize));
        return;
    }
    // Byte 20 is the number of bytes reserved at the end of each page. Cells, free blocks and
    // lists end before them, so the limits below are taken from m_usable and not from m_pageSize.
    m_usable = m_pageSize - quint8(header.at(20));
    if (m_usable < 480) {
        fail(QStringLiteral("the file's usable page size %1 is too small").arg(m_usable));
        return;
    }
    const quint64 filePages = quint64(fileBytes) / m_pageSize;
    const quint32 headerPages = get4(header, 28);
    // The header's page count holds only if the change counter at 24 equals the copy at 92 that
    // was stored along with the count. Otherwise the last writer did not keep the count, and the
    // file's length decides.
    if (headerPages == 0 || get4(header, 24) != get4(header, 92)) {
        m_pages = quint32(std::min<quint64>(filePages, 0xffffffffu));
    } else {
        m_pages = headerPages;
        if (m_pages > filePages) {
            fail(QStringLiteral("the file holds %1 pages, its header says %2").arg(filePages).arg(m_pages));
            return;
        }
    }
    // Indexed by page number, which starts at 1, so slot 0 stands idle.
    m_used.assign(size_t(m_pages) + 1, false);
    // With pages of 4096 bytes the lock page is 262145. Marking it here keeps the last check from
    // calling it unused, and makes any tree or list that names it fail.
    if (const quint64 lockPage = LockBytes / m_pageSize + 1; lockPage <= m_pages)
        m_used[size_t(lockPage)] = true;
    // A file that moves pages to its end keeps maps of them: pages of no
    // b-tree, at fixed places.
    if (get4(header, 52) != 0) {
        // A map entry takes five bytes, so one map serves the usable / 5 pages after it: with 4096
        // usable bytes the stride is 820 and the maps are pages 2, 822, 1642 and so on.
        const quint32 perMap = m_usable / 5 + 1;
        for (quint64 p = 2; p <= m_pages; p += perMap)
            m_used[size_t(p)] = true;
    }
    m_freeCount = get4(header, 36);
    if (const quint32 trunk = get4(header, 32); trunk != 0)
        m_todo.push_back({Item::FreeTrunk, trunk, -1, 0, 0, 0, false, false, 0});
    for (qsizetype t = 0; t < trees.size(); ++t) {
        // A leaf depth of -1 means no leaf of this tree has been met yet.
        m_trees << Tree{trees.at(t).name, trees.at(t).table, -1};
        Item root{Item::TreePage, trees.at(t).root, int(t), 0, 0, 0, false, false, 0};
        m_todo.push_back(root);
    }
    // The roots are walked first in the order given.
    std::reverse(m_todo.begin(), m_todo.end());
}

// Whatever is added here also ends the walk, since step() goes on only while the list is empty.
void PageWalk::fail(const QString &problem)
{
    if (m_problems.size() < 20)
        m_problems << problem;
}

// Every page number found in the file passes through here before its page is read. The range check
// protects the index into m_used, and the mark stops loops: a page that names one of its ancestors
// fails as already used.
bool PageWalk::use(quint32 pgno, const QString &by)
{
    if (pgno == 0 || pgno > m_pages) {
        fail(QStringLiteral("%1 names page %2, beyond the file's %3").arg(by).arg(pgno).arg(m_pages));
        return false;
    }
    if (m_used[pgno]) {
        fail(QStringLiteral("%1 names page %2, already used").arg(by).arg(pgno));
        return false;
    }
    m_used[pgno] = true;
    return true;
}

// Takes up to `pages` items off the stack and returns true while more remain; false means the walk
// is over, with or without a problem. Marks made by earlier calls stay, so all calls must see the
// same state of the file.
bool PageWalk::step(const Reader &read, int pages)
{
    if (!m_problems.isEmpty()) {
        m_todo.clear();
        return false;
    }
    for (int n = 0; n < pages && !m_todo.empty() && m_problems.isEmpty(); ++n) {
        // A copy, because the item is popped next and the handlers push onto the same stack.
        const Item item = m_todo.back();
        m_todo.pop_back();
        switch (item.kind) {
        case Item::TreePage:
            treePage(read, item);
            break;
        case Item::Overflow:
            overflowPage(read, item);
            break;
        case Item::FreeTrunk:
            freeTrunk(read, item);
            break;
        }
    }
    if (!m_problems.isEmpty()) {
        m_todo.clear();
        return false;
    }
    if (!m_todo.empty())
        return true;
    // Only once the stack is empty can a page without a mark be called unused. m_ended keeps
    // further calls from repeating these checks.
    if (!m_ended) {
        m_ended = true;
        if (m_freeSeen != m_freeCount)
            fail(QStringLiteral("the free-page list holds %1 pages, the header says %2").arg(m_freeSeen).arg(m_freeCount));
        for (quint32 p = 1; p <= m_pages && m_problems.isEmpty(); ++p)
            if (!m_used[p])
                fail(QStringLiteral("page %1 is never used").arg(p));
    }
    return false;
}

// A trunk page holds the next trunk's number, a count, and then that many numbers of free leaf
// pages. The leaves are marked but not read, as their content means nothing.
void PageWalk::freeTrunk(const Reader &read, const Item &item)
{
    if (!use(item.pgno, QStringLiteral("the free-page list")))
        return;
    const QByteArray d = read(item.pgno);
    if (d.size() < qsizetype(m_pageSize)) {
        fail(QStringLiteral("page %1 of the free-page list cannot be read").arg(item.pgno));
        return;
    }
    const quint32 leaves = get4(d, 4);
    // Two of the page's four-byte slots are taken by the next number and the count. With 4096
    // usable bytes at most 1022 leaves fit, the last at byte 4092, so the loop below stays within
    // the page.
    if (leaves > m_usable / 4 - 2) {
        fail(QStringLiteral("free-page list page %1 names %2 pages, more than it holds").arg(item.pgno).arg(leaves));
        return;
    }
    // The trunk is itself a free page, and the header's count includes it.
    m_freeSeen += 1 + quint64(leaves);
    for (quint32 i = 0; i < leaves; ++i)
        if (!use(get4(d, 8 + 4 * qsizetype(i)), QStringLiteral("free-page list page %1").arg(item.pgno)))
            return;
    if (const quint32 next = get4(d, 0); next != 0)
        m_todo.push_back({Item::FreeTrunk, next, -1, 0, 0, 0, false, false, 0});
}

void PageWalk::overflowPage(const Reader &read, const Item &item)
{
    Tree &tree = m_trees[item.tree];
    if (!use(item.pgno, QStringLiteral("an overflow chain of %1").arg(tree.name)))
        return;
    const QByteArray d = read(item.pgno);
    if (d.size() < qsizetype(m_pageSize)) {
        fail(QStringLiteral("overflow page %1 of %2 cannot be read").arg(item.pgno).arg(tree.name));
        return;
    }
    const quint32 next = get4(d, 0);
    // overflowLeft counts this page too and is at least 1 when queued, so this cannot wrap. For a
    // chain of three it goes 3, 2, 1, and only the last page may have a next of 0.
    const quint32 left = item.overflowLeft - 1;
    if ((left == 0) != (next == 0)) {
        fail(QStringLiteral("an overflow chain of %1 at page %2 is not as long as its cell says")
                 .arg(tree.name)
                 .arg(item.pgno));
        return;
    }
    if (next != 0)
        m_todo.push_back({Item::Overflow, next, item.tree, 0, 0, 0, false, false, left});
}

// Checks one b-tree page whole and queues what it points to only at the end, so nothing is
// followed from a page that failed. Depth and key bounds come down from the parent in the item.
void PageWalk::treePage(const Reader &read, const Item &item)
{
    Tree &tree = m_trees[item.tree];
    const QString where = QStringLiteral("page %1 of %2").arg(item.pgno).arg(tree.name);
    if (!use(item.pgno, item.depth == 0 ? QStringLiteral("the root of %1").arg(tree.name)
                                         : QStringLiteral("a page of %1").arg(tree.name)))
        return;
    if (item.depth > 40) {
        fail(QStringLiteral("%1 lies deeper than any b-tree goes").arg(where));
        return;
    }
    const QByteArray d = read(item.pgno);
    if (d.size() < qsizetype(m_pageSize)) {
        fail(QStringLiteral("%1 cannot be read").arg(where));
        return;
    }
    // Page 1 begins with the 100-byte file header. Only the b-tree header is shifted by it; cell
    // and free block offsets still count from the start of the page.
    const qsizetype hdr = item.pgno == 1 ? 100 : 0;
    // 2 and 5 are interior pages of an index and a table, 10 and 13 their leaves.
    const quint8 type = quint8(d.at(hdr));
    const bool tablePage = type == 5 || type == 13;
    const bool leaf = type == 10 || type == 13;
    if (type != 2 && type != 5 && type != 10 && type != 13) {
        fail(QStringLiteral("%1 is no b-tree page (type %2)").arg(where).arg(type));
        return;
    }
    if (tablePage != tree.table) {
        fail(QStringLiteral("%1 is a page of another kind of b-tree").arg(where));
        return;
    }
    // The first leaf met sets the depth for its tree, and each later one must match it.
    if (leaf) {
        if (tree.leafDepth >= 0 && tree.leafDepth != item.depth) {
            fail(QStringLiteral("%1 is a leaf at another depth than its tree's others").arg(where));
            return;
        }
        tree.leafDepth = item.depth;
    }
    // Interior pages have four more bytes, the number of their rightmost child.
    const qsizetype headerLength = leaf ? 8 : 12;
    const quint32 cells = get2(d, hdr + 3);
    const quint32 firstFree = get2(d, hdr + 1);
    // A content start of 65536 is stored as 0, as it does not fit in two bytes.
    const quint32 content = get2(d, hdr + 5) == 0 ? 65536 : get2(d, hdr + 5);
    const quint32 fragments = quint8(d.at(hdr + 7));
    const quint64 cellFirst = quint64(hdr + headerLength) + 2ull * cells;
    if (cellFirst > m_usable || content < cellFirst || content > m_usable) {
        fail(QStringLiteral("%1 holds %2 cells that do not fit").arg(where).arg(cells));
        return;
    }
    // The bytes each cell and free block covers, for the overlap and the
    // fragment count below.
    QList<std::pair<quint32, quint32>> spans; // first, last byte
    // The free blocks: ascending, apart, within the page.
    quint64 freeBytes = 0;
    for (quint32 at = firstFree, blocks = 0; at != 0; ++blocks) {
        if (at < content || at > m_usable - 4 || blocks > m_usable / 4) {
            fail(QStringLiteral("%1 has a free block out of place").arg(where));
            return;
        }
        const quint32 next = get2(d, at), size = get2(d, at + 2);
        // A block holds its next offset and its size, so it has at least four bytes. After a block
        // at 3000 of size 20 the next may begin at 3024 or later; offsets that must rise also make
        // the list end.
        if (size < 4 || at + size > m_usable || (next != 0 && next <= at + size + 3)) {
            fail(QStringLiteral("%1 has a free block out of place").arg(where));
            return;
        }
        freeBytes += size;
        spans << std::pair{at, at + size - 1};
        at = next;
    }
    if (freeBytes + fragments + content > m_usable) {
        fail(QStringLiteral("%1 counts more free space than it has").arg(where));
        return;
    }
    // The most and the least payload a cell keeps on its page before the rest goes to overflow
    // pages. With 4096 usable bytes the most is 4061 on a table leaf and 1002 on an index page,
    // and the least is 489.
    const quint32 maxLocal = tablePage && leaf ? m_usable - 35 : (m_usable - 12) * 64 / 255 - 23;
    const quint32 minLocal = (m_usable - 12) * 32 / 255 - 23;
    QList<Item> children;
    qint64 lower = item.lower;
    bool hasLower = item.hasLower;
    for (quint32 i = 0; i < cells; ++i) {
        const quint32 pc = get2(d, hdr + headerLength + 2 * qsizetype(i));
        // A cell has at least four bytes, so this also covers reading an interior cell's child
        // number at pc.
        if (pc < content || pc > m_usable - 4) {
            fail(QStringLiteral("%1: cell %2 lies out of the page's content").arg(where).arg(i));
            return;
        }
        // An interior cell begins with its child's page number. After it a table's has only a
        // rowid; an index's has a payload length and payload, as leaf cells do, with a table
        // leaf's rowid in between.
        qsizetype at = pc + (leaf ? 0 : 4);
        quint64 payload = 0;
        qint64 key = 0;
        bool keyed = false;
        if (tablePage && !leaf) {
            const auto [k, n] = varint(d, at, m_usable);
            if (n == 0) {
                fail(QStringLiteral("%1: cell %2 runs past the page").arg(where).arg(i));
                return;
            }
            key = qint64(k);
            keyed = true;
            at += n;
        } else {
            const auto [p, n] = varint(d, at, m_usable);
            if (n == 0) {
                fail(QStringLiteral("%1: cell %2 runs past the page").arg(where).arg(i));
                return;
            }
            payload = p;
            at += n;
            if (tablePage) {
                const auto [k, m] = varint(d, at, m_usable);
                if (m == 0) {
                    fail(QStringLiteral("%1: cell %2 runs past the page").arg(where).arg(i));
                    return;
                }
                key = qint64(k);
                keyed = true;
                at += m;
            }
        }
        quint64 end = quint64(at);
        quint32 overflow = 0, overflowPages = 0;
        if (!(tablePage && !leaf)) {
            quint64 local = payload;
            if (payload > maxLocal) {
                // Keeps as much here as leaves the overflow pages full, if that fits. With 4096
                // usable bytes on a table leaf, a payload of 10000 keeps 489 + 9511 % 4092 = 1816
                // and fills two pages with 8184; a payload of 4500 would keep all 4500, over 4061,
                // so it keeps 489 and needs one page.
                const quint64 surplus = minLocal + (payload - minLocal) % (m_usable - 4);
                local = surplus <= maxLocal ? surplus : minLocal;
                overflowPages = quint32(std::min<quint64>((payload - local + m_usable - 5) / (m_usable - 4), 0xffffffffu));
            }
            end += local + (overflowPages ? 4 : 0);
            // A smaller cell still takes four bytes, enough for a free block once it is deleted. A
            // two-byte payload behind a one-byte length counts as four, or the fragment count
            // would be off by one.
            if (end - pc < 4)
                end = pc + 4;
            if (end > m_usable) {
                fail(QStringLiteral("%1: cell %2 runs past the page").arg(where).arg(i));
                return;
            }
            // The first overflow page's number is the last four bytes of the cell, already counted
            // in `end`.
            if (overflowPages)
                overflow = get4(d, qsizetype(end) - 4);
        }
        spans << std::pair{pc, quint32(end - 1)};
        if (keyed) {
            // Keys ascend through the tree: each above the one before it and
            // within what the parent gives this page.
            if ((hasLower && key <= lower) || (item.hasUpper && key > item.upper)) {
                fail(QStringLiteral("%1: rowid %2 is out of order").arg(where).arg(key));
                return;
            }
            // The next key must be above this one. Only rowids are compared; index pages leave
            // `keyed` false.
            lower = key;
            hasLower = true;
        }
        if (overflowPages)
            children << Item{Item::Overflow, overflow, item.tree, 0, 0, 0, false, false, overflowPages};
        if (!leaf) {
            Item child{Item::TreePage, get4(d, pc), item.tree, item.depth + 1, 0, 0, false, false, 0};
            if (tablePage) {
                // A table's interior key is the highest rowid its left child may hold, so the
                // child's keys may equal it.
                child.upper = key;
                child.hasUpper = true;
            }
            children << child;
        }
    }
    if (!leaf) {
        // The rightmost child has no key of its own here, so its upper bound is the one this page
        // was given.
        Item right{Item::TreePage, get4(d, hdr + 8), item.tree, item.depth + 1, 0, 0, false, false, 0};
        if (tablePage) {
            right.upper = item.upper;
            right.hasUpper = item.hasUpper;
        }
        children << right;
        // Each child's keys lie above the key before it on this page (the
        // first child's above what bounds this page).
        if (tablePage) {
            // With keys 10 and 20 on a root, the three children get up to 10, above 10 up to 20,
            // and above 20.
            qint64 before = item.lower;
            bool hasBefore = item.hasLower;
            for (Item &c : children) {
                if (c.kind != Item::TreePage)
                    continue;
                c.lower = before;
                c.hasLower = hasBefore;
                if (c.hasUpper && &c != &children.last()) {
                    before = c.upper;
                    hasBefore = true;
                }
            }
        }
    }
    // No byte of the page used twice, and the bytes no cell nor free block
    // covers counted as the header says.
    std::sort(spans.begin(), spans.end());
    quint64 gaps = 0;
    // The byte before the content area, so a gap at its very start is counted too; the line after
    // the loop adds the one at the end. Spans 4000 to 4049 and 4052 to 4095, with content at 4000
    // and 4096 usable, leave two fragment bytes.
    quint32 previous = content - 1;
    for (const auto &[first, last] : spans) {
        if (first <= previous) {
            fail(QStringLiteral("%1 uses byte %2 twice").arg(where).arg(first));
            return;
        }
        gaps += first - previous - 1;
        previous = last;
    }
    gaps += m_usable - previous - 1;
    if (gaps != fragments) {
        fail(QStringLiteral("%1 counts %2 fragment bytes, %3 are").arg(where).arg(fragments).arg(gaps));
        return;
    }
    // Walked left to right: pushed so that the first child is taken first.
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        m_todo.push_back(*it);
}

} // namespace core::detail
