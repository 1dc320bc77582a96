#pragma once

#include "core/attachedfile.h"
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

// The accounting file a path names, attached to the hotel connection for a
// posting, so that its receivables and the hotel's folio lines commit as
// one, even across a crash (not open when the file is missing or holds no
// receivable tables). Made before the posting's transaction begins.
class AccountingFile : public core::AttachedFile {
public:
    AccountingFile(const QSqlDatabase &hotel, const QString &path);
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
Customer findReceivableCustomer(const QSqlDatabase &hotel, const core::FileTables &accounting, const QString &idtravel);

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

// Marks the customer 'p' and adds the piutang and dtrpiutang rows, in one
// transaction (a savepoint of the posting's). Throws DbError (nothing kept).
void writeReceivable(const core::FileTables &accounting, const Receivable &r);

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

// Writes every receivable and marks each customer 'p', in one transaction
// (a savepoint of the posting's). Throws DbError (nothing kept).
void writeReceivables(const core::FileTables &accounting, const std::vector<ReceivableRows> &rows);

} // namespace cashier
