#pragma once

// The pieces the history layouts share: the history page header and small
// tables of headings and bound fields.

#include "platform/reportlayout.h"

#include <QString>

#include <initializer_list>

namespace reports::layouts {

// Where the history page header puts its rows (twips from Section2's left
// edge). Rows at 0, 288, 576, 864 and 1152: "Nama" with Label2, "Nama
// Laporan" with the title Label4, "Mulai" with Label33, "Sampai dengan"
// with Label34, the print caption with %d and %t, and at its right end
// "Halaman :", the page number, "dari" and the page count.
struct HistoryHeader {
    QString title;
    int captionLeft = 3312; // the captions
    int colonLeft = 4752;   // the centred ":" labels
    int valueLeft = 4896;   // Label2 and Label4
    int periodLeft = 4896;  // Label33, Label34 and the print date
    int pageLeft = 8136;    // "Halaman :"
    int imageLeft = 0;
    int titleWidth = 5040;
    QString printCaption = QStringLiteral("Cetak Per tanggal ");
    bool nameColons = true;  // Label14 and Label15 beside "Nama" and "Nama Laporan"
    bool printColon = true;  // Label24 beside the print caption
    QString pageNumber = QStringLiteral("Label35");
    QString pageCount = QStringLiteral("Label36");
};

// The heights of the bands a history layout sizes: page header (Section2),
// detail (Section1) and report footer (Section5).
struct HistoryHeights {
    int pageHeader, detail, reportFooter = 0;
};

// A history layout in Arial 8.25: the given bands that high, and the history
// page header `header` in Section2.
platform::ReportLayout historyLayout(const QString &name, const QString &preview, int width,
                                     const HistoryHeader &header, HistoryHeights heights,
                                     platform::ReportMargins margins = {720, 360, 720, 720});

struct Heading {
    const char *name, *caption;
    int left, width;
    platform::TextAlign align;
};
// Column headings in the page header at the given top.
void addHeadings(platform::ReportLayout &layout, int top, std::initializer_list<Heading> headings);

struct Bound {
    const char *name, *field;
    int left, width;
    platform::TextAlign align;
    platform::NumberFormat format;
};
void addFields(platform::ReportLayout &layout, const QString &section, int top, std::initializer_list<Bound> fields);

// The archived-reservation layouts: one design, told by its differences.
struct ReservationHistoryPlaces {
    QString name, preview, title;
    QString groupCaption, groupField;
    int groupValueLeft = 1152;
    int width = 9807;
    bool travel = false;      // "Block" over the room, a ninth column "Keterangan" (catatan)
    bool footerRule = false;  // a rule in the report footer
    bool headingsRule = true; // a rule under the headings
};
platform::ReportLayout reservationHistoryLayout(const ReservationHistoryPlaces &places);

} // namespace reports::layouts
