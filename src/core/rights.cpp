/*
 * Holds the fixed table of rights and converts between a user's rights string and the boxes that
 * show it. Position p of the table stands for character p - 1 of the string and for box p - 1.
 * flagGrants() is the one place here that reads a string, and rightsBoxes() relies on it for every
 * box. Menu entries and overlays are looked up by name to get their position, and
 * ApplyUserRights() hands the string to the login state.
 */
#include "core/rights.h"

#include "core/loginstate.h"

#include <array>

namespace core {

namespace {

using enum RightsTabIndex;

// The order is part of the stored data: a row put in the middle would give every later character
// of existing rights strings another meaning. A new right therefore goes at the end, with the
// array sizes here and in RightsBoxes raised together. The number in brackets in caption is
// position - 1, the index in the string. Positions are not grouped by tab: 57 to 59 return to
// Report, Cashier and General. One position may have several effects, as 4 has both a menu entry
// and the overlay Picture19.
const std::array<RightEffect, 59> Table{{
    {1, "Membuat Database Baru (0)", nullptr, "br", nullptr, nullptr, General},
    {2, "Ubah Lokasi Database (1)", nullptr, "ld", nullptr, nullptr, General},
    {3, "Backup Dan Compress Data (2)", "Backup and Compress Data (2)", "bd", nullptr, nullptr, General},
    {4, "Melihat Statistic Kamar (3)", "Melihat Statistik Kamar (3)", "sk", "Picture19", nullptr, General},
    {5, "Melihat Peta Kamar (4)", nullptr, "pk", nullptr, nullptr, General},
    {6, "Melihat Log Activity (5)", nullptr, "la", nullptr, nullptr, General},
    {7, "Melihat Daftar Reservasi / Booking (6)", nullptr, "tb", "Picture11", nullptr, Reservation},
    {8, "Membuat Data Reservasi Baru (7)", nullptr, nullptr, nullptr, "R08", Reservation},
    {9, "Edit Data Reservasi (8)", nullptr, nullptr, nullptr, "R09", Reservation},
    {10, "Melakukan Blocking Kamar (9)", nullptr, nullptr, nullptr, "R10", Reservation},
    {11, "Men CHECK IN kan Tamu (10)", nullptr, nullptr, nullptr, "R11", Reservation},
    {12, "Hapus Data reservasi (11)", nullptr, nullptr, nullptr, "R12", Reservation},
    {13, "Tambah dan Ubah Data Travel Agent (12)", nullptr, "ta", nullptr, "R13", Reservation},
    {14, "Cetak Data Reservasi (13)", nullptr, nullptr, nullptr, "R14", Reservation},
    {15, "Melihat Daftar Tamu (14)", nullptr, "df", "Picture12", nullptr, Reception},
    {16, "Merubah (Edit) Data Tamu (15)", nullptr, nullptr, nullptr, "T16", Reception},
    {17, "Extend Tamu (16)", nullptr, nullptr, nullptr, "T17", Reception},
    {18, "Pindah Kamar (17)", nullptr, nullptr, nullptr, "T18", Reception},
    {19, "Cetak Daftar Tamu (18)", nullptr, nullptr, nullptr, "T19", Reception},
    {20, "Melihat Daftar Tagihan (19)", nullptr, "tg", "Picture14", nullptr, Cashier},
    {21, "Menambah Tagihan Tamu (20)", nullptr, nullptr, nullptr, "K21", Cashier},
    {22, "Cetak Bill Tamu /Cetak Split (21)", "Cetak Bill Tamu (21)", nullptr, nullptr, "K22", Cashier},
    {23, "Setup Tagihan Rutin (22)", nullptr, nullptr, nullptr, "K23", Cashier},
    {24, "Men CHECK OUT kan tamu (23)", nullptr, nullptr, nullptr, "K24", Cashier},
    {25, "Split (transfer) Tagihan (24)", "Split Tagihan (24)", nullptr, nullptr, "K25", Cashier},
    {26, "Cetak Daftar Tagihan (25)", nullptr, nullptr, nullptr, "K26", Cashier},
    {27, "Transaksi Kas Kecil (26)", nullptr, "kk", "Picture15", nullptr, Cashier},
    {28, "Melihat daftar Deposit (27)", nullptr, "ad", "Picture20", nullptr, Cashier},
    {29, "Menambah Deposit/Refund (28)", "Memasukkan Deposit (28)", nullptr, nullptr, "K29", Cashier},
    {30, "Mengalokasikan Deposit (29)", nullptr, nullptr, nullptr, "K30", Cashier},
    {31, "Melihat Status Kamar (30)", nullptr, "hk", "Picture13", nullptr, HouseKeeping},
    {32, "Mengganti Status Kamar (31)", nullptr, nullptr, nullptr, "H32", HouseKeeping},
    {33, "Mencetak Status Kamar (32)", nullptr, nullptr, nullptr, "H33", HouseKeeping},
    {34, "Laporan Reservasi / Reception (33)", nullptr, nullptr, nullptr, "L34", Report},
    {35, "Laporan Kasir (34)", nullptr, nullptr, nullptr, "L35", Report},
    {36, "Laporan House Keeping (35)", nullptr, nullptr, nullptr, "L36", Report},
    {37, "Laporan Managemen (36)", nullptr, nullptr, nullptr, "L37", Report},
    {38, "Melakukan Proses EOD (37)", nullptr, "th", "Picture17", nullptr, EodAndExport},
    {39, "Men Check In kan Tamu (38)", nullptr, nullptr, nullptr, "E39", EodAndExport},
    {40, "Meng Extend kan Tamu (39)", nullptr, nullptr, nullptr, "E40", EodAndExport},
    {41, "Setup Tagihan Rutin (40)", nullptr, nullptr, nullptr, "E41", EodAndExport},
    {42, "Melakukan Posting EOD (41)", nullptr, nullptr, nullptr, "E42", EodAndExport},
    {43, "Melakukan Proses Export (42)", nullptr, "ke", "Picture18", nullptr, EodAndExport},
    {44, "Rekap Laporan Kasir (43)", nullptr, nullptr, nullptr, "X44", EodAndExport},
    {45, "Melakukan Posting Export Transaksi (44)", nullptr, nullptr, nullptr, "X45", EodAndExport},
    {46, "Bisa Melakukan Setup System (45)", nullptr, "st", nullptr, nullptr, Setup},
    {47, "Setup Nama Hotel (46)", nullptr, "nm", nullptr, nullptr, Setup},
    {48, "Setup Kamar (47)", nullptr, "km", nullptr, nullptr, Setup},
    {49, "Setup Pos Pendapatan (48)", nullptr, "po", nullptr, nullptr, Setup},
    {50, "Setup Segmen Tamu (49)", nullptr, "sg", nullptr, nullptr, Setup},
    {51, "Setup Perkiraan Penghubung (50)", nullptr, "pp", nullptr, nullptr, Setup},
    {52, "Setup Properties (51)", nullptr, "sco", nullptr, nullptr, Setup},
    {53, "Setup Spasi Kartu Tagihan (52)", nullptr, "skt", nullptr, nullptr, Setup},
    {54, "Tambah User (53)", nullptr, "tu", nullptr, nullptr, Setup},
    {55, "Edit Password (54)", nullptr, "ep", nullptr, nullptr, Setup},
    {56, "Edit Hak Akses (55)", nullptr, "du", nullptr, nullptr, Setup},
    {57, "Membuka Laporan (56)", nullptr, "Lp", "Picture16", nullptr, Report},
    {58, "Pendapatan Tamu Non Stay (57)", "Pendapatan Tamu Non Stay", "pns", nullptr, nullptr, Cashier},
    {59, "Melihat Statistic History (58)", nullptr, nullptr, nullptr, "chkRoomS", General},
}};

// Indexed by the value of RightsTabIndex, so the order must follow the enum: Cashier is 2 and
// finds the third row, "Cashier" in the editor and "Kasir" in the add-user window.
const std::array<RightsTab, 8> Tabs{{
    {"Reservation", "Reservasi"},
    {"Reception", "Reception"},
    {"Cashier", "Kasir"},
    {"House Keeping", "House Keeping"},
    {"General", "General"},
    {"Report", "Laporan"},
    {"EOD and Export", "EOD dan Export"},
    {"Setup", "Setup"},
}};

// Field is a pointer to a member of RightEffect, so one search serves both name columns. The whole
// name must match, upper and lower case included, and the first match wins. Positions start at 1,
// which leaves 0 free for "not found".
template <typename Field>
int findRight(QStringView name, Field field)
{
    if (name.isEmpty())
        return 0;
    for (const RightEffect &r : Table) {
        const char *n = r.*field;
        // A null cell means the position has no such effect, so the row is passed over.
        if (n && name == QLatin1StringView(n))
            return r.position;
    }
    return 0;
}

} // namespace

// The span looks into a constant that lives as long as the program, so a caller may keep it.
std::span<const RightEffect> rightsTable()
{
    return Table;
}

std::span<const RightsTab> rightsTabs()
{
    return Tabs;
}

// A result of 0 must be handled before asking flagGrants(), which refuses position 0: an entry
// that no right governs would otherwise look like a forbidden one.
int rightOfMenuEntry(QStringView entry)
{
    return findRight(entry, &RightEffect::menuEntry);
}

// "Picture19" gives 4 and "Picture16" gives 57; 0 needs the same care as for menu entries.
int rightOfOverlay(QStringView overlay)
{
    return findRight(overlay, &RightEffect::overlay);
}

// The bounds are tested before at(), which must not be called outside the string. With the flag
// "101", positions 1 and 3 are granted, 2 is refused for its '0' and 4 because the string has
// ended. Positions above 59 are refused even if the string is longer.
bool flagGrants(const QString &flag, int position)
{
    return position >= 1 && position <= static_cast<int>(Table.size()) && position <= flag.size()
        && flag.at(position - 1) == QLatin1Char('1');
}

// Reading the result with rightsBoxes() gives the same boxes back.
QString rightsString(const RightsBoxes &boxes)
{
    QString flag;
    flag.reserve(int(boxes.size()));
    for (const bool granted : boxes)
        flag += QLatin1Char(granted ? '1' : '0');
    return flag;
}

// The way back to a string is not always exact: "1x1" checks boxes 0 and 2, and rightsString()
// then writes "101" followed by 56 zeros. Saving boxes read from such a string thus replaces it
// with a full one.
RightsBoxes rightsBoxes(const QString &flag)
{
    RightsBoxes boxes{};
    // Box indexes start at 0 and positions at 1, hence i + 1.
    for (int i = 0; i < int(boxes.size()); ++i)
        boxes[i] = flagGrants(flag, i + 1);
    return boxes;
}

// The string is taken as it is, without a check of its length; flagGrants() deals with a short one
// when it is read.
void ApplyUserRights(const QString &flag)
{
    LoginState &state = LoginState::instance();
    // Set before the notice goes out, so that a window answering it already reads the new rights.
    state.setFlag(flag);
    state.notifyChanged();
}

} // namespace core
