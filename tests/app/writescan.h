#pragma once

// Finding every routine of src/ that writes to a database file, for the
// test that holds docs/WRITES.md against the code.
//
// A write statement is a string literal (adjacent literals joined) whose SQL
// begins, after blanks and in any case, with INSERT [OR ...] INTO, REPLACE
// INTO, UPDATE <table> [OR ...] SET or DELETE FROM, or is such a keyword
// alone with the rest appended ("UPDATE " + table, "DELETE" + selection).
// The routine that writes is the innermost function definition around it,
// found by a brace-depth parse that knows namespaces, classes, function
// bodies (constructors with their initialisers too) and braced
// initialisers; a lambda is its enclosing function's, one at namespace
// scope goes by the variable it is assigned to. Names are qualified by
// their namespaces and classes, except inside an anonymous namespace,
// where a helper goes by its plain name (or its class's).
//
// The statement reaches its routine in one of these ways:
// - written in the routine's body;
// - held by a constant at namespace or class scope: every function that
//   names the constant writes (a constant of a .cpp is looked for in that
//   file, one of a header everywhere); held by a static of a function, the
//   same within that function;
// - returned by a builder (the literal or the constant stands in a return
//   statement): every caller of the builder writes, or builds in turn;
// - run by a generic writer, a routine whose statement takes its table
//   from one of its parameters ("UPDATE " + table, "INSERT INTO %1" with
//   .arg(table), an insert built from a column list): the generic writer
//   writes, and so does every caller, which names the table; so does every
//   caller of the few writers listed in GenericWriters, whose statements
//   come from outside any literal.
// A helper local to its file (in an anonymous namespace) is looked for in
// its file; any other by its plain name everywhere. A statement the parse
// cannot place in a routine or a constant stands as a routine named
// "(no routine, line N)", so it cannot go unlisted.

#include "app/sourcescan.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace testsupport {

namespace writescan {

// Writers whose statements are no literal of the code: a script read from
// a file.
inline const QStringList GenericWriters = {QStringLiteral("runSqlScript")};

inline bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

struct Literal {
    qsizetype start = 0; // the first literal's prefix or opening quote
    qsizetype end = 0;   // just after the last literal's closing quote
    QString text;        // the joined contents, escapes as written
};

// A text without comments split into code, where the insides of literals
// and every preprocessor line are blanked (so braces and names in them do
// not count), and its literals, adjacent ones joined.
struct Lexed {
    QString code;
    QList<Literal> literals;
};

inline Lexed lex(const QString &text)
{
    Lexed out;
    out.code = text;
    const qsizetype n = text.size();
    bool lineStart = true;
    qsizetype i = 0;
    auto blank = [&out](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k) {
            if (out.code.at(k) != QLatin1Char('\n'))
                out.code[k] = QLatin1Char(' ');
        }
    };
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            lineStart = true;
            ++i;
            continue;
        }
        if (lineStart && c.isSpace()) {
            ++i;
            continue;
        }
        if (lineStart && c == QLatin1Char('#')) {
            const qsizetype from = i;
            while (i < n && !(text.at(i) == QLatin1Char('\n') && text.at(i - 1) != QLatin1Char('\\')))
                ++i;
            blank(from, i);
            continue;
        }
        lineStart = false;
        if (c == QLatin1Char('\'') && !(i > 0 && text.at(i - 1).isDigit())) {
            qsizetype j = i + 1;
            while (j < n && text.at(j) != QLatin1Char('\'') && text.at(j) != QLatin1Char('\n'))
                j += text.at(j) == QLatin1Char('\\') ? 2 : 1;
            blank(i + 1, std::min(j, n));
            i = j + 1;
            continue;
        }
        if (c != QLatin1Char('"')) {
            ++i;
            continue;
        }
        // The prefix of the literal: u8, u, U, L, with R for a raw one.
        qsizetype start = i;
        while (start > 0 && isIdentifierChar(text.at(start - 1)))
            --start;
        const QString prefix = text.mid(start, i - start);
        static const QStringList prefixes = {QString(),          QStringLiteral("u8"), QStringLiteral("u"),
                                             QStringLiteral("U"), QStringLiteral("L")};
        const bool raw = prefix.endsWith(QLatin1Char('R')) && prefixes.contains(prefix.chopped(1));
        if (!raw && !prefixes.contains(prefix))
            start = i;
        QString contents;
        qsizetype j = i + 1;
        if (raw) {
            const qsizetype open = text.indexOf(QLatin1Char('('), j);
            const QString close = QLatin1Char(')') + text.mid(j, open - j) + QLatin1Char('"');
            const qsizetype closeAt = open < 0 ? -1 : text.indexOf(close, open + 1);
            const qsizetype stop = closeAt < 0 ? n : closeAt;
            contents = text.mid(open + 1, stop - open - 1);
            blank(i + 1, stop + close.size() - 1);
            j = closeAt < 0 ? n : closeAt + close.size();
        } else {
            while (j < n && text.at(j) != QLatin1Char('"') && text.at(j) != QLatin1Char('\n'))
                j += text.at(j) == QLatin1Char('\\') ? 2 : 1;
            j = std::min(j, n);
            contents = text.mid(i + 1, j - i - 1);
            blank(i + 1, j);
            j = std::min(j + 1, n);
        }
        // Joined to the literal before when only blanks stand between.
        if (!out.literals.isEmpty() && out.code.mid(out.literals.last().end, start - out.literals.last().end).trimmed().isEmpty()) {
            out.literals.last().end = j;
            out.literals.last().text += contents;
        } else {
            out.literals.append({start, j, contents});
        }
        i = j;
    }
    return out;
}

// Matching brackets, backwards: the position of the opening bracket of
// the closing one at `close`, or -1.
inline qsizetype openingOf(const QString &code, qsizetype close)
{
    int depth = 0;
    for (qsizetype k = close; k >= 0; --k) {
        const QChar c = code.at(k);
        if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']'))
            ++depth;
        else if ((c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[')) && --depth == 0)
            return k;
    }
    return -1;
}

inline qsizetype lastNonBlank(const QString &code, qsizetype before, qsizetype from)
{
    qsizetype k = before - 1;
    while (k >= from && code.at(k).isSpace())
        --k;
    return k;
}

// The name written just before `at` (a qualified name, a destructor, an
// operator), and where it starts.
inline QPair<QString, qsizetype> nameBefore(const QString &code, qsizetype at, qsizetype from)
{
    static const QRegularExpression name(QStringLiteral(
        R"re((?:(?:[A-Za-z_]\w*\s*::\s*)*(?:~?[A-Za-z_]\w*|operator\s*(?:\(\)|[^\s\w(]+)))\s*$)re"));
    const QString before = code.mid(from, at - from);
    const auto m = name.match(before);
    if (!m.hasMatch())
        return {QString(), -1};
    QString found = m.captured(0).trimmed();
    found.remove(QRegularExpression(QStringLiteral("\\s+")));
    return {found, from + m.capturedStart(0)};
}

// What a `{` at namespace or class scope opens, read back from the brace
// over the declaration that starts at `from`: a function's body (its name
// as written, where the name stands, its parentheses), a lambda's, or
// something else (Other: a namespace, a class, an initialiser).
struct Opened {
    enum Kind { Other, Function, Lambda } kind = Other;
    QString name;
    qsizetype nameAt = -1;
    qsizetype parametersOpen = -1, parametersClose = -1;
};

inline Opened functionOpenedAt(const QString &code, qsizetype brace, qsizetype from)
{
    static const QRegularExpression qualifiers(
        QStringLiteral(R"re((?:\b(?:const|override|final|noexcept|mutable|volatile)\b|&&?|->\s*[\w:<>,\s*&]+)\s*$)re"));
    qsizetype end = brace;
    for (;;) {
        const QString before = code.mid(from, end - from);
        const auto m = qualifiers.match(before);
        if (m.hasMatch() && m.capturedLength(0) > 0) {
            end = from + m.capturedStart(0);
            continue;
        }
        const qsizetype close = lastNonBlank(code, end, from);
        if (close < from)
            return {};
        if (code.at(close) == QLatin1Char(']')) // [captures] { at namespace scope
            return {Opened::Lambda, QString(), -1, -1, -1};
        const bool braced = code.at(close) == QLatin1Char('}'); // an initialiser written name{...}
        if (code.at(close) != QLatin1Char(')') && !braced)
            return {};
        const qsizetype open = openingOf(code, close);
        if (open < from)
            return {};
        const qsizetype beforeOpen = lastNonBlank(code, open, from);
        if (!braced && beforeOpen >= from && code.at(beforeOpen) == QLatin1Char(']'))
            return {Opened::Lambda, QString(), -1, open, close};
        const auto [name, nameAt] = nameBefore(code, open, from);
        if (!braced && (name == QLatin1String("noexcept") || name == QLatin1String("decltype"))) {
            end = nameAt;
            continue;
        }
        if (name.isEmpty())
            return {};
        // A constructor's initialisers: walk back over them to the ':'.
        qsizetype k = lastNonBlank(code, nameAt, from);
        const bool initialiser =
            k >= from && (code.at(k) == QLatin1Char(',') ||
                          (code.at(k) == QLatin1Char(':') && (k == from || code.at(k - 1) != QLatin1Char(':'))));
        if (braced && !initialiser)
            return {};
        if (initialiser) {
            while (k >= from && code.at(k) == QLatin1Char(',')) {
                const qsizetype itemClose = lastNonBlank(code, k, from);
                if (itemClose < from)
                    return {};
                const qsizetype itemOpen = openingOf(code, itemClose);
                if (itemOpen < from)
                    return {};
                const auto item = nameBefore(code, itemOpen, from);
                if (item.first.isEmpty())
                    return {};
                k = lastNonBlank(code, item.second, from);
            }
            if (k < from || code.at(k) != QLatin1Char(':'))
                return {};
            end = k;
            continue;
        }
        return {Opened::Function, name, nameAt, open, close};
    }
}

// The names a parameter list declares.
inline QStringList parameterNames(const QString &parameters)
{
    QStringList out;
    int depth = 0;
    QString piece;
    auto take = [&out](QString p) {
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        if (eq >= 0)
            p.truncate(eq);
        static const QRegularExpression last(QStringLiteral(R"re(([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*$)re"));
        const auto m = last.match(p);
        if (m.hasMatch())
            out << m.captured(1);
    };
    for (const QChar c : parameters) {
        if (c == QLatin1Char('(') || c == QLatin1Char('<') || c == QLatin1Char('{') || c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char('>') || c == QLatin1Char('}') || c == QLatin1Char(']'))
            --depth;
        if (c == QLatin1Char(',') && depth == 0) {
            take(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    take(piece);
    return out;
}

// A function defined in a text.
struct Definition {
    QString name;           // qualified as far as its scopes say
    QString plainName;      // the last part, as a call writes it
    QStringList parameters; // the names its parameters declare
    QString parameterText;  // its parameter list as written
    qsizetype at = -1;      // where its name is written
    qsizetype from = -1;    // where what is its own starts: after its parameters (a constructor's initialisers are its own)
    qsizetype bodyOpen = -1, bodyClose = -1;
    bool local = false;     // in an anonymous namespace
};

// A text parsed: its code and literals, its functions, and where its
// declarations outside any function start (a literal there belongs to the
// constant the declaration names).
struct Parsed {
    Lexed lexed;
    QList<Definition> functions;
    // Where each declaration at namespace or class scope starts, in order.
    QList<qsizetype> declarationStarts = {0};
};

// Where the declaration at namespace or class scope that holds `at` starts.
inline qsizetype declarationStart(const Parsed &p, qsizetype at)
{
    const auto after = std::upper_bound(p.declarationStarts.cbegin(), p.declarationStarts.cend(), at);
    return after == p.declarationStarts.cbegin() ? 0 : *(after - 1);
}

// The functions of a text without comments, by a brace-depth parse: at
// namespace and class scope each `{` is read back from over its
// declaration (a namespace, a class, a function's body, a lambda assigned
// to a variable, or an initialiser); inside a function every brace is the
// function's own.
inline Parsed parse(const QString &text)
{
    Parsed out;
    out.lexed = lex(text);
    const QString &code = out.lexed.code;
    enum Kind { Namespace, Class, FunctionBody, Init, Block };
    struct Scope {
        Kind kind;
        QString prefix;      // the qualification of names declared in it
        bool local = false;  // in an anonymous namespace
        qsizetype from = 0;  // where the current declaration starts (namespace and class scope)
        int function = -1;   // the function whose body it is, or is in
    };
    QList<Scope> scopes = {{Namespace, QString(), false, 0, -1}};
    static const QRegularExpression namespaceHead(QStringLiteral(R"re(\bnamespace\s*([\w:]*)\s*$)re"));
    static const QRegularExpression externC(QStringLiteral(R"re(\bextern\s*"\s*"\s*$)re"));
    static const QRegularExpression classHead(
        QStringLiteral(R"re(\b(class|struct|union|enum)\b\s*(?:class\s+|struct\s+)?([A-Za-z_]\w*)?[^=(){};]*$)re"));
    static const QRegularExpression variable(QStringLiteral(R"re(([A-Za-z_]\w*)\s*=)re"));
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        Scope &scope = scopes.last();
        if (c == QLatin1Char(';') && (scope.kind == Namespace || scope.kind == Class)) {
            scope.from = i + 1;
            out.declarationStarts << i + 1;
        } else if (c == QLatin1Char('{')) {
            if (scope.kind == FunctionBody || scope.kind == Block) {
                scopes.append({Block, scope.prefix, scope.local, 0, scope.function});
                continue;
            }
            if (scope.kind == Init) {
                scopes.append({Init, scope.prefix, scope.local, 0, -1});
                continue;
            }
            const qsizetype from = scope.from;
            const QString head = code.mid(from, i - from);
            if (head.count(QLatin1Char('(')) > head.count(QLatin1Char(')'))) {
                // Inside parentheses: a lambda or a braced value of an
                // expression (a constructor's initialiser, say).
                scopes.append({Init, scope.prefix, scope.local, 0, -1});
                continue;
            }
            const Opened opened = functionOpenedAt(code, i, from);
            if (opened.kind != Opened::Other) {
                Definition f;
                if (opened.kind == Opened::Lambda) {
                    const auto v = variable.match(head);
                    f.name = scope.prefix + (v.hasMatch() ? v.captured(1) : QStringLiteral("lambda"));
                    f.at = v.hasMatch() ? from + v.capturedStart(1) : i;
                } else {
                    f.name = scope.prefix + opened.name;
                    f.at = opened.nameAt;
                }
                f.plainName = f.name.section(QStringLiteral("::"), -1);
                if (opened.parametersOpen >= 0) {
                    f.parameterText =
                        code.mid(opened.parametersOpen + 1, opened.parametersClose - opened.parametersOpen - 1);
                    f.parameters = parameterNames(f.parameterText);
                }
                f.bodyOpen = i;
                f.from = opened.parametersClose >= 0 ? opened.parametersClose : i;
                f.local = scope.local;
                out.functions.append(f);
                scopes.append({FunctionBody, scope.prefix, scope.local, 0, int(out.functions.size() - 1)});
                continue;
            }
            if (const auto n = namespaceHead.match(head); n.hasMatch()) {
                const QString name = n.captured(1);
                if (name.isEmpty())
                    scopes.append({Namespace, QString(), true, i + 1, -1});
                else
                    scopes.append({Namespace, scope.prefix + name + QStringLiteral("::"), scope.local, i + 1, -1});
                out.declarationStarts << i + 1;
                continue;
            }
            if (externC.match(head).hasMatch()) {
                scopes.append({Namespace, scope.prefix, scope.local, i + 1, -1});
                out.declarationStarts << i + 1;
                continue;
            }
            if (const auto k = classHead.match(head); k.hasMatch() && k.captured(1) != QLatin1String("enum")) {
                scopes.append({Class, scope.prefix + k.captured(2) + QStringLiteral("::"), scope.local, i + 1, -1});
                out.declarationStarts << i + 1;
                continue;
            }
            scopes.append({Init, scope.prefix, scope.local, 0, -1});
        } else if (c == QLatin1Char('}') && scopes.size() > 1) {
            const Scope closed = scopes.takeLast();
            if (closed.kind == FunctionBody || closed.kind == Namespace || closed.kind == Class) {
                if (closed.kind == FunctionBody)
                    out.functions[closed.function].bodyClose = i;
                scopes.last().from = i + 1;
                out.declarationStarts << i + 1;
            }
        }
    }
    return out;
}

// The innermost function whose body holds `at`, or -1.
inline int functionAround(const Parsed &p, qsizetype at)
{
    int found = -1;
    for (int f = 0; f < p.functions.size(); ++f) {
        const Definition &fn = p.functions.at(f);
        const qsizetype close = fn.bodyClose < 0 ? p.lexed.code.size() : fn.bodyClose;
        if (fn.from < at && at < close && (found < 0 || fn.from > p.functions.at(found).from))
            found = f;
    }
    return found;
}

// Where the statement that holds `at` starts, no earlier than the body
// that opens at `bodyOpen`: after the ';' or the block's '{' before it,
// braced lists (an initialiser, a return's list) being part of it.
inline qsizetype statementStart(const QString &code, qsizetype at, qsizetype bodyOpen)
{
    static const QStringList blockWords = {QStringLiteral("else"), QStringLiteral("do"), QStringLiteral("try")};
    int depth = 0;
    for (qsizetype k = at - 1; k > bodyOpen; --k) {
        const QChar c = code.at(k);
        if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
            ++depth;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            if (depth > 0)
                --depth;
        } else if (c == QLatin1Char('{')) {
            if (depth > 0) {
                --depth;
                continue;
            }
            const qsizetype before = lastNonBlank(code, k, bodyOpen + 1);
            if (before <= bodyOpen)
                return k + 1;
            const QChar b = code.at(before);
            if (b == QLatin1Char(')') || b == QLatin1Char(']') || b == QLatin1Char(';') || b == QLatin1Char('}'))
                return k + 1;
            if (isIdentifierChar(b)) {
                const auto word = nameBefore(code, before + 1, bodyOpen + 1);
                if (blockWords.contains(word.first))
                    return k + 1;
            }
        } else if (c == QLatin1Char(';') && depth == 0) {
            return k + 1;
        }
    }
    return bodyOpen + 1;
}

// Whether `at` stands in a return statement.
inline bool inReturn(const QString &code, qsizetype at, qsizetype bodyOpen)
{
    static const QRegularExpression returns(QStringLiteral(R"re(^\s*(?:co_)?return\b)re"));
    const qsizetype from = statementStart(code, at, bodyOpen);
    return returns.match(code.mid(from, at - from)).hasMatch();
}

// The end of the statement that holds `at`: the next ';' outside brackets
// opened after `at`, or the end of the text.
inline qsizetype statementEnd(const QString &code, qsizetype at)
{
    int depth = 0;
    for (qsizetype k = at; k < code.size(); ++k) {
        const QChar c = code.at(k);
        if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']'))
            --depth;
        else if (c == QLatin1Char(';') && depth <= 0)
            return k;
    }
    return code.size();
}

// What a literal's text is: a write statement or not, and the table it
// names (empty when the table is appended or comes through a placeholder,
// "%1").
struct Statement {
    bool write = false;
    bool bare = false; // the keyword alone (or with INTO/FROM): the table is appended
    QString table;
};

inline Statement statementOf(const QString &literal)
{
    static const QRegularExpression full(
        QStringLiteral(R"re(^\s*(?:(?:INSERT\s+(?:OR\s+\w+\s+)?|REPLACE\s+)INTO|DELETE\s+FROM)(?:\s+([\w%]+)|\s*$))re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression update(
        QStringLiteral(R"re(^\s*UPDATE\s+(?:OR\s+\w+\s+)?([\w%]+)\s+SET\b)re"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keyword(
        QStringLiteral(R"re(^\s*(?:INSERT(?:\s+OR\s+\w+)?(?:\s+INTO)?|REPLACE(?:\s+INTO)?|UPDATE(?:\s+OR\s+\w+)?|DELETE(?:\s+FROM)?)\s*$)re"),
        QRegularExpression::CaseInsensitiveOption);
    auto named = [](const QString &table) { return table.startsWith(QLatin1Char('%')) ? QString() : table; };
    if (const auto m = update.match(literal); m.hasMatch())
        return {true, false, named(m.captured(1))};
    if (const auto m = full.match(literal); m.hasMatch())
        return {true, m.captured(1).isEmpty(), named(m.captured(1))};
    if (keyword.match(literal).hasMatch())
        return {true, true, QString()};
    return {};
}

// What comes after a literal (past the closing parenthesis of a
// QStringLiteral): the name at the root of what is appended to it, or the
// first argument of its first .arg().
inline QString appendedRoot(const QString &code, qsizetype end)
{
    static const QRegularExpression plus(QStringLiteral(R"re(^\s*\)?\s*\+\s*([A-Za-z_]\w*))re"));
    static const QRegularExpression startsArg(QStringLiteral(R"re(^\s*\)?\s*\.\s*arg\b)re"));
    static const QRegularExpression arg(QStringLiteral(R"re(\.\s*arg\s*\(\s*([A-Za-z_]\w*))re"));
    const QString after = code.mid(end, statementEnd(code, end) - end);
    if (const auto m = plus.match(after); m.hasMatch())
        return m.captured(1);
    if (startsArg.match(after).hasMatch()) {
        if (const auto m = arg.match(after); m.hasMatch())
            return m.captured(1);
    }
    return QString();
}

// Whether a literal that is only a keyword is appended to: SQL text being
// built, not a caption that happens to read "Update" or "Delete".
inline bool appendedTo(const QString &code, qsizetype end)
{
    static const QRegularExpression joined(QStringLiteral(R"re(^\s*\)?\s*(?:\+|\.\s*arg\b))re"));
    return joined.match(code.mid(end, 200)).hasMatch();
}

// Whether a function (every definition of the name in the text) opens a
// transaction of its own.
inline bool opensTransaction(const Parsed &p, const QString &name)
{
    static const QRegularExpression transaction(QStringLiteral(R"re(\bTransaction\s+\w+\s*[({])re"));
    for (const Definition &fn : p.functions) {
        if (fn.name == name && fn.bodyClose > fn.bodyOpen &&
            transaction.match(p.lexed.code.mid(fn.bodyOpen, fn.bodyClose - fn.bodyOpen)).hasMatch())
            return true;
    }
    return false;
}

// Whether a function of the text is handed a connection (a QSqlDatabase
// among its parameters).
inline bool takesConnection(const Parsed &p, const QString &name)
{
    for (const Definition &fn : p.functions) {
        if (fn.name == name && fn.parameterText.contains(QLatin1String("QSqlDatabase")))
            return true;
    }
    return false;
}

// The class a function is a member of, or empty: the scope before its own
// name when that is written as a type is (a capital first), namespaces
// being written in lower case.
inline QString classOf(const QString &name)
{
    const QStringList parts = name.split(QStringLiteral("::"));
    return parts.size() >= 2 && parts.at(parts.size() - 2).at(0).isUpper() ? parts.at(parts.size() - 2) : QString();
}

// The functions, as (file, name), whose bodies call the function `name` of
// the file `file`: a free function by a call of its plain name (not a
// member call of the same name); a member by any use of its class's name,
// outside the class's own members, for an object of the class is how it
// is reached. A function local to its file is looked for there only.
inline QList<QPair<int, QString>> callersOf(const QList<Parsed> &parsed, int file, const QString &name)
{
    const Definition *def = nullptr;
    for (const Definition &fn : parsed.at(file).functions) {
        if (fn.name == name)
            def = &fn;
    }
    if (!def)
        return {};
    const QString owner = classOf(name);
    const QRegularExpression use(owner.isEmpty()
                                     ? QStringLiteral(R"re((?<![\w~.>])%1\s*\()re").arg(def->plainName)
                                     : QStringLiteral(R"re((?<![\w~])%1(?!\w))re").arg(owner));
    QList<QPair<int, QString>> out;
    for (int f = 0; f < parsed.size(); ++f) {
        if (def->local && f != file)
            continue;
        const Parsed &p = parsed.at(f);
        auto m = use.globalMatch(p.lexed.code);
        while (m.hasNext()) {
            const int around = functionAround(p, m.next().capturedStart());
            if (around < 0)
                continue;
            const QString caller = p.functions.at(around).name;
            if (caller == name || (!owner.isEmpty() && classOf(caller) == owner))
                continue;
            const QPair<int, QString> key{f, caller};
            if (!out.contains(key))
                out << key;
        }
    }
    return out;
}

} // namespace writescan

// A routine that writes, with the tables its own statements name.
struct WriteRoutine {
    QString file;        // relative to src/, "cashier/checkout.cpp"
    QString name;        // "cashier::checkOutGuest", a local helper by its plain name
    qsizetype at = -1;   // where its definition's name stands
    QStringList tables;  // the tables named in its statements, as written
    QStringList through; // the builders, constants and generic writers it writes through
    // Whether one of its definitions opens a transaction of its own. One
    // that does not is a step of its callers' transactions: a write helper.
    bool ownTransaction = false;
    // A write helper's callers that are no routine of their own, as
    // "file: name": every function that calls it, and on up through
    // callers that are free functions handed the connection that neither
    // write themselves nor open a transaction.
    QStringList callers;
};

// Every routine of the files that writes, in the order of the files and of
// their definitions.
inline QList<WriteRoutine> writeRoutines(const QList<SourceFile> &files)
{
    using namespace writescan;
    QList<Parsed> parsed;
    for (const SourceFile &f : files)
        parsed.append(parse(f.text));

    QMap<QPair<int, QString>, WriteRoutine> routines; // (file, name)
    auto routine = [&](int file, int function) -> WriteRoutine & {
        const Definition &fn = parsed.at(file).functions.at(function);
        const QPair<int, QString> key{file, fn.name};
        auto it = routines.find(key);
        if (it == routines.end())
            it = routines.insert(key, {files.at(file).path, fn.name, fn.at, {}, {}, false, {}});
        it->at = std::min(it->at, fn.at);
        return *it;
    };

    // What reaches a routine through a name: a builder or generic writer
    // called, a constant named; where it is looked for; the tables it names.
    struct Source {
        QString name;
        bool call = false;  // a function called, not a constant named
        int file = -1;      // where it is defined
        qsizetype at = -1;  // its name's place there, which is no use of it
        bool local = false; // looked for in its own file only
        QStringList tables;
        qsizetype withinFrom = -1, withinTo = -1; // a function's static: looked for in its body only
    };
    QList<Source> sources;
    QHash<QString, int> sourceIndex;
    QList<int> pending;
    auto queue = [&](const Source &s) {
        const QString key = QStringLiteral("%1:%2:%3%4")
                                .arg(s.file)
                                .arg(s.withinFrom)
                                .arg(s.name, s.call ? QStringLiteral("()") : QString());
        if (!sourceIndex.contains(key)) {
            sourceIndex.insert(key, int(sources.size()));
            pending << int(sources.size());
            sources << s;
            return;
        }
        // Known already: the tables it names join, and reach its users again.
        const int i = sourceIndex.value(key);
        bool more = false;
        for (const QString &t : s.tables) {
            if (!sources[i].tables.contains(t, Qt::CaseInsensitive)) {
                sources[i].tables << t;
                more = true;
            }
        }
        if (more && !pending.contains(i))
            pending << i;
    };
    static const QRegularExpression declared(QStringLiteral(R"re(([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*(?:=|\{|\())re"));
    static const QRegularExpression isStatic(QStringLiteral(R"re(^\s*static\b)re"));
    // A constant declared at namespace or class scope, holding what is at
    // `at`; whether there is one (a name used in a declaration that is no
    // initialiser, a function's default argument, say, makes none).
    auto constantAt = [&](int file, qsizetype at, const QStringList &tables, bool used) {
        const QString &code = parsed.at(file).lexed.code;
        const qsizetype from = declarationStart(parsed.at(file), at);
        const auto m = declared.match(code.mid(from, at - from));
        if (!m.hasMatch() || (used && !code.mid(from, at - from).contains(QLatin1Char('='))))
            return false;
        const bool header = files.at(file).path.endsWith(QLatin1String(".h"));
        queue({m.captured(1), false, file, from + m.capturedStart(1), !header, tables});
        return true;
    };
    // A statement the parse cannot place stands as a routine of its own, so
    // the inventory cannot pass over it.
    auto unplaced = [&](int file, qsizetype at) {
        const QString name =
            QStringLiteral("(no routine, line %1)").arg(parsed.at(file).lexed.code.left(at).count(QLatin1Char('\n')) + 1);
        routines.insert({file, name}, {files.at(file).path, name, at, {}, {}, false, {}});
    };
    // What is at `at`, in the body of function f, reaches the function's
    // callers when returned, the users of a static it sets, or else the
    // function itself; whether it reached the function.
    auto reach = [&](int file, int f, qsizetype at, const QStringList &tables, const QString &through) {
        const Parsed &p = parsed.at(file);
        const Definition &fn = p.functions.at(f);
        if (inReturn(p.lexed.code, at, fn.bodyOpen)) {
            queue({fn.plainName, true, file, fn.at, fn.local, tables});
            return false;
        }
        const qsizetype from = statementStart(p.lexed.code, at, fn.bodyOpen);
        const QString statement = p.lexed.code.mid(from, at - from);
        if (const auto m = declared.match(statement); m.hasMatch() && isStatic.match(statement).hasMatch()) {
            queue({m.captured(1), false, file, from + m.capturedStart(1), true, tables, fn.bodyOpen, fn.bodyClose});
            return false;
        }
        WriteRoutine &r = routine(file, f);
        for (const QString &t : tables) {
            if (!r.tables.contains(t, Qt::CaseInsensitive))
                r.tables << t;
        }
        if (!through.isEmpty() && !r.through.contains(through))
            r.through << through;
        return true;
    };

    // The statements written as literals.
    for (int file = 0; file < files.size(); ++file) {
        const Parsed &p = parsed.at(file);
        for (const Literal &l : p.lexed.literals) {
            const Statement s = statementOf(l.text);
            if (!s.write || (s.bare && !appendedTo(p.lexed.code, l.end)))
                continue;
            const QStringList tables = s.table.isEmpty() ? QStringList() : QStringList{s.table};
            const int f = functionAround(p, l.start);
            if (f < 0) {
                if (!constantAt(file, l.start, tables, false))
                    unplaced(file, l.start);
                continue;
            }
            const Definition &fn = p.functions.at(f);
            if (reach(file, f, l.start, tables, QString()) && s.table.isEmpty() &&
                fn.parameters.contains(appendedRoot(p.lexed.code, l.end)))
                queue({fn.plainName, true, file, fn.at, fn.local, {}}); // a generic writer
        }
    }
    for (const QString &generic : GenericWriters)
        queue({generic, true, -1, -1, false, {}});

    // Those that reach their routines through a name.
    while (!pending.isEmpty()) {
        const Source s = sources.at(pending.takeFirst());
        const QRegularExpression use(s.call ? QStringLiteral(R"re((?<![\w~])%1\s*\()re").arg(s.name)
                                            : QStringLiteral(R"re((?<!\w)%1(?!\w))re").arg(s.name));
        for (int file = 0; file < files.size(); ++file) {
            if (s.local && file != s.file)
                continue;
            const Parsed &p = parsed.at(file);
            auto m = use.globalMatch(p.lexed.code);
            while (m.hasNext()) {
                const qsizetype at = m.next().capturedStart();
                if ((file == s.file && at == s.at) || (s.withinFrom >= 0 && (at < s.withinFrom || at > s.withinTo)))
                    continue;
                const int f = functionAround(p, at);
                if (f < 0)
                    constantAt(file, at, s.tables, true); // a constant made from this one
                else
                    reach(file, f, at, s.tables, s.name);
            }
        }
    }

    // Who calls each write helper.
    for (auto it = routines.begin(); it != routines.end(); ++it) {
        const int file = it.key().first;
        it->ownTransaction = opensTransaction(parsed.at(file), it.key().second);
        if (it->ownTransaction)
            continue;
        QList<QPair<int, QString>> pendingCallers = {it.key()};
        QSet<QPair<int, QString>> seen = {it.key()};
        while (!pendingCallers.isEmpty()) {
            const QPair<int, QString> callee = pendingCallers.takeFirst();
            for (const QPair<int, QString> &caller : callersOf(parsed, callee.first, callee.second)) {
                if (seen.contains(caller))
                    continue;
                seen.insert(caller);
                if (routines.contains(caller))
                    continue; // a routine of its own, with its own row
                it->callers << files.at(caller.first).path + QStringLiteral(": ") + caller.second;
                // A free function handed its caller's connection that
                // opens no transaction is a part of the helper's step: its
                // callers are the helper's too. One that finds its own
                // connection, or a member (a window's, a writer's), is
                // where the chain stops.
                if (classOf(caller.second).isEmpty() && takesConnection(parsed.at(caller.first), caller.second) &&
                    !opensTransaction(parsed.at(caller.first), caller.second))
                    pendingCallers << caller;
            }
        }
        it->callers.sort();
    }

    QList<WriteRoutine> out = routines.values();
    std::sort(out.begin(), out.end(), [](const WriteRoutine &a, const WriteRoutine &b) {
        return a.file != b.file ? a.file < b.file : a.at < b.at;
    });
    return out;
}

// One row of the inventory's table.
struct InventoryRow {
    QString file;
    QString routine;
    QString writes;
    QString reliesOn;
    QString checks;
    QStringList callers; // the names in backticks of its sixth column
};

// The rows of the one table of a markdown text (its header and rule row
// left out), cells trimmed and stripped of backticks in the first two; the
// sixth column's names in backticks are the callers.
inline QList<InventoryRow> inventoryRows(const QString &markdown)
{
    QList<InventoryRow> out;
    bool header = true;
    for (const QString &line : markdown.split(QLatin1Char('\n'))) {
        const QString row = line.trimmed();
        if (!row.startsWith(QLatin1Char('|'))) {
            header = true;
            continue;
        }
        if (header) { // the header row; the rule row follows
            header = false;
            continue;
        }
        if (row.contains(QRegularExpression(QStringLiteral(R"(^\|[\s:|-]*$)"))))
            continue;
        QStringList cells = row.mid(1, row.endsWith(QLatin1Char('|')) ? row.size() - 2 : -1).split(QLatin1Char('|'));
        for (QString &c : cells)
            c = c.trimmed();
        while (cells.size() < 6)
            cells << QString();
        cells[0].remove(QLatin1Char('`'));
        cells[1].remove(QLatin1Char('`'));
        static const QRegularExpression named(QStringLiteral("`([^`]+)`"));
        QStringList callers;
        auto m = named.globalMatch(cells.at(5));
        while (m.hasNext())
            callers << m.next().captured(1).trimmed();
        out.append({cells.at(0), cells.at(1), cells.at(2), cells.at(3), cells.at(4), callers});
    }
    return out;
}

// A row for a routine not yet on the inventory, ready to paste: the tables
// it names filled in, the rest to be read.
inline QString pasteRow(const WriteRoutine &r)
{
    QStringList writes = r.tables;
    for (const QString &t : r.through)
        writes << QStringLiteral("through `%1`").arg(t);
    QStringList callers;
    for (const QString &c : r.callers)
        callers << QStringLiteral("`%1`").arg(c.section(QStringLiteral(": "), 1));
    return QStringLiteral("| `%1` | `%2` | %3 | not read yet | OPEN: not read yet | %4 |")
        .arg(r.file, r.name, writes.isEmpty() ? QStringLiteral("?") : writes.join(QStringLiteral(", ")),
             callers.join(QStringLiteral(", ")));
}

// Where the inventory and the code differ, one line each:
// - "not on the inventory: file: routine", a routine that writes and has no row;
// - "on the inventory, writes nothing: file: routine", a row whose routine does not write;
// - "on the inventory twice: file: routine";
// - "writes a table its row does not name: file: routine: table";
// - "no check written: file: routine", a row whose check column is empty;
// - "not checked yet: file: routine", a row whose check column says OPEN
//   (a row pasted as the test printed it, or a check still missing);
// - "calls a write helper without a row: file: caller, through file:
//   helper", a routine that reaches a write helper's statements (directly,
//   or through callers that neither write nor open a transaction) and is
//   neither a row of its own nor named on the helper's row;
// - "named as a caller, does not call: file: helper: name", a name on a
//   helper's row that no longer reaches it;
// - "out of order: file: routine belongs before file: routine", rows not in
//   the order of the files and of the routines in them.
inline QStringList inventoryFaults(const QList<WriteRoutine> &routines, const QList<InventoryRow> &rows)
{
    auto key = [](const QString &file, const QString &name) { return file + QStringLiteral(": ") + name; };
    QHash<QString, int> order;
    for (int i = 0; i < routines.size(); ++i)
        order.insert(key(routines.at(i).file, routines.at(i).name), i);
    QStringList out;
    QSet<QString> listed;
    int previous = -1;
    QString previousKey;
    for (const InventoryRow &row : rows) {
        const QString k = key(row.file, row.routine);
        if (listed.contains(k)) {
            out << QStringLiteral("on the inventory twice: ") + k;
            continue;
        }
        listed.insert(k);
        if (!order.contains(k)) {
            out << QStringLiteral("on the inventory, writes nothing: ") + k;
            continue;
        }
        const WriteRoutine &r = routines.at(order.value(k));
        for (const QString &table : r.tables) {
            if (!row.writes.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(table)),
                                                        QRegularExpression::CaseInsensitiveOption)))
                out << QStringLiteral("writes a table its row does not name: %1: %2").arg(k, table);
        }
        if (row.checks.isEmpty())
            out << QStringLiteral("no check written: ") + k;
        if (row.checks.contains(QLatin1String("OPEN")))
            out << QStringLiteral("not checked yet: ") + k;
        QSet<QString> reaching;
        for (const QString &caller : r.callers) {
            const QString name = caller.section(QStringLiteral(": "), 1);
            reaching.insert(name);
            if (!row.callers.contains(name))
                out << QStringLiteral("calls a write helper without a row: %1, through %2").arg(caller, k);
        }
        for (const QString &name : row.callers) {
            if (!reaching.contains(name))
                out << QStringLiteral("named as a caller, does not call: %1: %2").arg(k, name);
        }
        if (order.value(k) < previous)
            out << QStringLiteral("out of order: %1 belongs before %2").arg(k, previousKey);
        else {
            previous = order.value(k);
            previousKey = k;
        }
    }
    for (const WriteRoutine &r : routines) {
        if (!listed.contains(key(r.file, r.name)))
            out << QStringLiteral("not on the inventory: ") + key(r.file, r.name);
    }
    return out;
}

} // namespace testsupport
