#pragma once

#include "platform/money.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <stdexcept>
#include <vector>

namespace records {

// One row of pos: a revenue or payment account. Flags are the one-letter
// texts as stored, under their column names; amounts are exact.
struct PostingCode {
    QString kode;
    QString keterangan;
    QString jenis;      // "+" a charge; anything else is posted negated
    QString perkiraan;
    QString deskripsi;
    QString tax;        // "Y" 11 %, "S" 10 %, else none
    QString service;    // "Y" 10 %, else none
    QString aktif;
    QString kas;
    QString include;    // "Y" tax and service included, "T" tax included, else neither
    QString piutang;
    QString pos;
    QString lock;
    QString pendapatan; // "Y" room, "F" food and beverage, "N" other
    QString paket;      // "S" single, "P" package
    QString Type;
    QVariant travel;    // NULL kept as NULL: see IsPublishRate
    platform::Money nilai;
    platform::Money ntax;
    platform::Money nservice;
    QString urut;
    platform::Money today, mtd, ytd;
    platform::Money taxtoday, taxmtd, taxytd;
    platform::Money sertoday, sermtd, serytd;
    platform::Money budgetmtd, budgetytd;

    bool isPackage() const { return paket == QLatin1String("P"); }
};

// The flags of a code that decide what a prepared entry posts and how: its
// kind (charge or credit, single or package), cash, receivable, tax, service
// and inclusion. An entry split with one set of flags may be posted only
// while the stored code still has the same set; otherwise another desk
// changed the code meanwhile and the entry must be split again.
struct PostingCodeFlags {
    QString jenis, paket, kas, piutang, tax, service, include;

    static PostingCodeFlags of(const PostingCode &c)
    {
        return {c.jenis, c.paket, c.kas, c.piutang, c.tax, c.service, c.include};
    }
    bool operator==(const PostingCodeFlags &) const = default;
};

// The advance-deposit account: applied deposits are credited to it, and the
// posting windows refuse it for manual postings.
inline const QString AdvanceDepositCode = QStringLiteral("ADPS");

// The package-line mark in the folio tables: `paket` of a package line and
// `nobill` of its component lines.
inline const QString PackageMark = QStringLiteral("PACK");

// The row of the code (codes match without regard to case, as the table
// compares them), or nullopt. Throws DbError.
std::optional<PostingCode> findPostingCode(const QSqlDatabase &db, const QString &kode);

// A row is a publish-rate row when its travel is NULL, "", "PBLS" or "0000";
// any other value is the partner whose contract rate it is.
bool IsPublishRate(const QVariant &travel);

// "PACK", "pack", "CASH" and "cash" are refused as new codes. The
// comparison is exact: "Cash" or "Pack" pass.
bool IsReservedCode(const QString &code);

// One row of paket: a component of package KodePak.
struct PackageComponent {
    QString kodePak;
    QString kode;       // the component's own posting code
    QString keterangan;
    QString priority;   // "Y" fixed: posted with its stored amounts
    platform::Money nilai;
    platform::Money service;
    platform::Money tax;
    platform::Money total;
    QString perkiraan;
    QString deskripsi;
    QVariant travel;

    bool isFixed() const { return priority == QLatin1String("Y"); }
};

// The components of a package, fixed ones first, each group in the table's
// order. Empty when the package has none. Throws DbError.
std::vector<PackageComponent> packageComponents(const QSqlDatabase &db, const QString &kodePak);

// Thrown by AddToAccumulators when the code has no row.
class UnknownPostingCode : public std::runtime_error {
public:
    explicit UnknownPostingCode(const QString &kode);
    const QString &kode() const { return m_kode; }

private:
    QString m_kode;
};

// Adds signed amounts to the period accumulators of one code: net to
// today/mtd/ytd, tax to taxtoday/taxmtd/taxytd, service to
// sertoday/sermtd/serytd, in one statement that adds in the database, so
// two workstations posting at once never lose each other's amounts. Run it
// inside the posting's platform::Transaction: it throws UnknownPostingCode
// when no row has the code, platform::AmountOverflow when a figure would
// pass the int64 range (and DbError on failure), and the caller's
// transaction then rolls the whole posting back.
void AddToAccumulators(const QSqlDatabase &db, const QString &kode, platform::Money net,
                       platform::Money tax, platform::Money service);

} // namespace records
