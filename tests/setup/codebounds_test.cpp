// The code boxes of the posting-code and partner entries: each takes no
// more than every print holds (the layout check fills a code at this
// length), and a code stored longer, from before the bound, shows whole
// and its record saves under it.
#include "roomsetup.h"

#include "core/loginstate.h"
#include "records/textlengths.h"
#include "setup/daftartravel.h"
#include "setup/isipos.h"
#include "setup/isitravel.h"
#include "setup/partners.h"
#include "setup/pospendapatan.h"
#include "setup/revenueaccounts.h"
#include "support/rows.h"

#include <QTest>

#include <functional>

namespace {

using platform::windows;

class CodeBoundsTest : public roomsetup::SampleHotelWithRights {};

// One entry window's code box: how the clerk reaches it for a new record
// and for a stored one, and what an update changes.
struct CodeBox {
    const char *what;
    QString entry; // the entry window's name
    // Has to stay below 12, the length of the long code used in the loop, or the stored record
    // would not exceed the bound.
    int most;
    std::function<QLineEdit *()> add;                 // the entry for a new record
    // Writes straight to the table, because the entry's own box would not take a code this long.
    std::function<void(const QString &)> store;       // a record under that code, as another desk left it
    // Gives null when the list has no such row or no entry opens, so the loop can stop with a
    // failure instead of following a null pointer.
    std::function<QLineEdit *(const QString &)> edit; // the stored record opened for an update
    // Works on the entry that edit left open, so edit has to come first.
    std::function<void(const QString &)> update;      // the name changed to this and the update saved
    std::function<QString(const QString &)> name;     // the name stored under the code
};

// Runs the same two steps on each box: typing into a new record to see the bound, then opening,
// renaming and saving a record whose code is already longer. The windows are driven through their
// lists and buttons, while the stored results are read back with SQL.
TEST_F(CodeBoundsTest, ACodeTakesWhatThePrintsHoldAndALongerStoredOneShowsAndSavesWhole)
{
    auto postingList = [] {
        windows().show(setup::pospendapatan::Name, handoffs::pospendapatanSetup{.publishRates = true});
        return windows().find<setup::pospendapatan>(setup::pospendapatan::Name);
    };
    auto postingEntry = [] { return windows().find<setup::isipos>(setup::isipos::Name); };
    auto partnerList = [] {
        // Closing first makes each call open the list afresh, after the rows that were written
        // straight to the table.
        windows().close(setup::daftartravel::Name);
        return testsupport::open<setup::daftartravel>(setup::daftartravel::Name);
    };
    auto partnerEntry = [] { return windows().find<setup::isitravel>(setup::isitravel::Name); };

    // The closures hold the window finders above by reference, so this table must not outlive the
    // test body.
    const CodeBox boxes[] = {
        {"posting code", setup::isipos::Name, setup::PostingCodeLength,
         [&] {
             postingList()->Command1->click();
             return postingEntry() ? postingEntry()->Text1 : nullptr;
         },
         [&](const QString &kode) {
             testsupport::insertPostingCode(
                 db(), {.kode = kode, .keterangan = QStringLiteral("MINIBAR"), .jenis = "+", .perkiraan = "4109",
                        .deskripsi = "PENDAPATAN LAIN-LAIN", .tax = "N", .service = "N", .aktif = "Y", .kas = "N",
                        .include = "N", .piutang = "N", .pos = "N", .lock = "N", .pendapatan = "N", .paket = "S",
                        .Type = "-", .travel = QString(), .nilai = 1000000, .urut = "-", .today = 0});
         },
         [&](const QString &kode) -> QLineEdit * {
             setup::pospendapatan *l = postingList();
             // Column 1 of this list holds the code; the partner list has it in column 2. A code
             // that is not listed gives -1, which must not reach goToRow.
             const int row = int(testsupport::column(l->FlexGrid, 1).indexOf(kode));
             if (row < 0)
                 return nullptr;
             l->FlexGrid->goToRow(row);
             l->Command2->click();
             // An entry standing open for a new record also has a Text1, so the mode is checked
             // before the box counts as the stored record's.
             return postingEntry() && postingEntry()->inUpdateMode() ? postingEntry()->Text1 : nullptr;
         },
         [&](const QString &name) {
             postingEntry()->Text2->setText(name);
             postingEntry()->Command2->click();
         },
         [&](const QString &kode) {
             return scalar(QStringLiteral("SELECT keterangan FROM pos WHERE kode = ?"), {kode});
         }},
        {"partner code", setup::isitravel::Name, setup::PartnerCodeLength,
         [&] {
             partnerList()->Command1->click();
             return partnerEntry() ? partnerEntry()->Text1 : nullptr;
         },
         [&](const QString &kode) {
             // As the sample's company, under another code.
             exec(QStringLiteral(
                      "INSERT INTO travel (jenis, kode, nama, alamat, kota, telp, email, kontak, web, catatan, berlaku,"
                      " allotment, allotuse, Status, tampil, kodepel, namapel, noperkiraan, namaperkiraan)"
                      " SELECT jenis, ?, 'PT MITRA', alamat, kota, telp, email, kontak, web, catatan, berlaku,"
                      " allotment, allotuse, Status, tampil, kodepel, namapel, noperkiraan, namaperkiraan"
                      " FROM travel WHERE kode = 'CMP01'"),
                  {kode});
         },
         [&](const QString &kode) -> QLineEdit * {
             setup::daftartravel *l = partnerList();
             const int row = int(testsupport::column(l->FlexGrid, 2).indexOf(kode));
             if (row < 0)
                 return nullptr;
             l->FlexGrid->goToRow(row);
             l->Command3->click();
             return partnerEntry() ? partnerEntry()->Text1 : nullptr;
         },
         [&](const QString &name) {
             partnerEntry()->Text2->setText(name);
             partnerEntry()->Command3->click();
         },
         [&](const QString &kode) { return scalar(QStringLiteral("SELECT nama FROM travel WHERE kode = ?"), {kode}); }},
    };

    // Sixteen different letters, so a cut at the wrong end or place shows in the comparison: with
    // a bound of 4 the box would have to read ABCD.
    const QString typed = QStringLiteral("ABCDEFGHIJKLMNOP");
    const QString longer = QStringLiteral("AALONGERCODE");
    for (const CodeBox &b : boxes) {
        SCOPED_TRACE(b.what);
        // These two checks guard the samples themselves. If a bound grew to 12 or more, the stored
        // code would no longer be too long and the second half would prove nothing.
        ASSERT_LT(b.most, typed.size());
        ASSERT_GT(longer.size(), b.most);
        QLineEdit *code = b.add();
        ASSERT_NE(code, nullptr);
        code->clear();
        code->setFocus();
        // Sent as key presses, the way a clerk fills the box, so whatever limits typing applies to
        // each letter.
        QTest::keyClicks(code, typed);
        EXPECT_EQ(code->text(), typed.left(b.most));
        // The typed code is not saved. The entry is closed so that the search for the edit window
        // cannot return this one, still set up for a new record.
        windows().close(b.entry);

        b.store(longer);
        code = b.edit(longer);
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->text(), longer);
        b.update(QStringLiteral("RENAMED"));
        // Looked up under the full code: had the save cut it, no row would match and the new name
        // would not come back.
        EXPECT_EQ(b.name(longer), QStringLiteral("RENAMED"));
        windows().close(b.entry);
    }
}

// A posting code's description and a partner's name and address take what
// the prints hold; a record stored with longer ones shows them whole and an
// update keeps them.
TEST_F(CodeBoundsTest, DescriptionsNamesAndAddressesTakeWhatThePrintsHoldAndLongerStoredOnesSaveWhole)
{
    // 55 characters, and the address below has 64. The three checks that follow stop the test
    // should a bound ever reach these lengths.
    const QString longName = QStringLiteral("PT MITRA WISATA NUSANTARA INTERNASIONAL SEJAHTERA ABADI");
    const QString longAddress = QStringLiteral("JL. JENDERAL GATOT SUBROTO KAVLING 52 MERDEKA RAYA BANDUNG UTARA");
    ASSERT_GT(longName.size(), records::CompanyNameLength);
    ASSERT_GT(longName.size(), records::DescriptionLength);
    ASSERT_GT(longAddress.size(), records::AddressLength);

    // The partner.
    auto partnerList = [] {
        windows().close(setup::daftartravel::Name);
        return testsupport::open<setup::daftartravel>(setup::daftartravel::Name);
    };
    auto partnerEntry = [] { return windows().find<setup::isitravel>(setup::isitravel::Name); };
    partnerList()->Command1->click();
    ASSERT_NE(partnerEntry(), nullptr);
    // Read on a new record's entry, where no stored text can have influenced the limit.
    EXPECT_EQ(partnerEntry()->Text2->maxLength(), records::CompanyNameLength);
    EXPECT_EQ(partnerEntry()->Text3->maxLength(), records::AddressLength);
    windows().close(setup::isitravel::Name);
    // Set by SQL to get past the limits just checked, as a record from before them would be.
    exec(QStringLiteral("UPDATE travel SET nama = ?, alamat = ? WHERE kode = 'CMP01'"), {longName, longAddress});
    {
        setup::daftartravel *l = partnerList();
        const int row = int(testsupport::column(l->FlexGrid, 2).indexOf(QStringLiteral("CMP01")));
        ASSERT_GE(row, 0);
        l->FlexGrid->goToRow(row);
        l->Command3->click();
    }
    ASSERT_NE(partnerEntry(), nullptr);
    // QLineEdit also cuts text set by the program to its maxLength, so reading back the whole name
    // shows that the limit was not applied to the stored value.
    EXPECT_EQ(partnerEntry()->Text2->text(), longName);
    EXPECT_EQ(partnerEntry()->Text3->text(), longAddress);
    // Only the town is changed, so the save has a visible effect while the long name and address
    // should come back untouched.
    partnerEntry()->Text4->setText(QStringLiteral("CIMAHI"));
    partnerEntry()->Command3->click();
    // Joined into one value so that a single comparison covers all three columns; in SQL a NULL in
    // one of them makes the whole result NULL, which fails as well.
    EXPECT_EQ(scalar(QStringLiteral("SELECT nama || '|' || alamat || '|' || kota FROM travel WHERE kode = 'CMP01'")),
              longName + QLatin1Char('|') + longAddress + QStringLiteral("|CIMAHI"));
    windows().close(setup::isitravel::Name);

    // The posting code.
    auto postingList = [] {
        windows().show(setup::pospendapatan::Name, handoffs::pospendapatanSetup{.publishRates = true});
        return windows().find<setup::pospendapatan>(setup::pospendapatan::Name);
    };
    auto postingEntry = [] { return windows().find<setup::isipos>(setup::isipos::Name); };
    postingList()->Command1->click();
    ASSERT_NE(postingEntry(), nullptr);
    EXPECT_EQ(postingEntry()->Text2->maxLength(), records::DescriptionLength);
    windows().close(setup::isipos::Name);
    // The code is short here, so the description is the only text over its bound.
    testsupport::insertPostingCode(
        db(), {.kode = QStringLiteral("MB"), .keterangan = longName, .jenis = "+", .perkiraan = "4109",
               .deskripsi = "PENDAPATAN LAIN-LAIN", .tax = "N", .service = "N", .aktif = "Y", .kas = "N",
               .include = "N", .piutang = "N", .pos = "N", .lock = "N", .pendapatan = "N", .paket = "S",
               .Type = "-", .travel = QString(), .nilai = 1000000, .urut = "-", .today = 0});
    {
        setup::pospendapatan *l = postingList();
        const int row = int(testsupport::column(l->FlexGrid, 1).indexOf(QStringLiteral("MB")));
        ASSERT_GE(row, 0);
        l->FlexGrid->goToRow(row);
        l->Command2->click();
    }
    ASSERT_NE(postingEntry(), nullptr);
    // Makes sure the save below updates the row for MB and is not the entry of a new record.
    ASSERT_TRUE(postingEntry()->inUpdateMode());
    EXPECT_EQ(postingEntry()->Text2->text(), longName);
    // Changes urut from the stored - to 7, which proves that the save took place; the unchanged
    // description alone would look the same without one.
    postingEntry()->Text3->setText(QStringLiteral("7"));
    postingEntry()->Command2->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT keterangan || '|' || urut FROM pos WHERE kode = 'MB'")),
              longName + QStringLiteral("|7"));
    windows().close(setup::isipos::Name);
}

} // namespace
