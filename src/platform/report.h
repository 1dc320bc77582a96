#pragma once

// One print of a layout: a fresh copy of the layout, a snapshot of rows, and
// the outputs (preview, direct print, PDF, and for tests the placed items).
//
//   platform::Report r(cashier::layouts::CetakTagFull());
//   r.setRows(platform::snapshotRows(db, "select * from tagihanCtk order by ID"));
//   r.setCaption("Label12", ": " + folio);
//   r.control("Section1", "tNo").box.left = s1;
//   r.setTopMargin(ma);
//   if (!r.printDirect(&why)) ...         // or r.preview(); or r.writePdf(path)
//
// Band flow: the report header once at the top of page 1, the page header at
// the top of every page, one detail band per row (group bands around runs of
// rows), the page footer at the bottom of every page and the report footer
// right after the last row. A band that would cross into the page footer
// starts a new page. Page positions are measured from the paper's edge: a
// band's controls land at margin + section offset + box.

#include "platform/reportlayout.h"

#include <QDateTime>
#include <QPageSize>
#include <QSizeF>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class QPagedPaintDevice;
class QPrinter;
class QSqlQuery;
class QWidget;

namespace platform {

class LaidOutReport;
class ReportPreview;
class ReportSource;

// One row of data: column names with their values, in the source's order.
// Columns are found without regard to case.
//
// The rows of one read share one list of column names: a row holds only its
// values, so a report of a hundred thousand rows does not keep a hundred
// thousand copies of its names.
class ReportRow {
public:
    using Columns = std::shared_ptr<const std::vector<QString>>;

    ReportRow() = default;
    ReportRow(std::initializer_list<std::pair<QString, QVariant>> cells);
    // Values under names shared with other rows: one value per name, the
    // names differing without regard to case.
    ReportRow(Columns columns, std::vector<QVariant> values) : m_columns(std::move(columns)), m_values(std::move(values)) {}

    // A shared list of names for rows built with the constructor above.
    static Columns columns(std::vector<QString> names);

    // Sets a column, replacing one of the same name.
    void set(const QString &column, const QVariant &value);
    bool has(const QString &column) const { return indexOf(column) >= 0; }
    // An invalid QVariant when the row has no such column.
    QVariant value(const QString &column) const;
    // The position of a column (without regard to case), or -1; with at()
    // a caller reading many rows of one source finds the column once.
    int indexOf(const QString &column) const;
    const QVariant &at(int index) const { return m_values[std::size_t(index)]; }
    const Columns &columnNames() const { return m_columns; }

private:
    Columns m_columns;
    std::vector<QVariant> m_values;
};

using ReportRows = std::vector<ReportRow>;

// Copies the rows the query has not yet passed (an executed query). The
// report keeps the copy, so the source may change while a preview is open.
ReportRows snapshotRows(QSqlQuery &query);
// Runs the statement with its values bound in order and copies every row.
// Throws DbError when it fails.
ReportRows snapshotRows(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values = {});

// A control as it landed on paper: box in twips from the paper's top-left
// corner. `text` is what prints: a text cut at the box's width, keeping its
// start; `fullText` what the control held before the cut. A figure (an
// amount, a date, a time: digits with their signs and separators) is never
// cut: one too wide for its box takes the free room of its band beside it
// (`box` and `text` then show where and what it prints), or is set smaller
// (`font`), or else prints "###". Lines carry no text; an image carries the
// name of its picture file.
struct PlacedItem {
    int page = 0; // 1-based
    QString section;
    QString control;
    ReportControlKind kind = ReportControlKind::Label;
    TwipBox box;
    QString text;
    QString fullText;
    ReportFont font;
    TextAlign align = TextAlign::Left;
    LineStyle lineStyle = LineStyle::Solid;
    // A growing label, or a shrinking text too wide for one line: the whole
    // text, wrapped in its box.
    bool wraps = false;
};

// What ends a text that may shrink (ReportControl::canShrink) and goes on
// past the lines its box holds at the least size: a reader sees that the
// text printed is not all of it.
inline constexpr QChar GoesOnMark{u'\u2026'};

// A band as it landed: `row` is the index of the detail row, -1 for others.
struct PlacedBand {
    int page = 0;
    QString section;
    int top = 0;
    int height = 0;
    int row = -1;
};

// The rectangle an item's printed text covers on paper, in twips: its
// glyphs as painted (top-aligned, placed by the alignment, one line unless
// it wraps). A line or image covers its box; a text item with no text,
// nothing (an empty box).
TwipBox inkBox(const PlacedItem &item);

// How far a text in the font advances on paper, in twips, as the layer
// measures and paints it.
double textAdvance(const QString &text, const ReportFont &font);

// A column heading worded as groups apart by runs of two blanks or more
// ("No      Date      Bill Number ..."), one group over each column, set
// again so each group starts over its column's left (`lefts`, from where
// the heading itself starts) in the heading's font: the blanks before a
// group are as many as reach its column, one at least, so a group wider
// than its column pushes the next on, a blank apart. A heading of another
// number of groups is given back as it is.
QString headingOverColumns(const QString &caption, const ReportFont &font, const std::vector<double> &lefts);

// The heading control's caption set over its columns as headingOverColumns
// sets it, at the control's own font (the layout's, `layoutFont`, when it
// has none); where so set it passes its box, at the largest smaller size,
// in quarter points down to three fifths of its own, at which it sits in
// its box with a blank to spare, set on the control and on the baseline
// the heading has at its own size. Set smaller as a whole, a heading would
// no longer stand over its columns. A left of 0 or less places its group a
// blank after the one before it (a word naming no column). A caption of
// another number of groups is left as it is, font and all.
void setHeadingOverColumns(ReportControl &heading, const ReportFont &layoutFont, const std::vector<double> &lefts);

struct ReportPages {
    int pageCount = 0;
    QSizeF paper; // twips
    std::vector<PlacedBand> bands;
    std::vector<PlacedItem> items; // visible controls only, in paint order

    std::vector<PlacedItem> itemsOf(const QString &control) const;
    std::vector<PlacedItem> itemsOnPage(int page) const;
};

// What a report builder does when a read fails or there is nothing to print.
enum class OnFailure {
    PassOver, // a failed query prints no rows, a picture that does not load prints none
    Stop,     // the builder's own text, no preview
};

class Report {
public:
    explicit Report(ReportLayout layout);

    ReportLayout &layout() { return m_layout; }
    const ReportLayout &layout() const { return m_layout; }
    QString name() const { return m_layout.name(); }

    // Rows to print, one detail band each, in the given order. Throws
    // ReportError when the rows lack a field that a control binds, shown or
    // hidden (checked on the first row; an empty snapshot is always accepted).
    void setRows(ReportRows rows);
    // The snapshot; none for a report from a source.
    const ReportRows &rows() const;
    // In place of a snapshot: rows read from the source in short steps
    // whenever they are laid out or placed (reportsource.h), so a long
    // report holds no more of them than the pages it places. Fields are
    // checked as setRows() does, on the source's first row (one short
    // statement); throws ReportError, or DbError when that read fails.
    void setSource(std::shared_ptr<const ReportSource> source);
    const std::shared_ptr<const ReportSource> &source() const { return m_source; }
    // The rows to print: the snapshot, or every row the source now gives.
    ReportRows readRows() const;

    // Controls by name; an unknown name throws ReportError.
    ReportControl &control(const QString &controlName) { return m_layout.control(controlName); }
    ReportControl &control(const QString &sectionName, const QString &controlName)
    {
        return m_layout.control(sectionName, controlName);
    }
    void setCaption(const QString &controlName, const QString &caption);
    void setVisible(const QString &controlName, bool visible);
    // Loads the picture file into an image control. False (and an empty
    // picture) when the file cannot be read; an unknown name throws.
    bool loadPicture(const QString &controlName, const QString &file);

    void setMargins(ReportMargins margins) { m_layout.setMargins(margins); }
    void setLeftMargin(int twips);
    void setTopMargin(int twips);
    void setBottomMargin(int twips);
    // The layout font; controls without a font of their own follow it.
    void setFont(const ReportFont &font) { m_layout.setFont(font); }
    void setFontName(const QString &family);
    void setFontSize(double points);

    // The paper for PDF output and for paginate(): A4. Direct print and
    // preview use their printer's paper.
    QPageSize paper() const { return m_paper; }

    // Lays the rows out: on this report's paper, or on a paper of the given
    // size in twips. Page numbers and the page count are final.
    ReportPages paginate() const;
    ReportPages paginate(QSizeF paperTwips) const;

    // Paints every page on a device whose origin is the paper's edge.
    // False when the painter cannot start. `laidOut`, when given and laid
    // out from this report on the same paper (a preview's pages), is
    // finished and painted in place of a pass of its own, so the rows are
    // not read down again; on other paper it is passed over.
    bool render(QPagedPaintDevice &device, QSizeF paperTwips, const LaidOutReport *laidOut = nullptr) const;

    // Writes a PDF file on this report's paper. False, with the reason,
    // when the file cannot be written. `laidOut` as for render().
    bool writePdf(const QString &path, QString *error = nullptr, const LaidOutReport *laidOut = nullptr) const;
    // The printer and the preview come with the library with the windows
    // (reportpreview.cpp); the widget-free library lays out, paints and
    // writes PDF only, and code that links only it calls none of these three.
    // Prints every page on the given printer at its paper, from its edge.
    bool printTo(QPrinter &printer, QString *error = nullptr, const LaidOutReport *laidOut = nullptr) const;
    // Prints every page on the default printer without a dialog. False,
    // with the reason, when there is no printer or printing fails; callers
    // set their printed flags only after true.
    bool printDirect(QString *error = nullptr) const;

    // Opens a modeless preview window of a copy of this report (navigation,
    // zoom, print with a dialog, save as PDF) and returns at once. The
    // window deletes itself when closed.
    ReportPreview *preview(QWidget *parent = nullptr) const;

private:
    ReportLayout m_layout;
    // Shared by the copies of the report (a preview, a recorded output):
    // the rows are never changed in place, only replaced whole.
    std::shared_ptr<const ReportRows> m_rows = std::make_shared<const ReportRows>();
    std::shared_ptr<const ReportSource> m_source;
    QPageSize m_paper{QPageSize::A4};
};

} // namespace platform
