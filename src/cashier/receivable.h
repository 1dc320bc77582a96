#pragma once

#include "core/accountingoutbox.h"
#include "platform/money.h"
#include "platform/texts.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <vector>

namespace cashier {

// A payment by a receivable code charges the folio's amount to the stay's
// partner on account: a receivable in the accounting database, written
// together with the folio line.

inline const QString ReceivableConfirmText =
    QStringLiteral("Jenis Pembayaran Piutang ini akan langsung ditulis di data Back Office, ingin diteruskan ?");
inline const QString &ReceivableConfirmTitle = platform::texts::Konfirmasi;
inline const QString ReceivableCancelledText =
    QStringLiteral(" Transaksi di batalkan , pilih cara pembayaran lainnya ...");
inline const QString PartnerNotLinkedText = QStringLiteral(
    " Setup Link Nama Travel ke data pelanggan back office (corvantis accounting) gagal...  ");
inline const QString &AccountingMissingText = platform::texts::AccountingMissing;

// The accounting file a path names (taken whole: a name may end in a
// blank), on a connection of the posting's own with the program's busy
// wait; not open when the file is missing or holds no receivable tables.
class AccountingFile : public core::AccountingConnection {
public:
    explicit AccountingFile(const QString &path);
};

// The customer a stay's partner is charged to.
enum class CustomerLink {
    Found,
    NotLinked, // no partner row, or its code finds no customer (a blank code included)
    NoCode,    // the partner's customer code holds no value at all
};
struct Customer {
    CustomerLink link = CustomerLink::NotLinked;
    QString kode, nama;
};

// Follows travel.kode = idtravel on the hotel database to its kodepel and
// that code to pelanggan.kode on the accounting database. Reads only.
Customer findReceivableCustomer(const QSqlDatabase &hotel, const QSqlDatabase &accounting, const QString &idtravel);

// One receivable as it is written.
struct Receivable {
    QString nomor;   // the EX number
    Customer customer;
    QString kode;    // the posting code
    platform::Money amount; // the net amount, positive
    QDate tanggal;
    QString notagihan, room, guest, stayRoom;
};

// "Auto-FO " and the code, cut to 12 characters.
QString receivableReference(const QString &kode);
// "[folio] room:" and the guest's name cut to 20 characters.
QString receivableDescription(const QString &notagihan, const QString &room, const QString &guest);

// One receivable's two rows with their texts as given: piutang (debet and
// sisa the amount, kredit 0, Status "b", due and dated tanggal) and
// dtrpiutang (no_ref "Auto - FO").
struct ReceivableRows {
    QString nomor; // the EX number
    Customer customer;
    platform::Money amount;
    QDate tanggal;
    QString reference;   // piutang.no_ref
    QString description; // piutang.keterangan
    QString detail;      // dtrpiutang.keterangan
};

ReceivableRows receivableRowsOf(const Receivable &r);

// The receivable as a pending document of the hotel file.
core::AccountingDocument receivableDocument(const ReceivableRows &r, const QString &notagihan);

// An EX number of the user's that neither the hotel's documents nor the
// accounting file hold yet (a number they hold is passed over). Throws
// DbError.
QString takeReceivableNumber(const QSqlDatabase &hotel, const QSqlDatabase &accounting, const QString &user);

} // namespace cashier
