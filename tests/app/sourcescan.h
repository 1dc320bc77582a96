#pragma once

// Reading the sources of src/ for the tests that hold them to the
// conventions: every file with its text less comments, and the window names
// handed to the registry.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

namespace testsupport {

// The text with every comment blanked (newlines kept, so line numbers
// stay); string and character literals are left as they are.
inline QString withoutComments(const QString &text)
{
    QString out = text;
    enum { Code, Line, Block, String, Char } state = Code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        const QChar next = i + 1 < out.size() ? out.at(i + 1) : QChar();
        switch (state) {
        case Code:
            if (c == QLatin1Char('/') && next == QLatin1Char('/'))
                state = Line;
            else if (c == QLatin1Char('/') && next == QLatin1Char('*'))
                state = Block;
            else if (c == QLatin1Char('"'))
                state = String;
            else if (c == QLatin1Char('\''))
                state = Char;
            if (state == Line || state == Block) {
                out[i] = QLatin1Char(' ');
                out[++i] = QLatin1Char(' ');
            }
            break;
        case Line:
            if (c == QLatin1Char('\n'))
                state = Code;
            else
                out[i] = QLatin1Char(' ');
            break;
        case Block:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                out[i] = out[i + 1] = QLatin1Char(' ');
                ++i;
                state = Code;
            } else if (c != QLatin1Char('\n')) {
                out[i] = QLatin1Char(' ');
            }
            break;
        case String:
        case Char:
            if (c == QLatin1Char('\\'))
                ++i;
            else if ((state == String && c == QLatin1Char('"')) || (state == Char && c == QLatin1Char('\'')) ||
                     c == QLatin1Char('\n'))
                state = Code;
            break;
        }
    }
    return out;
}

struct SourceFile {
    QString path; // relative to the root, "cashier/tagihan.cpp"
    QString text; // without comments
};

// Every .cpp and .h under root, sorted by path.
inline QList<SourceFile> sourceFiles(const QString &root)
{
    QList<SourceFile> out;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        out.append({QDir(root).relativeFilePath(path), withoutComments(QTextStream(&file).readAll())});
    }
    std::sort(out.begin(), out.end(), [](const SourceFile &a, const SourceFile &b) { return a.path < b.path; });
    return out;
}

// The text between the brace at `open` and the brace that closes it.
inline QString bracedBody(const QString &text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('{')) {
            ++depth;
        } else if (text.at(i) == QLatin1Char('}') && --depth == 0) {
            return text.mid(open + 1, i - open - 1);
        }
    }
    return text.mid(open + 1);
}

// A function of a text, wherever it is written: a free function, a member
// function defined outside its class, or a lambda.
struct Function {
    QString name;       // "box", "KeyCardWindow::heading", a lambda by the variable it is assigned to
    QString returns;    // the declared result ("QLineEdit", "QHBoxLayout", "auto"); empty for a lambda without one
    QString parameters; // as written, without the parentheses
    QString body;       // without the braces
    qsizetype at = -1;  // where its definition starts in the text
    bool lambda = false;
};

// The functions of a text whose declared result is a pointer to a Qt class,
// auto (left to the body's return) or void (a control may go back through
// a parameter), and every lambda.
inline QList<Function> functionsOf(const QString &text)
{
    static const QRegularExpression named(QStringLiteral(
        R"re((?:^|[\s;{}])(?:(?:static|inline|constexpr)\s+)*(?:(Q\w+)\s*\*|(auto|void))\s*)re"
        R"re((?:(\w+)::)?(\w+)\s*\(((?:[^;{}()]|\([^()]*\))*)\)\s*(?:const\s*)?(?:override\s*)?\{)re"));
    static const QRegularExpression lambda(QStringLiteral(
        R"re((?:(\w+)\s*=\s*)?\[[^\[\]\n]*\]\s*\(((?:[^()]|\([^()]*\))*)\)\s*(?:mutable\s*)?)re"
        R"re((?:->\s*(?:(Q\w+)\s*\*|(auto))\s*)?\{)re"));
    QList<Function> out;
    auto n = named.globalMatch(text);
    while (n.hasNext()) {
        const auto m = n.next();
        const QString owner = m.captured(3);
        out.append({owner.isEmpty() ? m.captured(4) : owner + QStringLiteral("::") + m.captured(4),
                    m.captured(1).isEmpty() ? m.captured(2) : m.captured(1), m.captured(5).trimmed(),
                    bracedBody(text, m.capturedEnd() - 1), m.capturedStart(4)});
    }
    auto l = lambda.globalMatch(text);
    while (l.hasNext()) {
        const auto m = l.next();
        out.append({m.captured(1).isEmpty() ? QStringLiteral("lambda") : m.captured(1),
                    m.captured(3).isEmpty() ? m.captured(4) : m.captured(3), m.captured(2).trimmed(),
                    bracedBody(text, m.capturedEnd() - 1), m.capturedStart(), true});
    }
    return out;
}

// The names of the functions (and classes) a header declares that take a
// parameter of the given name: the query helpers of platform/ by their
// `sql` parameter, for one.
inline QStringList declaredWithParameter(const QString &header, const QString &parameter)
{
    const QRegularExpression declared(
        QStringLiteral(R"re(\b(\w+)\s*\((?:[^;{}()]|\([^()]*\))*\bconst\s+QString\s*&\s*%1\b)re").arg(parameter));
    QStringList out;
    auto m = declared.globalMatch(header);
    while (m.hasNext()) {
        const QString name = m.next().captured(1);
        if (!out.contains(name))
            out << name;
    }
    return out;
}

// The literal window names a text hands the registry: a call of the
// registry (show, get, find ...) or of a list or entry's set-up, with the
// name written in the call or held in a variable of the file that a
// literal set.
inline QStringList windowNamesCalled(const QString &text)
{
    static const QString callee = QStringLiteral(
        R"re((?:(?:windows\(\)|\breg|\bregistry)\s*\.\s*(?:show|showWith|get|find|isOpen|isRegistered|reload|close|)re"
        R"re(frameOf|deliver)(?:<[^>]*>)?|setEntryWindow|setListWindows|PickFor)\s*[({]\s*\{?\s*)re");
    static const QRegularExpression call(callee + QStringLiteral(R"re((?:QStringLiteral\(\s*)?"([^"]*)")re"));
    static const QRegularExpression callWithVariable(callee + QStringLiteral(R"re(([A-Za-z_]\w*)\s*[,)}])re"));
    static const QRegularExpression selectCall(
        QStringLiteral(R"re(addSelect\(\s*[^,]+,\s*(?:QStringLiteral\(\s*)?"([^"]*)")re"));
    static const QRegularExpression selectCallWithVariable(
        QStringLiteral(R"re(addSelect\(\s*[^,]+,\s*([A-Za-z_]\w*)\s*[,)])re"));
    // A variable (or constant) of the file that a literal sets.
    static const QRegularExpression held(QStringLiteral(
        R"re(\b(?:QString|QStringView|QLatin1String|QLatin1StringView|auto)\s*&?\s+([A-Za-z_]\w*)\s*)re"
        R"re((?:=\s*|\(\s*|\{\s*)(?:QStringLiteral\(\s*|QLatin1String\(\s*|u)?"([^"]*)")re"));
    QHash<QString, QString> variables;
    auto h = held.globalMatch(text);
    while (h.hasNext()) {
        const auto m = h.next();
        variables.insert(m.captured(1), m.captured(2));
    }
    QStringList out;
    for (const QRegularExpression *re : {&call, &selectCall}) {
        auto m = re->globalMatch(text);
        while (m.hasNext())
            out << m.next().captured(1);
    }
    for (const QRegularExpression *re : {&callWithVariable, &selectCallWithVariable}) {
        auto m = re->globalMatch(text);
        while (m.hasNext()) {
            const QString variable = m.next().captured(1);
            if (variables.contains(variable))
                out << variables.value(variable);
        }
    }
    return out;
}

// The same over every source under srcRoot, each name with its file.
inline QList<QPair<QString, QString>> literalNames(const QString &srcRoot)
{
    QList<QPair<QString, QString>> out;
    for (const SourceFile &f : sourceFiles(srcRoot))
        for (const QString &name : windowNamesCalled(f.text))
            out.append({name, f.path});
    return out;
}

} // namespace testsupport
