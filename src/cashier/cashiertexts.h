#pragma once

#include <QString>

// The texts several cashier windows and their logic share, exactly as the
// users know them (blanks included).
namespace cashier::texts {

// A package whose components cannot add up to the amount posted for it.
inline const QString PackageUnbalanced =
    QStringLiteral("Komponen paket tidak sama dengan jumlah paket. Periksa komponen paket, data tidak disimpan.");

// What another desk changed between Enter and Add, so the entry was refused
// and nothing written.
inline QString codeGone(const QString &kode)
{
    return QStringLiteral(" Kode ") + kode.trimmed() + QStringLiteral(" sudah tidak ada, data tidak disimpan ... ");
}
inline QString componentGone(const QString &kode)
{
    return QStringLiteral(" Kode komponen paket ") + kode.trimmed() +
           QStringLiteral(" sudah tidak ada, data tidak disimpan ... ");
}
inline QString codeChangedElsewhere(const QString &kode)
{
    return QStringLiteral(" Kode ") + kode.trimmed() +
           QStringLiteral(" sudah diubah dari komputer lain, data tidak disimpan. Tekan Enter pada jumlah sekali lagi ... ");
}
inline const QString StayGone = QStringLiteral(" Data tamu tagihan ini sudah tidak ada, data tidak disimpan ... ");

} // namespace cashier::texts
