#pragma once

#include <QString>

// The texts several cashier windows and their logic share, exactly as the
// users know them (blanks included).
namespace cashier::texts {

// An action refused to a user without its right.
inline const QString NoRight = QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... ");
// A process that could not complete (nothing of it kept).
inline const QString ProcessFailed = QStringLiteral("Proses tidak berhasil ...!");
// An amount box left empty or at zero.
inline const QString AmountRequired = QStringLiteral("Jumlah harus diisi !");

} // namespace cashier::texts
