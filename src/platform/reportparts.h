#pragma once

// The report's own parts, shared by its files and by nothing else (callers
// include platform/report.h and platform/laidoutreport.h):
//   reportrows.cpp       a report's rows and their snapshot;
//   report.cpp           the report: its rows, its settings, its outputs;
//   reportfitting.cpp    a text fitted to its box: measured, shrunk, a
//                        figure set beside its box or smaller, a growing
//                        label grown;
//   reportvalues.cpp     what a control shows in a band: its caption's
//                        tokens, a field's value, a run's sums;
//   reportplacement.cpp  a band's controls placed on their page, and painted;
//   reportwalk.h         the walk of the bands down the rows and pages;
//   laidoutreport.cpp    the one pass that finds where each page begins,
//                        and the pages placed on demand.

#include "platform/report.h"
#include "platform/money.h"

#include <QDateTime>
#include <QFont>
#include <QString>

#include <cstddef>
#include <vector>

class QPainter;

namespace platform::detail {

// --- text: reportfitting.cpp

QFont qtFont(const ReportFont &f);
QString fitted(const QString &text, const ReportFont &font, int width);
bool isFigureCaption(const QString &text);
bool isTypedFigure(const QVariant &value);
ReportLayout grown(const ReportLayout &layout);
void fitFigures(std::vector<PlacedItem> &items, std::size_t first, const std::vector<bool> &figure, int leftLimit,
                int rightLimit);
bool shrinkToFit(PlacedItem &item, double leastSize = 0);

// --- what a band shows: reportvalues.cpp

struct TokenContext {
    int page = 1;
    int pages = 1;
    QDateTime now;
    QString title;
    bool twoDigitYear = false; // %d as "15/03/24"
};

// The sums and counts of a run of rows, for each field that a function
// control reads: carried as values, so a sum over rows no longer held is
// the sum they made when they were read.
struct Sums {
    struct Field {
        MoneySum sum;
        int count = 0;
        bool bad = false; // a value that is no amount: the sum prints the mark
    };
    int rows = 0;
    // One block for every field: a long report keeps a run's sums for each
    // page it crosses into.
    std::vector<Field> fields;
};

// The fields the function controls of a layout read, each once (without
// regard to case).
class SumFields {
public:
    explicit SumFields(const ReportLayout &layout)
    {
        for (const ReportSection *s : layout.sections())
            for (const ReportControl &c : s->controls)
                if (c.kind == ReportControlKind::Function && !c.field.isEmpty() && indexOf(c.field) < 0)
                    m_fields.push_back(c.field);
    }

    int indexOf(const QString &field) const
    {
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }

    Sums none() const
    {
        Sums s;
        s.fields.resize(m_fields.size());
        return s;
    }

    // Adds a row: its values themselves, never their printed text, so a sum
    // is exact over the whole int64 range. A value that is no number (text
    // included: a report's rows carry their amounts as values) makes the
    // sum print the mark, never a part of the sum.
    void add(Sums &s, const ReportRow &row)
    {
        ++s.rows;
        if (row.columnNames() != m_names) {
            m_names = row.columnNames();
            m_column.clear();
            for (const QString &f : m_fields)
                m_column.push_back(row.indexOf(f));
        }
        static const QVariant missing;
        for (std::size_t f = 0; f < m_fields.size(); ++f) {
            const QVariant &v = m_column[f] >= 0 ? row.at(m_column[f]) : missing;
            const QMetaType type = v.metaType(); // asked once: every row of every level comes here
            if (type.id() == QMetaType::UnknownType || v.isNull())
                continue; // neither counted nor added
            Sums::Field &field = s.fields[f];
            if (type == QMetaType::fromType<Money>()) {
                // Most summed fields hold amounts: counted and added as
                // below, without asking for their text row after row.
                static const bool counted = !QVariant::fromValue(Money()).toString().isEmpty();
                if (counted)
                    ++field.count;
                if (!field.bad)
                    field.sum += *static_cast<const Money *>(v.constData());
                continue;
            }
            if (!v.toString().isEmpty())
                ++field.count;
            if (field.bad || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
                continue;
            const std::optional<Money> amount = reportAmount(v);
            if (amount)
                field.sum += *amount;
            else
                field.bad = true;
        }
    }

private:
    std::vector<QString> m_fields;
    // The names m_column was found in, held: rows of a source come and go,
    // and a freed list's address may come back with other names.
    ReportRow::Columns m_names;
    std::vector<int> m_column;
};

inline bool takesRoom(const ReportSection &s)
{
    return s.visible && s.height > 0;
}

// The rows a band's sums and counts cover: every row, its own row, or the
// run of rows of one group level that starts at `first`.
constexpr int WholeReport = -1;
constexpr int OwnRow = -2;

struct Band {
    const ReportSection *section = nullptr;
    int page = 0;
    int top = 0;
    int row = -1;          // the row whose fields the band shows
    int over = WholeReport; // what its sums cover: WholeReport, OwnRow or a group level
    int first = -1;         // the first row of the level's run
    bool detail = false;
};

// What the bands of a page read: the rows they show and the sums their
// function controls print.
class BandValues {
public:
    virtual ~BandValues() = default;
    virtual const ReportRow &row(int row) = 0;
    // None while the sums are not yet known.
    virtual const Sums *sums(const Band &band) = 0;
    virtual const SumFields &fields() const = 0;
};

QString aggregateText(const ReportControl &c, const Sums *sums, const SumFields &fields);
QString labelText(const ReportControl &c, const ReportFont &font, const TokenContext &ctx);
QString controlText(const ReportControl &c, const ReportFont &font, const Band &b, BandValues &rows,
                    const TokenContext &ctx);
bool holdsFigure(const ReportControl &c, const Band &b, BandValues &rows, const QString &text);

// --- placing: reportplacement.cpp

PlacedItem placedItem(const ReportControl &c, const Band &b, const ReportLayout &layout, BandValues &rows,
                      const TokenContext &ctx);
void placeBands(std::vector<PlacedItem> &out, const Band *first, const Band *last, const ReportLayout &layout,
                BandValues &rows, TokenContext ctx);
void paintItem(QPainter &p, const PlacedItem &item, const ReportLayout &layout);

} // namespace platform::detail
