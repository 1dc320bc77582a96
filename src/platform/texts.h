#pragma once

#include <QString>

// The standard texts and titles the windows share, exactly as the users know
// them (blanks included). A text particular to one window stays there.
namespace platform::texts {

// Titles of the message boxes.
inline const QString Pesan = QStringLiteral("Pesan");
inline const QString PESAN = QStringLiteral("PESAN");
inline const QString Konfirmasi = QStringLiteral("Konfirmasi");
inline const QString KONFIRMASI = QStringLiteral("KONFIRMASI");

// An entry window's record was saved.
inline const QString Saved = QStringLiteral("Data Sudah disimpan");
// An entry window's Add refused a code another record holds (title PESAN).
inline const QString CodeInUse = QStringLiteral("Kode tersebut sudah dipakai,\n     Cari Kode yang lain! ");
// An entry window's Add could not write (a field left out, a failed write).
inline const QString AddFailed = QStringLiteral("Masih ada data yang belum diisi!");
// An entry window's Update could not write.
inline const QString UpdateFailed = QStringLiteral("Proses update data tidak berhasil!");
// A list's Delete asks first (title Konfirmasi) ...
inline const QString ConfirmDelete = QStringLiteral("Anda yakin ingin menghapus data ini?");
// ... and says when the table is empty afterwards.
inline const QString NoData = QStringLiteral("Tidak ada data ! ");

// An action refused to a user whose rights do not allow it.
inline const QString NoRight = QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... ");
// A process that could not complete (nothing of it kept).
inline const QString ProcessFailed = QStringLiteral("Proses tidak berhasil ...!");
// An amount box left empty or at zero.
inline const QString AmountRequired = QStringLiteral("Jumlah harus diisi !");

// A guest window's action asked for with no guest chosen in its list.
inline const QString NoGuestChosen = QStringLiteral(" Pilih Tamu terlebih dahulu... ");
// An action on a stay that has checked out meanwhile.
inline const QString GuestCheckedOut = QStringLiteral(" Maaf Tamu sudah Check Out ... ");
// A reservation or deposit whose room has checked out.
inline const QString RoomCheckedOut = QStringLiteral(" Maaf, Kamar sudah Check Out ");
// Extend / Early CO could not be opened or written.
inline const QString ExtendFailed = QStringLiteral(" Extend tidak berhasil...");
// A room's status changed on another workstation (a check-in, a check-out)
// since the list showed it, so the change by hand was not written.
inline const QString RoomStatusChangedElsewhere =
    QStringLiteral(" Status kamar sudah diubah dari komputer lain, silakan pilih kembali ... ");
// A room block refused (the room is taken, or the block could not be written or lifted).
inline const QString CannotBlock = QStringLiteral(" Tidak bisa blocking ");
// After a block is lifted: pick another room? (title Konfirmasi)
inline const QString ChooseAnotherRoom = QStringLiteral("Anda ingin pilih kamar yang lain ?");
// An advance deposit was applied to a stay's folio.
inline const QString DepositApplied = QStringLiteral(" Apply Advance Deposit Sukses ... ");

// A list's search found nothing.
inline const QString NotFound = QStringLiteral("Data Tidak Ditemukan!");
// A report's preview could not be made (its lines or its layout failed).
inline const QString PreviewFailed = QStringLiteral(" Preview gagal, Kode : Temporary Report ");
// A report or drill-down list that found no lines (no blank after the dots) ...
inline const QString NoReportLines = QStringLiteral(" Tidak ada data...");
// ... and the out-of-order rooms or parked folios list with nothing in it (a blank after the dots).
inline const QString NoListLines = QStringLiteral(" Tidak ada data... ");
// A receipt or slip that cannot be printed (its record is gone).
inline const QString CannotPrint = QStringLiteral(" Tidak bisa dicetak !");
// A box that takes a whole number holds something else.
inline const QString NotANumber = QStringLiteral("Isian harus berupa angka !");
// An entry left incomplete (a header or a code's fields).
inline const QString Incomplete = QStringLiteral(" Lengkapi data terlebih dahulu ... ");
// The accounting database file is not where the program looks for it.
inline const QString AccountingMissing = QStringLiteral("Database  Corvantis Accounting tidak ditemukan ");
// The heading of the list of amounts a posting left out because their codes are gone.
inline const QString NotPostedHeading = QStringLiteral("Angka berikut tidak diposting karena kodenya tidak ditemukan:");

// The log-in and the password change refuse an empty user or password ...
inline const QString UserAndPasswordRequired = QStringLiteral("User dan Password harus diisi !");
// ... a user nobody registered ...
inline const QString UserNotRegistered = QStringLiteral("User tidak terdaftar ! ");
// ... and a password that does not match.
inline const QString WrongPassword = QStringLiteral("Password salah ! ");

// Lifting a room's block asks first (title Konfirmasi).
inline QString unblockQuestion(const QString &room)
{
    return QStringLiteral("Anda yakin ingin Un Block data kamar '") + room + QStringLiteral("' ?");
}
// A room in house without its daily charge (the day close and the rate checks).
inline QString noDailyCharge(const QString &room)
{
    return QStringLiteral("Kamar: ") + room + QStringLiteral("  Belum ada tagihan rutinnya ");
}

} // namespace platform::texts
