#pragma once

#include <QString>

namespace handoffs {

// What the accounting-customer picker Dpelanggan2 hands the partner entry:
// the chosen customer's code, name, account number and account description.
struct Dpelanggan2Chosen {
    QString kode;
    QString nama;
    QString perkiraan;
    QString deskripsi;
};

} // namespace handoffs
