#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace setup {

// The most characters of the hotel's name the hotel window takes: every
// print that names the hotel is laid out to print a name this long whole.
constexpr int HotelNameLength = 42;
// ... and of its telephone line: three numbers with their separators
// ("022-4201234 / 022-4201235 / 0812-2000-1111"), printed whole.
constexpr int HotelPhoneLength = 43;
// ... and of its address: as much as the bills' headers hold on their one
// address line, set smaller, in the widest letters; every print that shows
// the address sets it smaller or wraps it to print it whole.
constexpr int HotelAddressLength = 50;

// The hotel's identity: the one row of hotelid. Every column is kept as the
// text of its field; "-" stands for an empty value.
struct HotelIdentity {
    QString nama;   // name (Text1)
    QString alamat; // address (Text2)
    QString telp;   // telephone / fax (Text5)
    QString tipe;   // class or star rating (Text3)
    QString kamar;  // number of rooms, as typed (Text4)
    QString logo;   // full path of the logo picture, "-" when there is none
};

// The first hotelid row, or nullopt when the table is empty. Throws DbError.
std::optional<HotelIdentity> readHotelIdentity(const QSqlDatabase &db);

// True when the logo path names a picture to show (neither "-" nor empty).
bool hasLogo(const QString &logo);

enum class IdentitySaveOutcome {
    Saved,      // the row is written and the new name announced
    Incomplete, // a field is empty; nothing written
    Failed,     // no row to rewrite or the database refused; nothing written
};

// Rewrites the hotelid row (the window never adds or deletes one). Name,
// address, telephone, class and room count must be filled ("-" counts as
// filled); the logo path is written as given. `loaded` is the row as the
// window read it: while the stored row differs from it, another desk saved
// meanwhile, and platform::ChangedElsewhere is thrown with nothing written.
// After the write the new name is announced through core::HotelName so the
// main window's band follows.
IdentitySaveOutcome saveHotelIdentity(const QSqlDatabase &db, const HotelIdentity &loaded,
                                      const HotelIdentity &identity);

// Caption languages of table bahasa.
inline const QString Indonesian = QStringLiteral("01");
inline const QString English = QStringLiteral("02");

// The components of the identity window that table bahasa captions, in the
// order they are applied: label1..label7, command1..command3, txtmsg1,
// txtmsg2, txtmsgsalah, form.
const QStringList &hotelIdentityComponents();

// The captions of the language for the identity window, as (component,
// caption) pairs in the order of hotelIdentityComponents(). A component
// without a row is left out, so its control keeps the text it has. Throws
// DbError.
QList<QPair<QString, QString>> hotelIdentityCaptions(const QSqlDatabase &db, const QString &language);

} // namespace setup
