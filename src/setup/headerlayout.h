#pragma once

#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace platform {
class Report;
}

namespace setup {

// One page-header element of the printed bills: a row of table header.
struct HeaderElement {
    const char *keterangan; // row key
    const char *kapsen;     // the page-header control it drives on the bill layouts
    const char *caption;    // its row in the settings window
    bool upper;             // upper block ("Label" group of the title and rules)
    bool valueGroup;        // lower block: "Text (Isi)" group; else "Label"
    const char *shownBox;   // the window's boxes: shown, top (ex), left (ye)
    const char *topBox;
    const char *leftBox;
    int defaultTop;
    int defaultLeft;
};

// The 23 placed elements in the order the window loads and saves them
// (the two logo rows are not among them).
const std::vector<HeaderElement> &headerElements();

// The boxes of the invoice-header settings, as the user sees them.
struct HeaderForm {
    struct Item {
        bool shown = false;
        QString top;  // ex
        QString left; // ye

        friend bool operator==(const Item &, const Item &) = default;
    };
    std::vector<Item> items = std::vector<Item>(headerElements().size()); // as headerElements()
    bool logo = false;        // Combo1: "Diplaying Logo On Invoice & Report"
    bool logoInvoice = false; // chkLogo
    QString title;            // Text51: hdjudul
    QString heading;          // Text52: hdheader

    friend bool operator==(const HeaderForm &, const HeaderForm &) = default;
};

inline const QString DefaultTitle = QStringLiteral("Tagihan (Invoice)");
// The default column heading, 171 characters.
extern const QString DefaultHeading;

// The stored layout: every element's row (shown only for tampil exactly
// 'y'), the logo switch (on unless tampil is exactly 'n'), the invoice logo
// (on for 'y'), the title and heading. A missing row leaves its boxes as a
// new form has them. Reads only. Throws DbError.
HeaderForm loadHeaderForm(const QSqlDatabase &db);

// What "Default" puts into the boxes: every element shown at its default
// place, both logo boxes as the defaults have them (no logo, invoice logo
// ticked), the default title and heading.
HeaderForm defaultHeaderForm();

struct HeaderSave {
    enum Outcome {
        Saved,
        NotANumber, // element `item`'s top (or left) box is no whole number 0-32767
    } outcome = Saved;
    std::size_t item = 0;
    bool left = false;
};

// Checks every position (a whole number from 0 to 32767, blanks around it
// allowed), then writes in one transaction every element's tampil ('y'
// ticked, 'n' not), ex and ye, the rows logo and logoinvoice with ex and ye
// 0, and hdjudul and hdheader. A missing row is created (an element's with
// its control). `loaded` is the layout as the window read it
// (loadHeaderForm): while the stored layout reads otherwise, another desk
// saved meanwhile, and platform::ChangedElsewhere is thrown. Throws DbError;
// either way nothing is written.
HeaderSave saveHeaderForm(const QSqlDatabase &db, const HeaderForm &loaded, const HeaderForm &form);

// The page-header operations of the bill prints. Each works on the report
// of one print (a fresh layout each time), reads the rows at every call and
// only reads. Throw DbError.
//
// ApplyReportHeader: every header row in stored order places its control
// of the page header (Section2) at top ex and left ye and hides it when
// tampil is exactly "n" (it never shows a control); Label4 takes the text of
// hdjudul and Label31 that of hdheader. A row whose control is not in the
// page header is skipped and the rest goes on. A row whose top or left is
// no whole number from 0 to 32767 leaves its control where the layout put
// it, and still hides it when its tampil is "n".
void ApplyReportHeader(const QSqlDatabase &db, platform::Report &report);
// As ApplyReportHeader without placing: the layout keeps its positions.
void ApplyBillHeaderLayout(const QSqlDatabase &db, platform::Report &report);
// Label2, Label18 and Label34 take the hotel's name, address and phone.
void ApplyHotelIdentity(const QSqlDatabase &db, platform::Report &report);
// Image1 takes the hotel logo under the shared logo rule; an unreadable
// file gives no logo.
void ApplyHotelLogo(const QSqlDatabase &db, platform::Report &report);

} // namespace setup
