// The conventions every window follows, read from the sources like the
// layering:
// - a message never shows an exception's own text (a DbError's what() is
//   the query and the driver's text: platform::reportFailure says it),
//   neither directly nor through a variable that took it, and no file but
//   the message layer names a message box or an input dialog;
// - a window class holds no SQL (its folder's logic files do), whether
//   written as one literal or as pieces joined, nor runs SQL through any
//   query helper of platform/ (every function there that takes SQL text),
//   wherever the text is kept;
// - a text the windows share is spelled once, in platform/texts.h, neither
//   whole nor in pieces joined;
// - a window's name is spelled by its class (T::Name) and, for the other
//   folders, in handoffs/; nobody else hands the registry a literal name,
//   nor a variable that a literal name set, nor keeps one in a table (an
//   entry of a braced list) to hand over later;
// - a builder (a free function or member that takes arguments, returns a
//   control or a layout, or hands one back through a parameter, and makes
//   a control) lives beside the window it serves: in an anonymous
//   namespace of its file, or, shared by two files of its folder, in that
//   folder; a window's member is never one (its construction steps take
//   no arguments), and a lambda is its function's own. A builder of
//   platform/controls serves at least two folders;
// - a right is asked by its English name (LoginState::mayTakeDeposits()),
//   never by its position or box name, outside the login state and the
//   rights table;
// - a window's state is a typed value, never read back from a box: a box
//   that is hidden for good (made by platform::hiddenField, or hidden and
//   never shown again in its window's files) is never read, and from a box
//   the clerk cannot type in (read-only or disabled for good in its
//   window's files, shown, a total, a label; made one by one, or through a
//   table of boxes that a loop, or a helper handed the table, makes
//   read-only) no amount is parsed and no
//   key is taken: its text, or a local copied from it (as it is or through
//   string calls, such as trimmed()), is not stored into a record's field
//   or the window's member (m_), nor handed to a function (other than one
//   that shows it: a message, a message's text, a print's captions; or the
//   window's own member, which is followed into), nor compared, nor read as
//   a number; nor is such a box handed whole to a helper (a function,
//   lambda or member of its window's files or its folder, or one of
//   records/ or platform/) that reads its text so, nor is such a box read
//   where a table's element holds it (by index, or through a loop's
//   element or a reference to one); and a key or an amount is the value
//   a grid's or list's row holds, never the text of a cell as shown (a
//   Grid's text(row, column), an item's text()), which is used so only to
//   be shown, gathered for a print, or compared with shown text, and is
//   never returned (its caller could not tell it from the value).
// Places known before the rules were checked stand in Known below, each on
// its own line, so that a new fault fails at once and a mended one asks to
// be struck off.

#include "app/registerall.h"
#include "app/sourcescan.h"
#include "platform/windowregistry.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>

namespace {

// Faults the rules found when they were first checked and that are not
// mended yet, each "rule: file: what" on its own line; strike a line off
// when its place is mended. A rule learnt later lists here what it finds in
// the tree until that is mended too.
const QStringList Known = {};

// Window names that are also the names of tables, columns, menu entries or
// captions: a table's cell holding one of them is read as that, not as the
// window ("tagihan" the folio lines' table, "lokasi" a room's location
// column, "Menu" the menu bar's entry, "ARR" a figure's caption).
const QStringList NamesOfOtherThings = {
    QStringLiteral("ARR"),        QStringLiteral("Laporan"),    QStringLiteral("lokasi"), QStringLiteral("Menu"),
    QStringLiteral("nationality"), QStringLiteral("penghubung"), QStringLiteral("tagihan"),
};

// The shared texts of platform/texts.h by their value ("Pesan" -> Pesan).
QHash<QString, QString> sharedTexts(const QString &srcRoot)
{
    static const QRegularExpression constant(
        QStringLiteral(R"re(inline const QString (\w+) = QStringLiteral\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\))re"));
    static const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QHash<QString, QString> out;
    QFile f(QDir(srcRoot).filePath(QStringLiteral("platform/texts.h")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    auto m = constant.globalMatch(QString::fromUtf8(f.readAll()));
    while (m.hasNext()) {
        const auto c = m.next();
        QString value;
        auto p = piece.globalMatch(c.captured(2));
        while (p.hasNext())
            value += p.next().captured(1);
        out.insert(value, c.captured(1));
    }
    return out;
}

// What the rules know of the program: its window classes (by their C++
// name) with the window names they carry.
struct Program {
    QHash<QString, QString> windowClasses; // class -> window name
};

// The files that hold each class: where it is declared and where its
// members are defined.
QHash<QString, QSet<QString>> classFiles(const QList<testsupport::SourceFile> &files)
{
    static const QRegularExpression member(QStringLiteral(R"(\b(\w+)::~?\w+\s*\()"));
    static const QRegularExpression declared(QStringLiteral(R"(\bclass\s+(\w+)\b\s*(?:final\s*)?:)"));
    QHash<QString, QSet<QString>> out;
    for (const auto &f : files) {
        for (const QRegularExpression *re : {&member, &declared}) {
            auto m = re->globalMatch(f.text);
            while (m.hasNext())
                out[m.next().captured(1)].insert(f.path);
        }
    }
    return out;
}

QString firstLine(const QString &text)
{
    return text.section(QLatin1Char('\n'), 0, 0).simplified();
}

QString fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(f.readAll()) : QString();
}

// The builders platform/controls declares, by name.
QStringList controlBuilders(const QString &srcRoot)
{
    static const QRegularExpression declared(QStringLiteral(R"(^Q\w+\s*\*\s*(\w+)\s*\()"),
                                             QRegularExpression::MultilineOption);
    QStringList out{QStringLiteral("named")};
    auto m = declared.globalMatch(fileText(QDir(srcRoot).filePath(QStringLiteral("platform/controls.h"))));
    while (m.hasNext())
        out << m.next().captured(1);
    return out;
}

// The query helpers of platform/: every function or class its headers
// declare with SQL text to run.
QStringList queryHelpers(const QString &srcRoot)
{
    QStringList out;
    const QDir platform(QDir(srcRoot).filePath(QStringLiteral("platform")));
    for (const QString &header : platform.entryList({QStringLiteral("*.h")}, QDir::Files, QDir::Name)) {
        const QString text = testsupport::withoutComments(fileText(platform.filePath(header)));
        for (const QString &parameter : {QStringLiteral("sql"), QStringLiteral("script")})
            out += testsupport::declaredWithParameter(text, parameter);
    }
    out.removeDuplicates();
    return out;
}

// A call of one of the names: qualified by platform::, or bare where the
// file brings the name (or all of platform) in with a using declaration.
QRegularExpression callOf(const QStringList &names, const QString &text)
{
    QStringList bare;
    for (const QString &n : names) {
        if (text.contains(QRegularExpression(QStringLiteral(R"(\busing\s+(?:namespace\s+platform\s*;|platform::%1\s*;))").arg(n))))
            bare << n;
    }
    QString pattern = QStringLiteral(R"(\bplatform::(?:%1)\b\s*[({<])").arg(names.join(QLatin1Char('|')));
    if (!bare.isEmpty())
        pattern += QStringLiteral(R"(|(?<![\w.:>])(?:%1)\s*[({<])").arg(bare.join(QLatin1Char('|')));
    return QRegularExpression(pattern);
}

qsizetype closingBracket(const QString &text, qsizetype open);
QString parameterName(const QString &parameters, int index);

// The parts of a list at its top level, split at its commas (brackets,
// angle brackets and literals kept whole), each trimmed.
QStringList topLevelParts(const QString &list)
{
    QStringList parts{QString()};
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list.at(i);
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\') && i + 1 < list.size())
                parts.last() += c, parts.last() += list.at(++i);
            else
                parts.last() += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            quote = c;
        else if (QStringLiteral("([{<").contains(c))
            ++depth;
        else if (QStringLiteral(")]}>").contains(c) && !(c == QLatin1Char('>') && i > 0 && list.at(i - 1) == QLatin1Char('-')))
            --depth;
        if (c == QLatin1Char(',') && depth == 0)
            parts << QString();
        else
            parts.last() += c;
    }
    for (QString &p : parts)
        p = p.trimmed();
    if (parts.size() == 1 && parts.first().isEmpty())
        return {};
    return parts;
}

// The fields of the structs a text declares, in their order, by struct
// ("struct Kind { QLineEdit *kode, *desc; QPushButton *pick; };" gives
// kode, desc, pick). Member functions are no fields.
QHash<QString, QStringList> structFields(const QString &text)
{
    static const QRegularExpression declared(QStringLiteral(R"(\bstruct\s+(\w+)\s*\{([^{}]*)\})"));
    static const QRegularExpression name(QStringLiteral(R"(([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*$)"));
    QHash<QString, QStringList> out;
    auto m = declared.globalMatch(text);
    while (m.hasNext()) {
        const auto s = m.next();
        QStringList fields;
        for (QString statement : s.captured(2).split(QLatin1Char(';'))) {
            statement = statement.section(QLatin1Char('='), 0, 0);
            if (statement.contains(QLatin1Char('(')))
                continue;
            const QStringList declarators = topLevelParts(statement);
            for (const QString &d : declarators)
                if (const auto n = name.match(d); n.hasMatch() && !d.trimmed().isEmpty())
                    fields << n.captured(1);
        }
        out.insert(s.captured(1), fields);
    }
    return out;
}

// Where a field of an element stands in the element's braced entry: first
// and second of a pair, or the field's place in a struct of the text that
// declares it (-1 when none does).
QList<int> fieldPlaces(const QString &text, const QString &field)
{
    if (field == QLatin1String("first"))
        return {0};
    if (field == QLatin1String("second"))
        return {1};
    QList<int> out;
    const QHash<QString, QStringList> structs = structFields(text);
    for (const QStringList &fields : structs)
        if (const int i = int(fields.indexOf(field)); i >= 0 && !out.contains(i))
            out << i;
    return out;
}

// The entries of a braced list: each entry's elements ("{&Text1, \"Text1\"}"
// and "Kind{a, b}" give their parts; a bare entry is its one element).
QList<QStringList> bracedEntries(const QString &list)
{
    static const QRegularExpression braced(QStringLiteral(R"(^(?:[\w:]+(?:<[^{}]*>)?\s*)?\{(.*)\}$)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QList<QStringList> out;
    for (const QString &entry : topLevelParts(list)) {
        if (const auto b = braced.match(entry); b.hasMatch())
            out << topLevelParts(b.captured(1));
        else
            out << QStringList{entry};
    }
    return out;
}

// The entries of the table `table` names in a text: its braced
// initializers (T[] = {...}, T = {...}, T{...}), or, for a function's
// parameter, the braced list or table handed to each call of that function.
QList<QStringList> tableEntries(const QString &text, const QString &table, int depth = 0)
{
    QList<QStringList> out;
    const QString name = QRegularExpression::escape(table);
    const QRegularExpression initialised(
        QStringLiteral(R"((?<![\w.>:])%1\s*(?:\[[^\]]*\])?\s*(?:=\s*)?(?:[\w:]+(?:<[^;{}]*>)?\s*)?\{)").arg(name));
    auto m = initialised.globalMatch(text);
    while (m.hasNext()) {
        const qsizetype open = m.next().capturedEnd() - 1;
        out += bracedEntries(testsupport::bracedBody(text, open));
    }
    if (!out.isEmpty() || depth > 1)
        return out;
    // A parameter: what each call of its function hands over.
    static const QRegularExpression function(
        QStringLiteral(R"re((?<![\w.>:])(\w+)\s*\(((?:[^;{}()]|\([^()]*\))*)\)\s*(?:const\s*)?\{)re"));
    auto f = function.globalMatch(text);
    while (f.hasNext()) {
        const auto d = f.next();
        int index = 0;
        while (!parameterName(d.captured(2), index).isEmpty() && parameterName(d.captured(2), index) != table)
            ++index;
        if (parameterName(d.captured(2), index).isEmpty())
            continue;
        const QRegularExpression call(
            QStringLiteral(R"((?<![\w.>:])%1\s*\()").arg(QRegularExpression::escape(d.captured(1))));
        auto c = call.globalMatch(text);
        while (c.hasNext()) {
            const auto hit = c.next();
            if (hit.capturedStart() == d.capturedStart())
                continue;
            const qsizetype open = hit.capturedEnd() - 1;
            const qsizetype close = closingBracket(text, open);
            if (close < 0)
                continue;
            const QStringList arguments = topLevelParts(text.mid(open + 1, close - open - 1));
            if (index >= arguments.size())
                continue;
            const QString argument = arguments.at(index);
            if (argument.startsWith(QLatin1Char('{')) && argument.endsWith(QLatin1Char('}')))
                out += bracedEntries(argument.mid(1, argument.size() - 2));
            else if (argument.contains(QRegularExpression(QStringLiteral(R"(^\w+$)"))))
                out += tableEntries(text, argument, depth + 1);
        }
    }
    return out;
}

// The boxes the entries name at a place (-1: the entry itself), as
// written there (&Text1 and Text1 alike).
QStringList boxesAt(const QList<QStringList> &entries, int place)
{
    static const QRegularExpression boxName(QStringLiteral(R"(^[&*\s]*(\w+)\s*$)"));
    QStringList out;
    for (const QStringList &entry : entries) {
        if (place < 0 ? entry.size() != 1 : place >= entry.size())
            continue;
        if (const auto b = boxName.match(entry.at(place < 0 ? 0 : place)); b.hasMatch())
            out << b.captured(1);
    }
    return out;
}

// The boxes a text makes through a table: a loop over a table whose body
// makes its element's box with a read-only builder or locks it
// ("for (const auto &[box, name] : Boxes) *box = platform::readOnlyField(this, name);",
// "for (QLineEdit *b : Boxes) b->setReadOnly(true);"), in a function of
// the text or a helper handed the table; hidden, when the builder makes
// it hidden.
struct TableMade {
    QStringList readOnly;
    QStringList hidden;
};

TableMade boxesMadeThroughTables(const QString &text)
{
    static const QRegularExpression loop(
        QStringLiteral(R"(\bfor\s*\([^;()]*?(?:\[([^\]]*)\]|\b(\w+))\s*:\s*(\w+)\s*\))"));
    static const QRegularExpression makes(QStringLiteral(
        R"((?:^|[;{}])\s*[*(\s]*(\w+)(?:\s*(?:\.|->)\s*(\w+))?\s*\)?\s*)"
        R"((?:=\s*(?:platform::)?(readOnlyField|shownField|greyTotalBox|hiddenField)\s*\(|->\s*setReadOnly\s*\(\s*true\s*\)))"));
    TableMade out;
    auto m = loop.globalMatch(text);
    while (m.hasNext()) {
        const auto l = m.next();
        const QStringList bound = l.captured(1).isEmpty() ? QStringList() : topLevelParts(l.captured(1));
        const QString element = l.captured(2);
        qsizetype from = l.capturedEnd();
        while (from < text.size() && text.at(from).isSpace())
            ++from;
        const QString body = from < text.size() && text.at(from) == QLatin1Char('{')
                                 ? testsupport::bracedBody(text, from)
                                 : text.mid(from, text.indexOf(QLatin1Char(';'), from) + 1 - from);
        auto k = makes.globalMatch(body);
        while (k.hasNext()) {
            const auto made = k.next();
            QList<int> places;
            if (made.captured(2).isEmpty() && bound.contains(made.captured(1)))
                places << int(bound.indexOf(made.captured(1)));
            else if (made.captured(2).isEmpty() && made.captured(1) == element)
                places << -1;
            else if (!made.captured(2).isEmpty() && made.captured(1) == element)
                places = fieldPlaces(text, made.captured(2));
            if (places.isEmpty())
                continue;
            const QList<QStringList> entries = tableEntries(text, l.captured(3));
            for (const int place : std::as_const(places))
                (made.captured(3) == QLatin1String("hiddenField") ? out.hidden : out.readOnly) +=
                    boxesAt(entries, place);
        }
    }
    return out;
}

// The reads of a box held in a table's element ("m_kinds.at(i).kode->text()",
// "Kinds[0].kode->text()", or through a loop's element or a reference to
// one, "k.kode->text()") where the table holds a box the clerk cannot type
// in at that field, each as [start, end) with whether that box is hidden.
struct TableRead {
    qsizetype at = -1;
    qsizetype end = -1;
    bool hidden = false;
};

QList<TableRead> tableBoxReads(const QString &fileText, const QString &spanned, const QSet<QString> &readOnly,
                               const QSet<QString> &hidden)
{
    static const QRegularExpression read(QStringLiteral(
        R"((?<![\w.>:])(\w+)\s*(\.\s*at\s*\([^()]*\)|\[[^\]]*\])?\s*(?:\.|->)\s*(\w+)\s*->\s*)"
        R"((?:text|toPlainText|date|currentText)\s*\(\s*\))"));
    QList<TableRead> out;
    auto m = read.globalMatch(fileText);
    while (m.hasNext()) {
        const auto hit = m.next();
        const QString held = hit.captured(1);
        const QString escaped = QRegularExpression::escape(held);
        QList<QStringList> entries;
        if (!hit.captured(2).isEmpty()) {
            entries = tableEntries(spanned, held);
        } else {
            // A loop's element, or a reference to an element, of a table.
            const QRegularExpression walked(
                QStringLiteral(R"(\bfor\s*\([^;()]*?\b%1\s*:\s*(\w+)\s*\))").arg(escaped));
            const QRegularExpression bound(
                QStringLiteral(R"((?<![\w.>:])%1\s*=\s*(\w+)\s*(?:\.\s*at\s*\(|\[))").arg(escaped));
            for (const QRegularExpression *re : {&walked, &bound}) {
                auto t = re->globalMatch(spanned);
                while (t.hasNext())
                    entries += tableEntries(spanned, t.next().captured(1));
            }
        }
        const QList<int> places = fieldPlaces(spanned, hit.captured(3));
        QSet<QString> boxes;
        for (const int place : places)
            for (const QString &box : boxesAt(entries, place))
                boxes << box;
        bool shows = false, hides = false;
        for (const QString &box : std::as_const(boxes)) {
            shows = shows || readOnly.contains(box);
            hides = hides || hidden.contains(box);
        }
        if (shows || hides)
            out.append({hit.capturedStart(), hit.capturedEnd(), hides});
    }
    return out;
}

// The boxes of a file that only show the window's state: hidden for good
// (made hidden, or hidden and never shown again), and read-only or
// disabled for good (never unlocked or enabled again).
struct ShowingBoxes {
    QSet<QString> hidden;
    QSet<QString> readOnly;
};

ShowingBoxes showingBoxes(const QString &text)
{
    static const QRegularExpression madeHidden(QStringLiteral(R"(\b(\w+)\s*=\s*(?:platform::)?hiddenField\s*\()"));
    static const QRegularExpression madeReadOnly(
        QStringLiteral(R"(\b(\w+)\s*=\s*(?:platform::)?(?:readOnlyField|shownField|greyTotalBox)\s*\()"));
    static const QRegularExpression hides(QStringLiteral(R"(\b(\w+)\s*->\s*(?:hide\s*\(\s*\)|setVisible\s*\(\s*false\s*\)))"));
    static const QRegularExpression locks(QStringLiteral(R"(\b(\w+)\s*->\s*setReadOnly\s*\(\s*true\s*\))"));
    // The same over a braced list: for (QLineEdit *b : {A, B}) b->hide();
    static const QRegularExpression eachOf(QStringLiteral(
        R"(\bfor\s*\([^:;]*\b(\w+)\s*:\s*(?:std::initializer_list<[^>]*>\s*)?\{([^}]*)\}\s*\)\s*\{?\s*\1\s*->\s*)"
        R"((hide\s*\(\s*\)|setVisible\s*\(\s*false\s*\)|setReadOnly\s*\(\s*true\s*\)|setEnabled\s*\(\s*false\s*\)))"));
    // A loop over a braced list that enables its boxes again.
    static const QRegularExpression eachEnabled(QStringLiteral(
        R"(\bfor\s*\([^:;]*\b(\w+)\s*:\s*(?:std::initializer_list<[^>]*>\s*)?\{([^}]*)\}\s*\)\s*\{?\s*\1\s*->\s*)"
        R"(setEnabled\s*\(\s*(?!false\s*\)))"));
    ShowingBoxes out;
    QSet<QString> hiddenOnce;
    auto m = madeHidden.globalMatch(text);
    while (m.hasNext())
        out.hidden << m.next().captured(1);
    m = hides.globalMatch(text);
    while (m.hasNext())
        hiddenOnce << m.next().captured(1);
    m = madeReadOnly.globalMatch(text);
    while (m.hasNext())
        out.readOnly << m.next().captured(1);
    const TableMade tableMade = boxesMadeThroughTables(text);
    for (const QString &box : tableMade.readOnly)
        out.readOnly << box;
    for (const QString &box : tableMade.hidden)
        out.hidden << box;
    // Locked for good where it is made (in the same block), not when one
    // mode of the window locks a box the clerk types in otherwise.
    const auto lockedWhereMade = [&text](const QString &box, qsizetype lock) {
        const QRegularExpression made(QStringLiteral(R"(\b%1\s*=(?!=))").arg(QRegularExpression::escape(box)));
        auto at = made.globalMatch(text);
        while (at.hasNext()) {
            const qsizetype from = at.next().capturedEnd();
            if (from > lock)
                break;
            int depth = 0;
            for (qsizetype i = from; i < lock && depth >= 0; ++i) {
                if (text.at(i) == QLatin1Char('{'))
                    ++depth;
                else if (text.at(i) == QLatin1Char('}'))
                    --depth;
            }
            if (depth >= 0)
                return true;
        }
        return false;
    };
    m = locks.globalMatch(text);
    while (m.hasNext()) {
        const auto lock = m.next();
        if (lockedWhereMade(lock.captured(1), lock.capturedStart()))
            out.readOnly << lock.captured(1);
    }
    QSet<QString> disabled;
    m = eachOf.globalMatch(text);
    while (m.hasNext()) {
        const auto each = m.next();
        const bool hide = !each.captured(3).startsWith(QLatin1String("set")) ||
                          each.captured(3).startsWith(QLatin1String("setVisible"));
        const bool disable = each.captured(3).startsWith(QLatin1String("setEnabled"));
        for (const QString &name : each.captured(2).split(QLatin1Char(','))) {
            const QString box = name.trimmed();
            if (hide)
                hiddenOnce << box;
            else if (disable)
                disabled << box;
            else if (lockedWhereMade(box, each.capturedStart()))
                out.readOnly << box;
        }
    }
    static const QRegularExpression disables(QStringLiteral(R"(\b(\w+)\s*->\s*setEnabled\s*\(\s*false\s*\))"));
    m = disables.globalMatch(text);
    while (m.hasNext())
        disabled << m.next().captured(1);
    QSet<QString> enabledAgain;
    m = eachEnabled.globalMatch(text);
    while (m.hasNext())
        for (const QString &name : m.next().captured(2).split(QLatin1Char(',')))
            enabledAgain << name.trimmed();
    for (const QString &box : std::as_const(disabled)) {
        const QRegularExpression enabled(QStringLiteral(R"(\b%1\s*->\s*setEnabled\s*\(\s*(?!false\s*\)))")
                                             .arg(QRegularExpression::escape(box)));
        if (!enabledAgain.contains(box) && !text.contains(enabled))
            out.readOnly << box;
    }
    for (const QString &box : QSet<QString>(out.readOnly)) {
        const QRegularExpression unlocked(QStringLiteral(R"(\b%1\s*->\s*setReadOnly\s*\(\s*(?!true\s*\)))")
                                              .arg(QRegularExpression::escape(box)));
        if (text.contains(unlocked))
            out.readOnly.remove(box);
    }
    for (const QString &box : std::as_const(hiddenOnce)) {
        const QRegularExpression shown(QStringLiteral(R"(\b%1\s*->\s*(?:show\s*\(|setVisible\s*\(\s*(?!false\s*\))))")
                                           .arg(QRegularExpression::escape(box)));
        if (!text.contains(shown))
            out.hidden << box;
    }
    // A label shows what it is given: the clerk never types in one.
    static const QRegularExpression labels(QStringLiteral(R"(\bQLabel\s*\*([^;()]*);)"));
    static const QRegularExpression labelName(QStringLiteral(R"(^\s*\*?\s*(\w+))"));
    m = labels.globalMatch(text);
    while (m.hasNext())
        for (const QString &declared : m.next().captured(1).split(QLatin1Char(',')))
            if (const auto name = labelName.match(declared); name.hasMatch())
                out.readOnly << name.captured(1);
    out.readOnly += out.hidden;
    return out;
}

// Whether the brace at `open` opens a block of statements (a function's,
// a lambda's, a branch's), not a braced list.
bool opensBlock(const QString &text, qsizetype open)
{
    static const QRegularExpression beforeBlock(
        QStringLiteral(R"((?:[);{}\]]|\b(?:else|do|try|const|override|noexcept|mutable))\s*$)"));
    const QString before = text.left(open).right(40);
    return before.trimmed().isEmpty() || before.contains(beforeBlock);
}

// The types a local copy of a box's text is declared with, just before its
// name.
const QRegularExpression copyType(
    QStringLiteral(R"((?:[;{}(,]|\bconst)\s*(?:QString|QDate|QDateTime|QTime|auto)\s+$)"));

// The call a text is handed to: its name, the argument the text stands in
// (0 the first), and whether it is a member the window's own header
// declares.
struct Call {
    QString name;
    int argument = -1;
    bool own = false;
};

// The argument of the call opened at `open` that `at` stands in.
int argumentAt(const QString &text, qsizetype open, qsizetype at)
{
    int depth = 0;
    int commas = 0;
    QChar quote;
    for (qsizetype i = open + 1; i < at; ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            ++commas;
        }
    }
    return commas;
}

// How a box's text read at `at` is used as a key, or an empty text: stored
// into a record's field or the window's member, handed to a function (by the call or braced list
// it stands in, unless that only shows it or is a member the window's own
// header declares), compared, or read as a number. `call`, when given,
// names the call the text is handed to, for the caller to follow.
QString keyUse(const QString &text, qsizetype at, qsizetype end, const QString &ownHeader, Call *call = nullptr)
{
    static const QStringList showing = {
        QStringLiteral("setText"),     QStringLiteral("setPlainText"), QStringLiteral("arg"),
        QStringLiteral("setCaption"),  QStringLiteral("question"),     QStringLiteral("information"),
        QStringLiteral("notice"),      QStringLiteral("warning"),      QStringLiteral("critical"),
        QStringLiteral("showMessage"), QStringLiteral("setWindowTitle"), QStringLiteral("setToolTip"),
        QStringLiteral("append"),      QStringLiteral("QStringLiteral"), QStringLiteral("tr"),
    };
    static const QStringList keywords = {QStringLiteral("if"), QStringLiteral("while"), QStringLiteral("for"),
                                         QStringLiteral("return"), QStringLiteral("switch")};
    static const QRegularExpression comparedAfter(
        QStringLiteral(R"(^\s*(?:\.trimmed\(\s*\)\s*)?(?:[=!]=|\.compare\s*\())"));
    static const QRegularExpression comparedBefore(QStringLiteral(R"([=!]=\s*$)"));
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*(?:\.trimmed\(\s*\)\s*)?\.to(?:Int|UInt|LongLong|ULongLong|Double|Float|Short|UShort)\s*\()"));
    static const QRegularExpression callee(QStringLiteral(R"(([\w:]+)\s*$)"));
    static const QRegularExpression captions(QStringLiteral("caption"), QRegularExpression::CaseInsensitiveOption);
    // Stored as it is, or as one branch of a choice ("m_x = row < 0 ? none : ...").
    static const QRegularExpression recordField(
        QStringLiteral(R"(\b(\w+\s*(?:\.|->)\s*\w+|m_\w+)\s*=(?!=)(?:[^;=]*(?:==|!=|>=|<=)?[^;=]*[?:])?\s*$)"));
    const QString after = text.mid(end, 60);
    const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), at) + 1;
    if (const auto field = recordField.match(text.mid(lineStart, at - lineStart)); field.hasMatch())
        return field.captured(1).contains(captions) ? QString() : QStringLiteral("into ") + field.captured(1);
    if (after.contains(number))
        return QStringLiteral("as a number");
    const qsizetype from = std::max<qsizetype>(0, at - 20);
    if (after.contains(comparedAfter) || text.mid(from, at - from).contains(comparedBefore))
        return QStringLiteral("compared");
    // The innermost bracket left open before the read, within its statement.
    int depth = 0;
    for (qsizetype i = at - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
            ++depth;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[')) {
            if (depth-- > 0)
                continue;
            if (c == QLatin1Char('[') || (c == QLatin1Char('{') && opensBlock(text, i)))
                return QString();
            const QString name = callee.match(text.left(i)).captured(1);
            // A local made from the text ("QString room(Text1->text())")
            // is followed where it is used, as one copied with "=".
            if (text.left(i - name.size()).right(80).contains(copyType))
                return QString();
            const QString last = name.section(QStringLiteral("::"), -1);
            const bool ownMember = !name.contains(QStringLiteral("::")) && !last.isEmpty() &&
                                   ownHeader.contains(QRegularExpression(QStringLiteral(R"(\b%1\s*\()").arg(last)));
            // A message's text (platform::texts::unblockQuestion) and a
            // print's captions only show it.
            const bool shows = showing.contains(last) || name.startsWith(QLatin1String("platform::texts::")) ||
                               name.startsWith(QLatin1String("texts::")) || name.contains(captions);
            if (call && c == QLatin1Char('(') && !last.isEmpty())
                *call = {name, argumentAt(text, i, at), ownMember};
            if ((c == QLatin1Char('(') && last.isEmpty()) || shows || keywords.contains(last) || ownMember)
                return QString();
            return QStringLiteral("in ") + (name.isEmpty() ? QStringLiteral("{}") : name);
        } else if (c == QLatin1Char(';') && depth == 0) {
            return QString();
        }
    }
    return QString();
}

// The locals a box's text read at [at, end) is copied into, directly or
// through string calls ("const QString room = Text1->text().trimmed();",
// or "room = Text1->text();" for one declared before),
// with each the stretch of its block after the copy where it holds that
// text: up to the block's end, or to where it is set again.
struct LocalCopy {
    QString name;
    qsizetype from = 0;
    qsizetype to = 0;
};

std::optional<LocalCopy> localCopy(const QString &text, qsizetype at, qsizetype end)
{
    static const QRegularExpression declared(QStringLiteral(
        R"(^\s*(?:(?:const\s+)?(?:QString|QDate|QDateTime|QTime|auto)(?:\s+|\s*&\s*)([A-Za-z_]\w*)\s*(=|\(|\{))"
        R"(|([A-Za-z_]\w*)\s*(=))\s*$)"));
    static const QRegularExpression copied(QStringLiteral(
        R"(^(?:\s*\.\s*(?:trimmed|simplified|toUpper|toLower|left|right|mid|chopped|first|last)\s*\([^()]*\))*\s*([)}]?)\s*;)"));
    // The statement's start: past a brace that opens the copy itself
    // ("QString room{Text1->text()}").
    qsizetype start = at;
    QRegularExpressionMatch declaration;
    for (int tries = 0; tries < 2 && !declaration.hasMatch(); ++tries) {
        if (tries > 0 && (start == 0 || text.at(start - 1) != QLatin1Char('{')))
            break;
        start -= tries;
        while (start > 0 && !QStringLiteral(";{}").contains(text.at(start - 1)))
            --start;
        declaration = declared.match(text.mid(start, at - start));
    }
    const auto rest = copied.match(text.mid(end, 200));
    if (!declaration.hasMatch() || !rest.hasMatch())
        return std::nullopt;
    // Declared with its copy, or an earlier local set to it.
    const bool set = declaration.captured(1).isEmpty();
    const QString name = declaration.captured(set ? 3 : 1);
    const QString opened = declaration.captured(set ? 4 : 2);
    const QString closed = rest.captured(1);
    if ((opened == QLatin1String("=")) != closed.isEmpty() ||
        (opened == QLatin1String("(") && closed != QLatin1String(")")) ||
        (opened == QLatin1String("{") && closed != QLatin1String("}")))
        return std::nullopt;
    // The block the declaration stands in.
    int depth = 0;
    qsizetype open = start - 1;
    for (; open >= 0; --open) {
        if (text.at(open) == QLatin1Char('}'))
            ++depth;
        else if (text.at(open) == QLatin1Char('{') && depth-- == 0)
            break;
    }
    LocalCopy out{name, end + rest.capturedEnd(), text.size()};
    if (open >= 0)
        out.to = open + 1 + testsupport::bracedBody(text, open).size();
    const QRegularExpression setAgain(QStringLiteral(R"((?<![\w.>:])%1\s*=(?!=))").arg(out.name));
    if (const auto again = setAgain.match(text.left(out.to), out.from); again.hasMatch())
        out.to = again.capturedStart();
    return out;
}

// The bracket that closes the one at `open`, or -1.
qsizetype closingBracket(const QString &text, qsizetype open)
{
    int depth = 0;
    QChar quote;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[')) {
            ++depth;
        } else if ((c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) && --depth == 0) {
            return i;
        }
    }
    return -1;
}

// A function's definition: its parameters as written and its body.
struct Definition {
    QString parameters;
    QString body;
};

// The definitions of the functions named `name` (a member by its own name,
// a lambda by the variable that holds it) in a text.
QList<Definition> definitionsOf(const QString &text, const QString &name)
{
    const QRegularExpression defined(
        QStringLiteral(R"re((?<![\w.>:])(?:\w+::)*%1\s*\(((?:[^;{}()]|\([^()]*\))*)\)\s*(?:const\s*)?)re"
                       R"re((?:override\s*)?(?:noexcept\s*)?\{)re")
            .arg(QRegularExpression::escape(name)));
    // A definition follows its type; a call in a condition or a return does not.
    static const QRegularExpression typeEnd(QStringLiteral(R"([\w*&>]\s*$)"));
    static const QRegularExpression notType(QStringLiteral(R"(\b(?:return|new|else|case|throw)\s*$)"));
    QList<Definition> out;
    auto m = defined.globalMatch(text);
    while (m.hasNext()) {
        const auto d = m.next();
        const qsizetype from = std::max<qsizetype>(0, d.capturedStart() - 40);
        const QString before = text.mid(from, d.capturedStart() - from);
        if (before.contains(typeEnd) && !before.contains(notType))
            out.append({d.captured(1), testsupport::bracedBody(text, d.capturedEnd() - 1)});
    }
    // A lambda kept under the name: const auto name = [](QLineEdit *box) {...};
    const QRegularExpression lambda(
        QStringLiteral(R"re((?<![\w.>:])%1\s*=\s*\[[^\[\]]*\]\s*\(((?:[^()]|\([^()]*\))*)\)\s*(?:mutable\s*)?)re"
                       R"re((?:->\s*[\w:<>*& ]+)?\{)re")
            .arg(QRegularExpression::escape(name)));
    m = lambda.globalMatch(text);
    while (m.hasNext()) {
        const auto d = m.next();
        out.append({d.captured(1), testsupport::bracedBody(text, d.capturedEnd() - 1)});
    }
    return out;
}

// The name of a function's parameter at `index` (0 the first), or an empty
// text when it has none.
QString parameterName(const QString &parameters, int index)
{
    QStringList parts{QString()};
    int depth = 0;
    for (const QChar c : parameters) {
        if (QStringLiteral("(<[{").contains(c))
            ++depth;
        else if (QStringLiteral(")>]}").contains(c))
            --depth;
        if (c == QLatin1Char(',') && depth == 0)
            parts << QString();
        else
            parts.last() += c;
    }
    if (index < 0 || index >= parts.size())
        return QString();
    static const QRegularExpression named(QStringLiteral(R"([\w*&>]\s*[*&]*\s*\b([A-Za-z_]\w*)\s*$)"));
    const auto m = named.match(parts.at(index).section(QLatin1Char('='), 0, 0).trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

// Where the reads of a window's files lead: the members its own header
// declares (followed into when handed a box's text) and the definitions of
// the helpers it may hand a box or its text to; and whether a text handed
// to any helper whose definition is found (in the window's folder, or
// records/ or platform/) is followed into it, as a cell's shown text is.
struct Scope {
    QString ownHeader;
    std::function<QList<Definition>(const QString &name, bool folder)> definitions;
    bool followHelpers = false;
};

// One use of a text as a key or an amount, and where it stands in the text
// scanned (the read itself, or the use of a local copied from it).
struct Use {
    QString what;
    qsizetype at = -1;
    qsizetype end = -1;
};

QList<Use> parameterUses(const Definition &d, const QString &parameter, bool box, const Scope &scope, int depth);

// How a text read at [at, end) is used as a key or an amount: as keyUse
// names it, directly or through a local copied from it, or inside a member
// of the window's own that it is handed to ("in fill: notamu compared").
QList<Use> textUses(const QString &text, qsizetype at, qsizetype end, const Scope &scope, int depth = 0)
{
    const auto direct = [&](qsizetype from, qsizetype to) {
        QList<Use> out;
        Call call;
        const QString use = keyUse(text, from, to, scope.ownHeader, &call);
        const bool follow = !call.name.isEmpty() && depth < 2 && scope.definitions &&
                            (use.isEmpty() ? call.own : scope.followHelpers && use.startsWith(QLatin1String("in ")));
        const QList<Definition> helpers = follow ? scope.definitions(call.name, !call.own) : QList<Definition>();
        if (helpers.isEmpty()) {
            if (!use.isEmpty())
                out.append({use, from, to});
            return out;
        }
        for (const Definition &d : helpers) {
            const QString parameter = parameterName(d.parameters, call.argument);
            if (!parameter.isEmpty())
                for (const Use &u : parameterUses(d, parameter, false, scope, depth + 1))
                    out.append({QStringLiteral("in %1: %2").arg(call.name, u.what), from, to});
        }
        return out;
    };
    QList<Use> out = direct(at, end);
    if (!out.isEmpty())
        return out;
    // Copied into a local first: each use of the local (or of a local
    // copied from it in turn) is a use of the text.
    QList<LocalCopy> copies;
    if (const auto copy = localCopy(text, at, end))
        copies << *copy;
    for (qsizetype c = 0; c < copies.size() && c < 8; ++c) {
        const LocalCopy copy = copies.at(c);
        const QRegularExpression named(QStringLiteral(R"((?<![\w.>:])%1\b(?!\s*\())").arg(copy.name));
        auto u = named.globalMatch(text.left(copy.to), copy.from);
        while (u.hasNext()) {
            const auto use = u.next();
            const QList<Use> through = direct(use.capturedStart(), use.capturedEnd());
            for (const Use &t : through)
                out.append({QStringLiteral("as %1 %2").arg(copy.name, t.what), t.at, t.end});
            if (through.isEmpty())
                if (const auto again = localCopy(text, use.capturedStart(), use.capturedEnd()))
                    copies << *again;
        }
    }
    return out;
}

// How a helper uses its parameter as a key or an amount: the text it is
// handed, or (`box`) the text it reads from the box it is handed.
QList<Use> parameterUses(const Definition &d, const QString &parameter, bool box, const Scope &scope, int depth)
{
    QList<Use> out;
    const QRegularExpression named(
        box ? QStringLiteral(R"(\b%1\s*->\s*(?:text|toPlainText|date|currentText)\s*\(\s*\))").arg(parameter)
            : QStringLiteral(R"((?<![\w.>:])%1\b(?!\s*\())").arg(parameter));
    auto m = named.globalMatch(d.body);
    while (m.hasNext()) {
        const auto hit = m.next();
        for (const Use &u : textUses(d.body, hit.capturedStart(), hit.capturedEnd(), scope, depth))
            out.append({hit.captured(0).simplified() + QLatin1Char(' ') + u.what, u.at, u.end});
    }
    return out;
}

// The reads of a grid's or a list's cell as it shows it: a Grid's
// text(row, column), an item's text (item(r, c)->text(),
// currentItem()->text(0)), each as [start, end).
QList<QPair<qsizetype, qsizetype>> cellReads(const QString &text)
{
    static const QRegularExpression gridText(QStringLiteral(R"(\b\w+\s*(?:->|\.)\s*text\s*\()"));
    static const QRegularExpression item(
        QStringLiteral(R"((?:\b\w+\s*(?:->|\.)\s*)?\b(?:item|itemAt|currentItem|itemFromIndex|topLevelItem|child)\s*\()"));
    static const QRegularExpression itemText(QStringLiteral(R"(^\s*->\s*text\s*\(\s*\w*\s*\))"));
    QList<QPair<qsizetype, qsizetype>> out;
    auto m = gridText.globalMatch(text);
    while (m.hasNext()) {
        const auto hit = m.next();
        const qsizetype close = closingBracket(text, hit.capturedEnd() - 1);
        if (close > 0 && argumentAt(text, hit.capturedEnd() - 1, close) > 0)
            out.append({hit.capturedStart(), close + 1});
    }
    m = item.globalMatch(text);
    while (m.hasNext()) {
        const auto hit = m.next();
        const qsizetype close = closingBracket(text, hit.capturedEnd() - 1);
        if (close < 0)
            continue;
        if (const auto read = itemText.match(text.mid(close + 1, 40)); read.hasMatch())
            out.append({hit.capturedStart(), close + 1 + read.capturedEnd()});
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Whether the other side of the comparison a text at [at, end) stands in
// is shown text too: a cell read, or a local copied from one.
bool comparedWithShown(const QString &text, qsizetype at, qsizetype end,
                       const QList<QPair<qsizetype, qsizetype>> &cells, const QSet<QString> &copies)
{
    static const QRegularExpression after(
        QStringLiteral(R"(^\s*(?:\.trimmed\(\s*\)\s*)?(?:[=!]=|\.compare\s*\()\s*)"));
    static const QRegularExpression before(QStringLiteral(R"(\s*[=!]=\s*$)"));
    static const QRegularExpression word(QStringLiteral(R"(^\w+)"));
    static const QRegularExpression wordBefore(QStringLiteral(R"(\w+$)"));
    qsizetype other = -1;
    bool otherAfter = true;
    if (const auto m = after.match(text.mid(end, 80)); m.hasMatch()) {
        other = end + m.capturedEnd();
    } else {
        const qsizetype from = std::max<qsizetype>(0, at - 80);
        if (const auto b = before.match(text.mid(from, at - from)); b.hasMatch()) {
            other = from + b.capturedStart();
            otherAfter = false;
        }
    }
    if (other < 0)
        return false;
    for (const auto &cell : cells)
        if ((otherAfter && cell.first == other) || (!otherAfter && cell.second == other))
            return true;
    const QString name = otherAfter ? word.match(text.mid(other, 60)).captured(0)
                                    : wordBefore.match(text.mid(std::max<qsizetype>(0, other - 60),
                                                           other - std::max<qsizetype>(0, other - 60)))
                                          .captured(0);
    return copies.contains(name);
}

// The stretches of a text that anonymous namespaces enclose.
QList<QPair<qsizetype, qsizetype>> anonymousNamespaces(const QString &text)
{
    static const QRegularExpression opening(QStringLiteral(R"(\bnamespace\s*\{)"));
    QList<QPair<qsizetype, qsizetype>> out;
    auto m = opening.globalMatch(text);
    while (m.hasNext()) {
        const qsizetype open = m.next().capturedEnd() - 1;
        out.append({open, open + testsupport::bracedBody(text, open).size() + 1});
    }
    return out;
}

// How many other files of the folder call the function (by its bare name).
int callerFiles(const QList<testsupport::SourceFile> &files, const QString &own, const QString &name,
                const QString &folder)
{
    const QRegularExpression call(QStringLiteral(R"((?<![\w.>:])%1\s*\()").arg(QRegularExpression::escape(name)));
    const QString ownBase = own.section(QLatin1Char('.'), 0, -2);
    int n = 0;
    for (const auto &f : files)
        if (f.path.section(QLatin1Char('/'), 0, 0) == folder && f.path.section(QLatin1Char('.'), 0, -2) != ownBase &&
            f.text.contains(call))
            ++n;
    return n;
}

// The folders outside platform/ that call a function of platform/ (by its
// qualified name, or bare where the file brings platform in).
QSet<QString> callingFolders(const QList<testsupport::SourceFile> &files, const QString &name)
{
    QSet<QString> out;
    for (const auto &f : files) {
        const QString folder = f.path.section(QLatin1Char('/'), 0, 0);
        if (folder != QLatin1String("platform") && f.text.contains(callOf({name}, f.text)))
            out << folder;
    }
    return out;
}

// Every fault of the sources under srcRoot, "rule: file: what".
QStringList conventionFaults(const QString &srcRoot, const Program &program)
{
    static const QRegularExpression message(
        QStringLiteral(R"(\b(?:platform::)?(?:information|warning|critical|notice|question|showMessage)\s*\()"));
    static const QRegularExpression exceptionText(QStringLiteral(R"(\.what\s*\(\s*\))"));
    static const QRegularExpression sqlText(
        QStringLiteral(R"re("[^"\n]*\b(?:SELECT\b[^"\n]*\bFROM|INSERT\s+INTO|UPDATE\s+\w+\s+SET|DELETE\s+FROM|)re"
                       R"re(CREATE\s+(?:TEMP\s+)?TABLE|DROP\s+TABLE)\b[^"\n]*")re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression sqlClass(QStringLiteral(R"(\bQSql(?:Query|QueryModel|TableModel)\b)"));
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    // What a builder returns: a control or a layout.
    static const QRegularExpression controlType(
        QStringLiteral(R"(^Q\w*(?:Widget|Edit|Box|Button|Label|Bar|Layout|Frame|View|Area|Splitter)$)"));
    static const QRegularExpression makesWidget(QStringLiteral(R"(\bnew\s+Q\w+)"));
    // A control handed back through a parameter: QGroupBox *&frame.
    static const QRegularExpression handsBack(QStringLiteral(R"(\bQ\w+\s*\*\s*&)"));
    static const QRegularExpression messageBox(QStringLiteral(R"(\bQ(?:MessageBox|InputDialog)\b)"));
    // A variable that takes an exception's text, by assignment or as it is
    // made: a message naming it shows that text as surely as a call of
    // what() in the message itself.
    static const QRegularExpression heldExceptionText(QStringLiteral(
        R"(\b(?:([A-Za-z_]\w*)\s*=(?!=)|(?:QString|QByteArray|std::string|auto|char\s*\*)\s*&?\s+([A-Za-z_]\w*)\s*[({]))"
        R"([^;]*\.what\s*\(\s*\))"));
    // Two pieces of one literal: adjacent literals, or literals joined by +
    // (each possibly wrapped in QStringLiteral or QLatin1String).
    static const QRegularExpression literalJoint(QStringLiteral(
        R"re("\s*(?:\)\s*)?(?:\+\s*)?(?:(?:QStringLiteral|QLatin1String|QLatin1StringView)\s*\(\s*)?")re"));
    // A literal standing as an entry of a braced list: a table's cell.
    static const QRegularExpression tableCell(QStringLiteral(
        R"re([{,]\s*(?:(?:QStringLiteral|QLatin1String|QLatin1StringView)\s*\(\s*)?"([^"\\\n]*)"\s*\)?\s*(?=[,}]))re"));
    // A right asked by its position or its box name: of the login state, or
    // of the actor a window builds from it.
    static const QRegularExpression positionCall(QStringLiteral(
        R"re((?:\binstance\(\)|\bactor\(\)|\b\w*(?:[Ll]ogin|[Ss]tate)\w*)\s*(?:\.|->)\s*)re"
        R"re((?:right|box|[RTKHLEX]\d\d|chkRoomS)\s*\()re"));
    static const QRegularExpression actorPositionCall(
        QStringLiteral(R"re(\b\w*[Aa]ctor\w*\s*(?:\.|->)\s*(?:right|box)\s*\()re"));

    const QList<testsupport::SourceFile> files = testsupport::sourceFiles(srcRoot);
    const QHash<QString, QString> texts = sharedTexts(srcRoot);
    const QStringList builders = controlBuilders(srcRoot);
    const QRegularExpression makesControl(makesWidget.pattern() + QStringLiteral("|") +
                                          callOf(builders, QStringLiteral("using namespace platform;")).pattern());
    const QStringList helpers = queryHelpers(srcRoot);
    const QHash<QString, QSet<QString>> ofClass = classFiles(files);
    QSet<QString> windowFiles;
    QHash<QString, QSet<QString>> nameFiles; // window name -> the files of its class
    for (auto it = program.windowClasses.cbegin(); it != program.windowClasses.cend(); ++it) {
        const QSet<QString> own = ofClass.value(it.key());
        nameFiles[it.value()] += own;
        windowFiles += own;
    }

    QHash<QString, QString> headers; // "setup/isitipe" -> its header's text
    for (const auto &f : files)
        if (f.path.endsWith(QLatin1String(".h")))
            headers.insert(f.path.chopped(2), f.text);

    // The files a window class spans: one that makes its boxes in
    // tagihannonstay.cpp may read them in tagihannonstay_deposit.cpp.
    static const QRegularExpression definesMember(QStringLiteral(R"(^[A-Za-z_][\w:<>,*& ]*?\b(\w+)::~?\w+\s*\()"),
                                                  QRegularExpression::MultilineOption);
    QHash<QString, QStringList> memberFiles; // class -> the files defining its members
    QHash<QString, QString> textOf;           // file -> its text
    static const QRegularExpression classDeclared(QStringLiteral(R"(\bclass\s+(\w+)\b[^;{}]*\{)"));
    QSet<QString> classes;
    for (const auto &f : files) {
        auto c = classDeclared.globalMatch(f.text);
        while (c.hasNext())
            classes << c.next().captured(1);
    }
    for (const auto &f : files) {
        textOf.insert(f.path, f.text);
        auto d = definesMember.globalMatch(f.text);
        while (d.hasNext()) {
            const QString cls = d.next().captured(1);
            if (classes.contains(cls) && !memberFiles.value(cls).contains(f.path))
                memberFiles[cls] << f.path;
        }
    }
    const auto windowText = [&](const QString &path) {
        QStringList spanned{path};
        for (auto it = memberFiles.cbegin(); it != memberFiles.cend(); ++it)
            if (it.value().contains(path))
                for (const QString &other : it.value())
                    if (!spanned.contains(other))
                        spanned << other;
        QStringList texts;
        for (const QString &p : std::as_const(spanned))
            texts << textOf.value(p) << headers.value(p.section(QLatin1Char('.'), 0, -2));
        return texts.join(QLatin1Char('\n'));
    };

    QStringList out;
    const auto fault = [&out](const char *rule, const QString &file, const QString &what) {
        out << QStringLiteral("%1: %2: %3").arg(QString::fromLatin1(rule), file, what);
    };
    for (const auto &f : files) {
        const QString folder = f.path.section(QLatin1Char('/'), 0, 0);
        // Programs apart from the hotel keep their own ways.
        if (folder == QLatin1String("cardlib") || folder == QLatin1String("locktest"))
            continue;

        QStringList errorTexts;
        auto held = heldExceptionText.globalMatch(f.text);
        while (held.hasNext()) {
            const auto h = held.next();
            errorTexts << (h.captured(1).isEmpty() ? h.captured(2) : h.captured(1));
        }
        auto m = message.globalMatch(f.text);
        while (m.hasNext()) {
            const auto call = m.next();
            const qsizetype end = f.text.indexOf(QLatin1Char(';'), call.capturedStart());
            const QString statement = f.text.mid(call.capturedStart(), end - call.capturedStart());
            const QString arguments = statement.mid(statement.indexOf(QLatin1Char('(')));
            const bool namesErrorText = std::any_of(errorTexts.cbegin(), errorTexts.cend(), [&](const QString &v) {
                return arguments.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(v)));
            });
            if (statement.contains(exceptionText) || namesErrorText)
                fault("message", f.path, statement.simplified());
        }
        if (!f.path.startsWith(QLatin1String("platform/messages."))) {
            auto box = messageBox.globalMatch(testsupport::withoutComments(f.text));
            while (box.hasNext())
                fault("message", f.path, box.next().captured(0));
        }

        // The class's own declaration may name SQL in no way either, but a
        // window's header that merely includes a record type is no fault.
        QString joined = f.text;
        joined.replace(literalJoint, QString());
        if (windowFiles.contains(f.path)) {
            auto s = sqlText.globalMatch(joined);
            while (s.hasNext())
                fault("sql", f.path, s.next().captured(0).mid(1).chopped(1).simplified());
            QList<QRegularExpression> calls{sqlClass};
            if (!helpers.isEmpty())
                calls.prepend(callOf(helpers, f.text));
            for (const QRegularExpression &call : calls) {
                auto c = call.globalMatch(f.text);
                while (c.hasNext())
                    fault("sql", f.path, firstLine(f.text.mid(c.next().capturedStart())));
            }
        }

        if (f.path != QLatin1String("platform/texts.h")) {
            auto l = literal.globalMatch(joined);
            while (l.hasNext()) {
                const QString value = l.next().captured(1);
                if (texts.contains(value))
                    fault("text", f.path, QStringLiteral("\"%1\" is platform::texts::%2").arg(value, texts.value(value)));
            }
        }

        if (folder != QLatin1String("handoffs")) {
            QStringList names = testsupport::windowNamesCalled(f.text);
            auto cell = tableCell.globalMatch(f.text);
            while (cell.hasNext()) {
                const QString name = cell.next().captured(1);
                if (!NamesOfOtherThings.contains(name))
                    names << name;
            }
            for (const QString &name : names)
                if (nameFiles.contains(name) && !nameFiles.value(name).contains(f.path))
                    fault("name", f.path, name);
        }

        // A builder lives beside the window it serves: file-local (a lambda,
        // or a function in an anonymous namespace), or shared by two files
        // of its folder; never a member of the window.
        if (folder != QLatin1String("platform")) {
            const QList<QPair<qsizetype, qsizetype>> local = anonymousNamespaces(f.text);
            for (const testsupport::Function &fn : testsupport::functionsOf(f.text)) {
                if (fn.parameters.isEmpty() || fn.parameters == QLatin1String("void"))
                    continue;
                bool returnsControl = fn.returns.contains(controlType) || fn.parameters.contains(handsBack);
                if (fn.returns.isEmpty() || fn.returns == QLatin1String("auto")) {
                    // Left to the body: a control made in the return itself,
                    // or held by the variable it returns.
                    static const QRegularExpression returned(QStringLiteral(R"(\breturn\s+(\w+)\s*;)"));
                    const QRegularExpression made(QStringLiteral(R"(^\s*(?:%1))").arg(makesControl.pattern()));
                    static const QRegularExpression returnStatement(QStringLiteral(R"(\breturn\s+([^;]*);)"));
                    auto r = returnStatement.globalMatch(fn.body);
                    while (r.hasNext() && !returnsControl) {
                        const QString what = r.next().captured(1);
                        returnsControl = what.contains(made);
                        const auto variable = returned.match(QStringLiteral("return ") + what + QLatin1Char(';'));
                        if (!returnsControl && variable.hasMatch()) {
                            const QRegularExpression set(
                                QStringLiteral(R"(\b%1\s*=\s*(?:%2))").arg(variable.captured(1), makesControl.pattern()));
                            returnsControl = fn.body.contains(set);
                        }
                    }
                }
                if (!returnsControl || !fn.body.contains(makesControl) || fn.lambda)
                    continue;
                const bool member = fn.name.contains(QLatin1String("::"));
                const bool fileLocal = std::any_of(local.cbegin(), local.cend(), [&](const auto &range) {
                    return fn.at > range.first && fn.at < range.second;
                });
                if (member || (!fileLocal && callerFiles(files, f.path, fn.name, folder) < 2))
                    fault("builder", f.path, fn.name);
            }
        }

        // A box that only shows state is never read back as it, nor a
        // cell's shown text taken for the value its row holds.
        if (folder != QLatin1String("platform")) {
            const QString spanned = windowText(f.path);
            const ShowingBoxes boxes = showingBoxes(spanned);
            static const QRegularExpression read(
                QStringLiteral(R"(\b(\w+)\s*->\s*(?:text|toPlainText|date|currentText)\s*\(\s*\))"));
            static const QRegularExpression amount(QStringLiteral(
                R"(\b(?:parse\w*|toDouble|toLongLong|toInt)\s*\(\s*(\w+)\s*->\s*(?:text|toPlainText)\s*\(\s*\)\s*(?:\)|(?=,)))"));
            auto r = read.globalMatch(f.text);
            while (r.hasNext()) {
                const auto hit = r.next();
                if (boxes.hidden.contains(hit.captured(1)))
                    fault("state", f.path, hit.captured(0));
            }
            auto a = amount.globalMatch(f.text);
            QSet<qsizetype> amounts;
            while (a.hasNext()) {
                const auto hit = a.next();
                if (boxes.readOnly.contains(hit.captured(1)) && !boxes.hidden.contains(hit.captured(1))) {
                    fault("state", f.path, hit.captured(0));
                    amounts << hit.capturedStart(1);
                }
            }
            // The helpers a window hands a box or its text to: its own
            // files' functions and members (and, `wide`, its folder's when
            // its files hold none), and records' and platform's by their
            // namespace.
            QHash<QString, QList<Definition>> known;
            const auto definitions = [&](const QString &name, bool wide) {
                const QString key = name + (wide ? QStringLiteral(" wide") : QString());
                if (const auto it = known.constFind(key); it != known.cend())
                    return *it;
                const QString last = name.section(QStringLiteral("::"), -1);
                const QString shared = name.section(QStringLiteral("::"), 0, 0);
                QList<Definition> out;
                if (name.contains(QStringLiteral("::")) &&
                    (shared == QLatin1String("records") || shared == QLatin1String("platform"))) {
                    for (const auto &g : files)
                        if (g.path.section(QLatin1Char('/'), 0, 0) == shared)
                            out += definitionsOf(g.text, last);
                } else {
                    out = definitionsOf(spanned, last);
                    // A helper of the folder, when the window's files hold none.
                    if (wide && out.isEmpty() && !name.contains(QStringLiteral("::")))
                        for (const auto &g : files)
                            if (g.path.section(QLatin1Char('/'), 0, 0) == folder)
                                out += definitionsOf(g.text, last);
                }
                known.insert(key, out);
                return out;
            };
            const Scope scope{headers.value(f.path.section(QLatin1Char('.'), 0, -2)), definitions};
            Scope cellScope = scope;
            cellScope.followHelpers = true;
            r = read.globalMatch(f.text);
            while (r.hasNext()) {
                const auto hit = r.next();
                const QString box = hit.captured(1);
                if (!boxes.readOnly.contains(box) || boxes.hidden.contains(box) || amounts.contains(hit.capturedStart(1)))
                    continue;
                for (const Use &u : textUses(f.text, hit.capturedStart(), hit.capturedEnd(), scope))
                    fault("state", f.path, hit.captured(0) + QLatin1Char(' ') + u.what);
            }
            // A box held in a table's element, read there.
            for (const TableRead &t : tableBoxReads(f.text, spanned, boxes.readOnly, boxes.hidden)) {
                const QString shown = f.text.mid(t.at, t.end - t.at).simplified();
                if (t.hidden) {
                    fault("state", f.path, shown);
                    continue;
                }
                for (const Use &u : textUses(f.text, t.at, t.end, scope))
                    fault("state", f.path, shown + QLatin1Char(' ') + u.what);
            }
            // A box handed whole to a helper that reads it.
            static const QRegularExpression callee(QStringLiteral(R"(([\w:]+)\s*$)"));
            QList<QPair<qsizetype, QString>> handedFaults; // in the order of the file
            for (const QString &box : std::as_const(boxes.readOnly)) {
                const QRegularExpression handed(
                    QStringLiteral(R"((?<=[(,])\s*%1\s*(?=[,)]))").arg(QRegularExpression::escape(box)));
                auto h = handed.globalMatch(f.text);
                while (h.hasNext()) {
                    const qsizetype at = h.next().capturedStart();
                    qsizetype open = at - 1;
                    for (int depth = 0; open >= 0; --open) {
                        const QChar c = f.text.at(open);
                        if (c == QLatin1Char(')') || c == QLatin1Char('}'))
                            ++depth;
                        else if ((c == QLatin1Char('(') || c == QLatin1Char('{')) && depth-- == 0)
                            break;
                    }
                    if (open < 0 || f.text.at(open) != QLatin1Char('('))
                        continue;
                    const QString name = callee.match(f.text.left(open)).captured(1);
                    if (name.isEmpty())
                        continue;
                    const int argument = argumentAt(f.text, open, at);
                    for (const Definition &d : definitions(name, true)) {
                        const QString parameter = parameterName(d.parameters, argument);
                        if (parameter.isEmpty())
                            continue;
                        for (const Use &u : parameterUses(d, parameter, true, scope, 1))
                            handedFaults.append({at, QStringLiteral("%1 in %2: %3").arg(box, name, u.what)});
                    }
                }
            }
            std::sort(handedFaults.begin(), handedFaults.end());
            for (const auto &handedFault : std::as_const(handedFaults))
                fault("state", f.path, handedFault.second);
            // A cell's shown text: a key or an amount is the value its row
            // holds, never read back from the text. Shown text compared with
            // shown text (cells merged where they read alike) is no fault.
            const QList<QPair<qsizetype, qsizetype>> cells = cellReads(f.text);
            QSet<QString> shownCopies;
            for (const auto &cell : cells)
                if (const auto copy = localCopy(f.text, cell.first, cell.second))
                    shownCopies << copy->name;
            for (const auto &cell : cells) {
                const QString shown = f.text.mid(cell.first, cell.second - cell.first).simplified();
                // Returned, the text reaches a caller that cannot tell it
                // from the value the row holds.
                static const QRegularExpression returned(QStringLiteral(R"(^\s*return\b)"));
                qsizetype statement = cell.first;
                while (statement > 0 && !QStringLiteral(";{}").contains(f.text.at(statement - 1)))
                    --statement;
                if (returned.match(f.text.mid(statement, cell.first - statement)).hasMatch())
                    fault("state", f.path, shown + QStringLiteral(" returned"));
                for (const Use &u : textUses(f.text, cell.first, cell.second, cellScope)) {
                    if (u.what.endsWith(QLatin1String("compared")) &&
                        comparedWithShown(f.text, u.at, u.end, cells, shownCopies))
                        continue;
                    fault("state", f.path, shown + QLatin1Char(' ') + u.what);
                }
            }
        }

        const bool rightsOwn = f.path.startsWith(QLatin1String("core/loginstate.")) ||
                               f.path.startsWith(QLatin1String("core/rights.")) ||
                               f.path == QLatin1String("core/actor.h");
        if (!rightsOwn) {
            auto p = positionCall.globalMatch(f.text);
            while (p.hasNext())
                fault("right", f.path, firstLine(f.text.mid(p.next().capturedStart())));
            if (windowFiles.contains(f.path)) {
                auto a = actorPositionCall.globalMatch(f.text);
                while (a.hasNext())
                    fault("right", f.path, firstLine(f.text.mid(a.next().capturedStart())));
            }
        }
    }
    // Platform holds the builders two folders share.
    for (const QString &builder : builders) {
        if (builder == QLatin1String("named"))
            continue;
        const QSet<QString> users = callingFolders(files, builder);
        if (users.size() < 2)
            fault("builder", QStringLiteral("platform/controls.h"),
                  QStringLiteral("%1 serves %2").arg(builder, users.isEmpty() ? QStringLiteral("no folder")
                                                                              : *users.cbegin()));
    }
    return out;
}

// The faults found that are not known, and the known ones no longer found.
QStringList newAndMended(const QStringList &found, const QStringList &known)
{
    QStringList rest = known;
    QStringList out;
    for (const QString &f : found) {
        if (!rest.removeOne(f))
            out << QStringLiteral("new: ") + f;
    }
    for (const QString &k : rest)
        out << QStringLiteral("mended, strike off Known: ") + k;
    return out;
}

QString demangled(const std::type_info &type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
    return QString::fromLatin1(status == 0 ? name.get() : type.name());
}

class Conventions : public testsupport::HotelTest {};

TEST_F(Conventions, TheSourcesFollowThemBeyondTheKnownPlaces)
{
    testsupport::registerEverything();
    Program program;
    for (const QString &name : platform::windows().names()) {
        QWidget *w = platform::windows().get(name);
        ASSERT_TRUE(w) << name.toStdString();
        program.windowClasses.insert(demangled(typeid(*w)).section(QStringLiteral("::"), -1), name);
    }
    ASSERT_GE(program.windowClasses.size(), 15);
    const QStringList found = conventionFaults(QStringLiteral(CORVANTIS_SOURCE_DIR "/src"), program);
    EXPECT_EQ(newAndMended(found, Known).join(QLatin1Char('\n')).toStdString(), std::string());
}

void plant(const QDir &root, const QString &file, const QString &text)
{
    root.mkpath(QFileInfo(root.filePath(file)).path());
    QFile f(root.filePath(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

TEST(ConventionsPlanted, EachRuleNamesItsFault)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    plant(root, QStringLiteral("platform/texts.h"),
          QStringLiteral("inline const QString Pesan = QStringLiteral(\"Pesan\");\n"
                         "inline const QString Saved = QStringLiteral(\"Data Sudah \"\n    \"disimpan\");\n"));
    plant(root, QStringLiteral("platform/controls.cpp"),
          QStringLiteral("QLabel *label(QWidget *parent)\n{\n    return new QLabel(parent);\n}\n"));
    plant(root, QStringLiteral("platform/database.h"),
          QStringLiteral("void execSql(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values = {});\n"));
    plant(root, QStringLiteral("handoffs/windows.h"),
          QStringLiteral("inline const QString isipos = QStringLiteral(\"isipos\");\n"));
    plant(root, QStringLiteral("setup/isipos.h"), QStringLiteral("class isipos : public QWidget {};\n"));
    plant(root, QStringLiteral("setup/isipos.cpp"),
          QStringLiteral("void isipos::save()\n{\n"
                         "    // platform::critical(e.what()) in a comment is no fault\n"
                         "    try { x(); } catch (const platform::DbError &e) {\n"
                         "        platform::critical(QString::fromUtf8(e.what()), Pesan, this);\n"
                         "    }\n"
                         "    platform::execSql(db, QStringLiteral(\"DELETE FROM pos WHERE kode = ?\"), {k});\n"
                         "    platform::information(QStringLiteral(\"Data Sudah disimpan\"));\n"
                         "    windows().show(QStringLiteral(\"isipos\"));\n"
                         "}\n"
                         "QLineEdit *box(QWidget *parent)\n{\n    return new QLineEdit(parent);\n}\n"
                         // A builder outside an anonymous namespace, whatever it makes,
                         // serves more than its window.
                         "QGroupBox *group(QWidget *parent, const QStringList &names)\n{\n"
                         "    auto *g = new QGroupBox(parent);\n    auto *row = new QHBoxLayout(g);\n"
                         "    for (const QString &n : names)\n        row->addWidget(check(g, n));\n"
                         "    return g;\n}\n"
                         "QGroupBox *around(QWidget *parent)\n{\n"
                         "    auto *g = new QGroupBox(parent);\n    new QVBoxLayout(g);\n    return g;\n}\n"
                         "QGroupBox *ticks(QWidget *parent, const QStringList &names)\n{\n"
                         "    auto *g = new QGroupBox(parent);\n"
                         "    for (const QString &n : names)\n        new QCheckBox(n, g);\n    return g;\n}\n"));
    // Builders beside their window; state kept in boxes; a message box of
    // its own.
    plant(root, QStringLiteral("setup/isikamar.cpp"),
          QStringLiteral("namespace {\n"
                         "QLineEdit *shown(QWidget *parent)\n{\n    return new QLineEdit(parent);\n}\n"
                         "} // namespace\n"
                         "void isikamar::build(QGroupBox *&frame)\n{\n    frame = new QGroupBox(this);\n}\n"
                         "void isikamar::save()\n{\n"
                         "    Text1 = platform::hiddenField(this, \"Text1\");\n"
                         "    Text2 = platform::readOnlyField(this, \"Text2\");\n"
                         "    Text3 = field(this, \"Text3\");\n    Text3->hide();\n"
                         "    for (QLineEdit *b : {Text4, Text5})\n        b->hide();\n"
                         "    Text5->show();\n"
                         "    key = Text1->text();\n"
                         "    total = Money::parse(Text2->text());\n"
                         "    other = Text3->text();\n"
                         "    shownAgain = Text5->text();\n"
                         "    typed = Money::parse(Text6->text());\n"
                         "    QMessageBox::information(this, title, text);\n"
                         "}\n"));
    plant(root, QStringLiteral("setup/revenue.cpp"),
          QStringLiteral("void f()\n{\n"
                         "    platform::execSql(db, QStringLiteral(\"DELETE FROM pos WHERE kode = ?\"), {k});\n"
                         "    platform::windows().reload(QStringLiteral(\"isipos\"));\n"
                         "    platform::warning(QStringLiteral(\"Pesan tidak terkirim\"), QStringLiteral(\"Pesan\"));\n"
                         "    qWarning(\"%s\", e.what());\n"
                         "}\n"
                         "QLineEdit *fieldOf(QWidget *w)\n{\n    return w->findChild<QLineEdit *>();\n}\n"));
    Program program;
    program.windowClasses.insert(QStringLiteral("isipos"), QStringLiteral("isipos"));
    EXPECT_EQ(conventionFaults(dir.path(), program),
              (QStringList{
                  QStringLiteral("message: setup/isikamar.cpp: QMessageBox"),
                  QStringLiteral("builder: setup/isikamar.cpp: isikamar::build"),
                  QStringLiteral("state: setup/isikamar.cpp: Text1->text()"),
                  QStringLiteral("state: setup/isikamar.cpp: Text3->text()"),
                  QStringLiteral("state: setup/isikamar.cpp: parse(Text2->text())"),
                  QStringLiteral("message: setup/isipos.cpp: platform::critical(QString::fromUtf8(e.what()), Pesan, this)"),
                  QStringLiteral("sql: setup/isipos.cpp: DELETE FROM pos WHERE kode = ?"),
                  QStringLiteral("sql: setup/isipos.cpp: platform::execSql(db, QStringLiteral(\"DELETE FROM pos WHERE "
                                 "kode = ?\"), {k});"),
                  QStringLiteral("text: setup/isipos.cpp: \"Data Sudah disimpan\" is platform::texts::Saved"),
                  QStringLiteral("builder: setup/isipos.cpp: box"),
                  QStringLiteral("builder: setup/isipos.cpp: group"),
                  QStringLiteral("builder: setup/isipos.cpp: around"),
                  QStringLiteral("builder: setup/isipos.cpp: ticks"),
                  QStringLiteral("text: setup/revenue.cpp: \"Pesan\" is platform::texts::Pesan"),
                  QStringLiteral("name: setup/revenue.cpp: isipos"),
              }));

    // A known place passes; a new one, and a known one no longer found, do not.
    const QStringList known = {QStringLiteral("name: a.cpp: x"), QStringLiteral("name: b.cpp: y")};
    EXPECT_EQ(newAndMended({QStringLiteral("name: a.cpp: x"), QStringLiteral("name: b.cpp: y")}, known), QStringList());
    EXPECT_EQ(newAndMended({QStringLiteral("name: a.cpp: x"), QStringLiteral("name: a.cpp: x")}, known),
              (QStringList{QStringLiteral("new: name: a.cpp: x"), QStringLiteral("mended, strike off Known: name: b.cpp: y")}));
}

TEST(ConventionsPlanted, ADodgedRuleIsFoundAllTheSame)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    plant(root, QStringLiteral("platform/texts.h"), QStringLiteral("inline const QString Pesan = QStringLiteral(\"Pesan\");\n"));
    plant(root, QStringLiteral("handoffs/windows.h"),
          QStringLiteral("inline const QString isipos = QStringLiteral(\"isipos\");\n"));
    plant(root, QStringLiteral("setup/isipos.h"), QStringLiteral("class isipos : public QWidget {};\n"));
    plant(root, QStringLiteral("setup/isipos.cpp"),
          QStringLiteral("void isipos::save()\n{\n"
                         "    try { x(); } catch (const platform::DbError &e) {\n"
                         "        const QString why = QString::fromUtf8(e.what());\n"
                         "        platform::critical(why, title, this);\n"
                         "        QString cause(e.what());\n"
                         "        platform::warning(QStringLiteral(\"Gagal: \") + cause);\n"
                         "        const QString logged = QString::fromUtf8(e.what());\n"
                         "        qWarning(\"%s\", qPrintable(logged));\n"
                         "    }\n"
                         "    platform::scalar(db, QStringLiteral(\"SELECT nama \") + QStringLiteral(\"FROM pos\"));\n"
                         "    platform::scalar(db, \"DELETE \"\n        \"FROM pos\");\n"
                         "}\n"));
    plant(root, QStringLiteral("setup/revenue.cpp"),
          QStringLiteral("const QString Entry = QStringLiteral(\"isipos\");\n"
                         "void f()\n{\n"
                         "    const QString name = QStringLiteral(\"nosuchwindow\");\n"
                         "    platform::windows().reload(Entry);\n"
                         "    platform::windows().show(name, value);\n"
                         "    platform::windows().show(handoffs::windows::isipos);\n"
                         "}\n"));
    Program program;
    program.windowClasses.insert(QStringLiteral("isipos"), QStringLiteral("isipos"));
    EXPECT_EQ(conventionFaults(dir.path(), program),
              (QStringList{
                  QStringLiteral("message: setup/isipos.cpp: platform::critical(why, title, this)"),
                  QStringLiteral("message: setup/isipos.cpp: platform::warning(QStringLiteral(\"Gagal: \") + cause)"),
                  QStringLiteral("sql: setup/isipos.cpp: SELECT nama FROM pos"),
                  QStringLiteral("sql: setup/isipos.cpp: DELETE FROM pos"),
                  QStringLiteral("name: setup/revenue.cpp: isipos"),
              }));
    EXPECT_EQ(testsupport::literalNames(dir.path()),
              (QList<QPair<QString, QString>>{{QStringLiteral("isipos"), QStringLiteral("setup/revenue.cpp")},
                                              {QStringLiteral("nosuchwindow"), QStringLiteral("setup/revenue.cpp")}}));
}

// A key taken from a box the clerk cannot type in: handed to a function,
// compared or read as a number, while what only shows it, a box typed in
// (unlocked again, or locked only when a record loads) and the window's
// own member are no fault.
TEST(ConventionsPlanted, AKeyReadBackFromABoxIsFound)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    plant(root, QStringLiteral("frontoffice/isitamu.h"),
          QStringLiteral("class isitamu : public QWidget {\n    void fill(const QString &notamu);\n};\n"));
    plant(root, QStringLiteral("frontoffice/isitamu.cpp"),
          QStringLiteral("void isitamu::build()\n{\n"
                         "    Text1 = platform::shownField(this, \"Text1\", QString());\n"
                         "    Text2 = platform::field(this, \"Text2\");\n    Text2->setReadOnly(true);\n"
                         "    Text3 = platform::field(this, \"Text3\");\n    Text3->setEnabled(false);\n"
                         "    Text4 = platform::field(this, \"Text4\");\n    Text4->setEnabled(false);\n"
                         "    Text4->setEnabled(true);\n"
                         "    Text5 = platform::field(this, \"Text5\");\n    Text5->setReadOnly(true);\n"
                         "    Text5->setReadOnly(false);\n"
                         "    Text6 = platform::field(this, \"Text6\");\n"
                         "}\n"
                         "void isitamu::load()\n{\n    Text6->setReadOnly(true);\n}\n"
                         "void isitamu::save()\n{\n"
                         "    moveStay(core::hotelDb(), actor(), Text1->text(), m_room);\n"
                         "    const auto room = setup::findRoom(core::hotelDb(), Text2->text().trimmed());\n"
                         "    if (Text3->text() == QLatin1String(\"0\"))\n        return;\n"
                         "    const qlonglong id = Text2->text().trimmed().toLongLong();\n"
                         "    const platform::PickFor pick{Name, Text1->text()};\n"
                         "    r.nokamar = Text3->text();\n"
                         "    const QString shown = Text1->text();\n"
                         "    removeStay(Text4->text(), Text5->text(), Text6->text());\n"
                         "    Label1->setText(Text1->text());\n"
                         "    platform::question(QStringLiteral(\"Pindah dari \") + Text2->text() + QStringLiteral(\" ?\"));\n"
                         "    fill(Text1->text());\n"
                         "}\n"));
    EXPECT_EQ(conventionFaults(dir.path(), Program()),
              (QStringList{
                  QStringLiteral("state: frontoffice/isitamu.cpp: Text1->text() in moveStay"),
                  QStringLiteral("state: frontoffice/isitamu.cpp: Text2->text() in setup::findRoom"),
                  QStringLiteral("state: frontoffice/isitamu.cpp: Text3->text() compared"),
                  QStringLiteral("state: frontoffice/isitamu.cpp: Text2->text() as a number"),
                  QStringLiteral("state: frontoffice/isitamu.cpp: Text1->text() in pick"),
                  QStringLiteral("state: frontoffice/isitamu.cpp: Text3->text() into r.nokamar"),
              }));
}

// The same read made through a local copied from the box's text (as it is
// made or set later; directly, through string calls, or through another
// such local) is found wherever the local is used as a key or an amount,
// from a label as from a locked box, and in whichever file of the window;
// a copy that is only shown (in a message, its text or a print's
// captions), one of a box the clerk types in (enabled again, one by one or
// in a loop), and a local set again before its use are no fault.
TEST(ConventionsPlanted, AKeyCopiedIntoALocalFirstIsFound)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    plant(root, QStringLiteral("frontoffice/pindahkamar.h"),
          QStringLiteral("class pindahkamar : public QWidget {\n    QLabel *Label4, *Label22;\n};\n"));
    plant(root, QStringLiteral("frontoffice/pindahkamar.cpp"),
          QStringLiteral("void pindahkamar::build()\n{\n"
                         "    txtKamar = platform::shownField(this, \"txtKamar\", QString());\n"
                         "    lblTotal = platform::greyTotalBox(this, \"lblTotal\");\n"
                         "    Combo1 = new QComboBox(this);\n    Combo1->setEnabled(false);\n"
                         "    Text1 = platform::field(this, \"Text1\");\n"
                         "    Text2 = platform::readOnlyField(this, \"Text2\");\n"
                         "    Text3 = platform::readOnlyField(this, \"Text3\");\n"
                         "    for (QLineEdit *e : {Text7, Text8})\n        e->setEnabled(false);\n"
                         "}\n"
                         "void pindahkamar::save()\n{\n"
                         "    const QString room = txtKamar->text();\n"
                         "    records::moveStay(db, room, m_target);\n"
                         "    auto total = lblTotal->text();\n"
                         "    const Money paid = Money::parseOr(total, Money());\n"
                         "    const QString code{Combo1->currentText().trimmed()};\n"
                         "    const QString upper = code.toUpper();\n"
                         "    if (upper == m_code)\n        return;\n"
                         "    QString number(Text2->text().trimmed());\n"
                         "    r.nomor = number;\n"
                         "    const qlonglong id = number.toLongLong();\n"
                         "    const QString typed = Text1->text().trimmed();\n"
                         "    records::moveStay(db, typed, m_target);\n"
                         "    const QString shown = Text3->text();\n"
                         "    Label1->setText(shown);\n"
                         "    platform::notice(QStringLiteral(\"Kamar %1\").arg(shown), QString(), this);\n"
                         "    if (shown.isEmpty())\n        return;\n"
                         // A label is never typed in; a message's text and a print's
                         // captions only show what it holds.
                         "    const QString guest = Label22->text();\n"
                         "    platform::notice(platform::texts::unblockQuestion(guest), QString(), this);\n"
                         "    handoffs::editReservation(guest);\n"
                         "    print(VoucherCaptions{Label4->text(), user});\n"
                         "    captions.amountWords = Label4->text();\n"
                         "    m_room = txtKamar->text();\n"
                         "}\n"
                         "void pindahkamar::other()\n{\n"
                         "    QString room = txtKamar->text();\n"
                         "    room = m_room;\n"
                         "    records::moveStay(db, room, m_target);\n"
                         "    records::moveStay(db, shown, m_target);\n"
                         "    const auto &kept = txtKamar->text().trimmed();\n"
                         "    records::moveStay(db, kept, m_target);\n"
                         "    for (QLineEdit *e : {Text8})\n        e->setEnabled(true);\n"
                         "    p.kodepel = Text7->text();\n"
                         "    p.namapel = Text8->text();\n"
                         "    QString later;\n"
                         "    later = Text2->text();\n"
                         "    records::moveStay(db, later, m_target);\n"
                         "}\n"));
    // A window split over two files makes a box in one and reads it in the
    // other.
    plant(root, QStringLiteral("frontoffice/pindahkamar_deposit.cpp"),
          QStringLiteral("void pindahkamar::undoDeposit()\n{\n"
                         "    const QString nomor = Text11->text().trimmed();\n"
                         "    undoDeposit(db, nomor);\n"
                         "}\n"));
    plant(root, QStringLiteral("frontoffice/pindahkamar_more.cpp"),
          QStringLiteral("void pindahkamar::more()\n{\n    Text11 = platform::readOnlyField(this, \"Text11\");\n}\n"));
    EXPECT_EQ(conventionFaults(dir.path(), Program()),
              (QStringList{
                  QStringLiteral("state: frontoffice/pindahkamar.cpp: txtKamar->text() as room in records::moveStay"),
                  QStringLiteral("state: frontoffice/pindahkamar.cpp: lblTotal->text() as total in Money::parseOr"),
                  QStringLiteral("state: frontoffice/pindahkamar.cpp: Combo1->currentText() as upper compared"),
                  QStringLiteral("state: frontoffice/pindahkamar.cpp: Text2->text() as number into r.nomor"),
                  QStringLiteral("state: frontoffice/pindahkamar.cpp: Text2->text() as number as a number"),
                  QStringLiteral("state: frontoffice/pindahkamar.cpp: Label22->text() as guest in handoffs::editReservation"),
                  QStringLiteral("state: frontoffice/pindahkamar.cpp: txtKamar->text() into m_room"),
                  QStringLiteral("state: frontoffice/pindahkamar.cpp: txtKamar->text() as kept in records::moveStay"),
                  QStringLiteral("state: frontoffice/pindahkamar.cpp: Text7->text() into p.kodepel"),
                  QStringLiteral("state: frontoffice/pindahkamar.cpp: Text2->text() as later in records::moveStay"),
                  QStringLiteral("state: frontoffice/pindahkamar_deposit.cpp: Text11->text() as nomor in undoDeposit"),
              }));
}

// A box the clerk cannot type in, handed whole to a helper that reads it
// (a function, lambda or member of the window's files or its folder, or a
// shared one of records/ or platform/), or its text handed to a member of the window's own: the
// helper's use of the text as a key or an amount is the window's. A helper
// that only shows into the box, or reads a box the clerk types in, is no
// fault.
TEST(ConventionsPlanted, AKeyReadThroughAHelperIsFound)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    plant(root, QStringLiteral("platform/moneybox.cpp"),
          QStringLiteral("namespace platform {\n"
                         "bool withinCeiling(const QLineEdit *box, QWidget *window)\n{\n"
                         "    const std::optional<Money> typed = Money::parse(box->text());\n"
                         "    return typed && !typed->exceedsCeiling();\n}\n"
                         "void showAmount(QLineEdit *box, const Money &amount)\n{\n"
                         "    box->setText(amount.standard());\n}\n"
                         "} // namespace platform\n"));
    plant(root, QStringLiteral("records/partners.cpp"),
          QStringLiteral("namespace records {\n"
                         "std::optional<Partner> partnerShown(const QSqlDatabase &db, const QLabel *caption)\n{\n"
                         "    return findPartner(db, caption->text().trimmed());\n}\n"
                         "} // namespace records\n"));
    plant(root, QStringLiteral("cashier/folios.cpp"),
          QStringLiteral("bool folioStillOpen(const QLineEdit *box)\n{\n"
                         "    return records::folioOpen(core::hotelDb(), box->text());\n}\n"));
    plant(root, QStringLiteral("cashier/lunas.h"),
          QStringLiteral("class lunas : public QWidget {\n    QLabel *Label7;\n"
                         "    void choose(const QString &folio, int row);\n    void refuse(QLineEdit *box);\n};\n"));
    plant(root, QStringLiteral("cashier/lunas.cpp"),
          QStringLiteral("namespace {\n"
                         "Money amountOf(const QLineEdit *box)\n{\n    return Money::parseOr(box->text(), Money());\n}\n"
                         "void shade(QLineEdit *box)\n{\n    box->setStyleSheet(QString());\n}\n"
                         "} // namespace\n"
                         "void lunas::build()\n{\n"
                         "    txtSaldo = platform::greyTotalBox(this, \"txtSaldo\");\n"
                         "    txtFolio = platform::readOnlyField(this, \"txtFolio\");\n"
                         "    Text3 = platform::field(this, \"Text3\");\n"
                         "}\n"
                         "void lunas::choose(const QString &folio, int row)\n{\n"
                         "    const QString held = folio.trimmed();\n"
                         "    if (held == m_folio)\n        return;\n"
                         "    m_row = row;\n"
                         "}\n"
                         "void lunas::refuse(QLineEdit *box)\n{\n"
                         "    if (box->text().toInt() > 0)\n        box->selectAll();\n"
                         "}\n"
                         "void lunas::pay()\n{\n"
                         "    const auto stayOf = [this](const QLineEdit *box) { return records::findStay(db, box->text()); };\n"
                         "    const auto stay = stayOf(txtFolio);\n"
                         "    const Money balance = amountOf(txtSaldo);\n"
                         "    const Money typed = amountOf(Text3);\n"
                         "    shade(txtSaldo);\n"
                         "    platform::showAmount(txtSaldo, m_balance);\n"
                         "    if (!platform::withinCeiling(txtSaldo, this))\n        return;\n"
                         "    const auto partner = records::partnerShown(core::hotelDb(), Label7);\n"
                         "    choose(txtFolio->text(), 0);\n"
                         "    refuse(Text3);\n"
                         "    refuse(txtFolio);\n"
                         "    if (!folioStillOpen(txtFolio))\n        return;\n"
                         "}\n"));
    EXPECT_EQ(conventionFaults(dir.path(), Program()),
              (QStringList{
                  QStringLiteral("state: cashier/lunas.cpp: txtFolio->text() in choose: folio as held compared"),
                  QStringLiteral("state: cashier/lunas.cpp: txtFolio in stayOf: box->text() in records::findStay"),
                  QStringLiteral("state: cashier/lunas.cpp: txtSaldo in amountOf: box->text() in Money::parseOr"),
                  QStringLiteral("state: cashier/lunas.cpp: txtSaldo in platform::withinCeiling: box->text() in Money::parse"),
                  QStringLiteral("state: cashier/lunas.cpp: Label7 in records::partnerShown: caption->text() in findPartner"),
                  QStringLiteral("state: cashier/lunas.cpp: txtFolio in refuse: box->text() as a number"),
                  QStringLiteral("state: cashier/lunas.cpp: txtFolio in folioStillOpen: box->text() in records::folioOpen"),
              }));
}

// Boxes made or held through a table: a loop over a table of boxes that
// makes each read-only (in the window's own function, in a helper handed
// the table as a braced list, or locking each box of a table), and a box
// read where a table's element holds it (by index, through a loop's
// element or a reference to one) when the table holds a box the clerk
// cannot type in at that field. Boxes typed in, made or held in a table
// too, and a button held beside the boxes, are no fault.
TEST(ConventionsPlanted, ABoxMadeOrHeldThroughATableIsFound)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    plant(root, QStringLiteral("keycards/dlkartu.h"),
          QStringLiteral("class dlkartu : public QWidget {\n    void writeKey(const QString &times);\n};\n"));
    plant(root, QStringLiteral("keycards/dlkartu.cpp"),
          QStringLiteral(
              "namespace {\n"
              "void lockedBoxes(QWidget *parent, std::initializer_list<std::pair<QLineEdit **, const char *>> boxes)\n{\n"
              "    for (const auto &[box, name] : boxes)\n"
              "        *box = platform::readOnlyField(parent, name, QString());\n}\n"
              "} // namespace\n"
              "void dlkartu::build()\n{\n"
              "    const std::pair<QLineEdit **, const char *> cardBoxes[] = {{&Text1, \"Text1\"}, {&Text2, \"Text2\"}};\n"
              "    for (const auto &[member, name] : cardBoxes)\n"
              "        *member = platform::readOnlyField(this, name, QStringLiteral(\"-\"));\n"
              "    const std::pair<QLineEdit **, const char *> typedBoxes[] = {{&Text5, \"Text5\"}};\n"
              "    for (const auto &[member, name] : typedBoxes)\n        *member = platform::field(this, name);\n"
              "    lockedBoxes(this, {{&Text3, \"Text3\"}});\n"
              "    QLineEdit *const shownBoxes[] = {Text4};\n"
              "    for (QLineEdit *b : shownBoxes)\n        b->setReadOnly(true);\n"
              "}\n"
              "void dlkartu::writeCard()\n{\n"
              "    lock->NewKey(Text1->text(), Text5->text());\n"
              "    if (Text2->text() == QLatin1String(\"0\"))\n        return;\n"
              "    writeKey(Text3->text());\n"
              "    const int card = Text4->text().toInt();\n"
              "}\n"
              "void dlkartu::writeKey(const QString &times)\n{\n    lock->NewKey(times);\n}\n"));
    plant(root, QStringLiteral("accounting/tautan.h"),
          QStringLiteral("class tautan : public QWidget {\n"
                         "    struct Kind {\n        QLineEdit *kode, *desc;\n        QPushButton *pick;\n    };\n"
                         "    struct Note {\n        QLineEdit *box;\n    };\n"
                         "    std::array<Kind, 2> m_kinds{};\n    std::array<Note, 1> m_notes{};\n};\n"));
    plant(root, QStringLiteral("accounting/tautan.cpp"),
          QStringLiteral("void tautan::build()\n{\n"
                         "    tkaskode = platform::readOnlyField(this, \"tkaskode\");\n"
                         "    tkasdesc = platform::readOnlyField(this, \"tkasdesc\");\n"
                         "    ttagkode = platform::readOnlyField(this, \"ttagkode\");\n"
                         "    ttagdesc = platform::readOnlyField(this, \"ttagdesc\");\n"
                         "    tnote = platform::field(this, \"tnote\");\n"
                         "    m_kinds = {Kind{tkaskode, tkasdesc, Command2}, {ttagkode, ttagdesc, Command6}};\n"
                         "    m_notes = {Note{tnote}};\n"
                         "}\n"
                         "void tautan::submit()\n{\n"
                         "    for (std::size_t i = 0; i < m_kinds.size(); ++i)\n"
                         "        accounts.at(i) = LinkAccount{m_kinds.at(i).kode->text(), m_kinds[i].desc->text()};\n"
                         "    for (const auto &k : m_kinds)\n"
                         "        if (k.pick->text() == QString())\n            save(k.kode->text());\n"
                         "    const Kind &tag = m_kinds.at(1);\n"
                         "    if (tag.kode->text() == m_shown)\n        return;\n"
                         "    save(m_notes.at(0).box->text());\n"
                         "}\n"));
    EXPECT_EQ(conventionFaults(dir.path(), Program()),
              (QStringList{
                  QStringLiteral("state: accounting/tautan.cpp: m_kinds.at(i).kode->text() in LinkAccount"),
                  QStringLiteral("state: accounting/tautan.cpp: m_kinds[i].desc->text() in LinkAccount"),
                  QStringLiteral("state: accounting/tautan.cpp: k.kode->text() in save"),
                  QStringLiteral("state: accounting/tautan.cpp: tag.kode->text() compared"),
                  QStringLiteral("state: keycards/dlkartu.cpp: Text1->text() in NewKey"),
                  QStringLiteral("state: keycards/dlkartu.cpp: Text2->text() compared"),
                  QStringLiteral("state: keycards/dlkartu.cpp: Text3->text() in writeKey: times in NewKey"),
                  QStringLiteral("state: keycards/dlkartu.cpp: Text4->text() as a number"),
              }));
}

// A key or an amount taken from a cell's shown text, in place of the value
// its row holds: a Grid's text(row, column), an item's text, directly,
// through a local, or inside a member of the window's own or a helper of
// its folder. Shown text only
// shown, gathered, or compared with shown text (cells merged where they
// read alike), and the row's value, are no fault.
TEST(ConventionsPlanted, AKeyReadBackFromACellIsFound)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    plant(root, QStringLiteral("rooms/daftarkamar.h"),
          QStringLiteral("class daftarkamar : public QWidget {\n    void showChosen(const QString &room);\n};\n"));
    plant(root, QStringLiteral("rooms/daftarkamar.cpp"),
          QStringLiteral("void daftarkamar::showChosen(const QString &room)\n{\n"
                         "    Label3->setText(room);\n    m_chosen = room;\n}\n"
                         "void daftarkamar::choose(int row)\n{\n"
                         "    m_status = row < 0 ? QString() : FlexGrid->text(row, Col::Status);\n"
                         "    const QString room = FlexGrid->text(row, Col::nomor).trimmed();\n"
                         "    if (room == m_room)\n        return;\n"
                         "    const auto stored = records::findRoom(db, FlexGrid->value(row, Col::nomor).toString());\n"
                         "    const Money rate = Money::parseOr(Table1->item(row, 3)->text(), Money());\n"
                         "    const int nights = List1->currentItem()->text(1).toInt();\n"
                         "    if (grid.text(row, 0).compare(m_stay, Qt::CaseInsensitive) == 0)\n        return;\n"
                         "    showChosen(FlexGrid->text(row, Col::nomor));\n"
                         "    platform::notice(FlexGrid->text(row, 1), QString(), this);\n"
                         "    cells << FlexGrid->text(row, 2);\n"
                         "    if (FlexGrid->text(row, 1) == FlexGrid->text(row + 1, 1))\n        merge(row);\n"
                         "    const QString shown = FlexGrid->text(row, 4);\n"
                         "    while (!shown.isEmpty() && FlexGrid->text(row, 5) == shown)\n        ++row;\n"
                         "    rows << roomPrintRow(FlexGrid->text(row, 0), FlexGrid->text(row, 3));\n"
                         "}\n"
                         "QString daftarkamar::codeAt(int row) const\n{\n"
                         "    return FlexGrid->text(row, int(m_columns.indexOf(QStringLiteral(\"kode\"))));\n}\n"));
    // A helper of the folder is followed into: a print's row takes the
    // shown room as it is, but reads the shown rate back as an amount.
    plant(root, QStringLiteral("rooms/roomprint.cpp"),
          QStringLiteral("core::ReportWorkRow roomPrintRow(const QString &room, const QString &rate)\n{\n"
                         "    return {{room}, {Money::parseOr(rate, Money())}};\n}\n"));
    EXPECT_EQ(conventionFaults(dir.path(), Program()),
              (QStringList{
                  QStringLiteral("state: rooms/daftarkamar.cpp: FlexGrid->text(row, Col::Status) into m_status"),
                  QStringLiteral("state: rooms/daftarkamar.cpp: FlexGrid->text(row, Col::nomor) as room compared"),
                  QStringLiteral("state: rooms/daftarkamar.cpp: Table1->item(row, 3)->text() in Money::parseOr"),
                  QStringLiteral("state: rooms/daftarkamar.cpp: List1->currentItem()->text(1) as a number"),
                  QStringLiteral("state: rooms/daftarkamar.cpp: grid.text(row, 0) compared"),
                  QStringLiteral("state: rooms/daftarkamar.cpp: FlexGrid->text(row, Col::nomor) in showChosen: room into m_chosen"),
                  QStringLiteral("state: rooms/daftarkamar.cpp: FlexGrid->text(row, 3) in roomPrintRow: rate in Money::parseOr"),
                  QStringLiteral("state: rooms/daftarkamar.cpp: FlexGrid->text(row, int(m_columns.indexOf(QStringLiteral(\"kode\")))) returned"),
              }));
}

// The ways around the rules that a scan of names alone lets through: a
// builder written as a member function or returning a layout;
// SQL run through a query helper with its text kept in another file; a
// shared text in two joined pieces; a window name kept in a table; a right
// asked by its position.
TEST(ConventionsPlanted, EachDodgeIsFound)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    plant(root, QStringLiteral("platform/texts.h"),
          QStringLiteral("inline const QString Saved = QStringLiteral(\"Data Sudah disimpan\");\n"));
    plant(root, QStringLiteral("platform/controls.h"),
          QStringLiteral("QPushButton *button(QWidget *parent, const char *name, const QString &caption);\n"
                         "QLineEdit *field(QWidget *parent, const char *name, const QString &text = QString());\n"));
    plant(root, QStringLiteral("platform/queries.h"),
          QStringLiteral("Rows queryRows(const QSqlDatabase &db, const QString &sql,\n"
                         "                std::initializer_list<QVariant> values = {});\n"));
    plant(root, QStringLiteral("handoffs/windows.h"),
          QStringLiteral("inline const QString isipos = QStringLiteral(\"isipos\");\n"));
    plant(root, QStringLiteral("setup/isipos.h"), QStringLiteral("class isipos : public QWidget {};\n"));
    plant(root, QStringLiteral("setup/isipos.cpp"),
          QStringLiteral("QHBoxLayout *isipos::buildButtons()\n{\n"
                         "    Command1 = platform::button(this, \"Command1\", QStringLiteral(\"Save\"));\n"
                         "    auto *row = new QHBoxLayout;\n    row->addWidget(Command1);\n    return row;\n}\n"
                         "QLineEdit *isipos::readOnly(QWidget *parent, const char *name)\n{\n"
                         "    QLineEdit *box = platform::field(parent, name);\n"
                         "    box->setReadOnly(true);\n    return box;\n}\n"
                         "QHBoxLayout *row(QWidget *parent, const char *name)\n{\n"
                         "    auto *r = new QHBoxLayout;\n"
                         "    r->addWidget(new QPushButton(QString::fromLatin1(name), parent));\n"
                         "    return r;\n}\n"
                         "void isipos::load()\n{\n"
                         "    auto hidden = [this](const char *name) {\n"
                         "        QLineEdit *box = platform::field(this, name);\n"
                         "        box->hide();\n        return box;\n    };\n"
                         "    Text1 = hidden(\"Text1\");\n"
                         "    const auto shown = [](const QString &text) { return text.trimmed(); };\n"
                         "    rows = platform::queryRows(core::hotelDb(), setup::PosListQuery);\n"
                         "    platform::information(QStringLiteral(\"Data Sudah \") + QStringLiteral(\"disimpan\"));\n"
                         "    if (!core::LoginState::instance().right(29))\n        return;\n"
                         "    const core::Actor actor = core::LoginState::instance().actor();\n"
                         "    if (actor.right(3))\n        return;\n"
                         "}\n"));
    plant(root, QStringLiteral("setup/menu.cpp"),
          QStringLiteral("struct Entry { const char *name, *window; };\n"
                         "const Entry Entries[] = {{\"pos\", \"isipos\"}, {\"kas\", nullptr}};\n"
                         "void open(const Entry &e) { platform::windows().show(QString::fromLatin1(e.window)); }\n"));
    Program program;
    program.windowClasses.insert(QStringLiteral("isipos"), QStringLiteral("isipos"));
    EXPECT_EQ(conventionFaults(dir.path(), program),
              (QStringList{
                  QStringLiteral("sql: setup/isipos.cpp: platform::queryRows(core::hotelDb(), setup::PosListQuery);"),
                  QStringLiteral("text: setup/isipos.cpp: \"Data Sudah disimpan\" is platform::texts::Saved"),
                  QStringLiteral("builder: setup/isipos.cpp: isipos::readOnly"),
                  QStringLiteral("builder: setup/isipos.cpp: row"),
                  QStringLiteral("right: setup/isipos.cpp: instance().right(29))"),
                  QStringLiteral("right: setup/isipos.cpp: actor.right(3))"),
                  QStringLiteral("name: setup/menu.cpp: isipos"),
                  // Two platform builders only one folder uses.
                  QStringLiteral("builder: platform/controls.h: button serves setup"),
                  QStringLiteral("builder: platform/controls.h: field serves setup"),
              }));
}

} // namespace
