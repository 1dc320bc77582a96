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
