#pragma once

// What a reader of a written PDF page sees, as pdftotext reads it: words
// split where the page leaves room between them, so two values printed
// against each other come back as one word.

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace testsupport {

// The file's text; a null string when pdftotext is not installed.
inline QString pdfText(const QString &pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QString();
    QProcess p;
    p.start(tool, {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("(pdftotext failed)");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The file's lines as pdftotext lays them out on the page (a text wrapped
// onto two lines comes back as two), the blanks within each squeezed to
// one; empty when pdftotext is not installed.
inline QStringList pdfLines(const QString &pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {QStringLiteral("(pdftotext failed)")};
    QStringList lines;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (const QString squeezed = line.simplified(); !squeezed.isEmpty())
            lines << squeezed;
    return lines;
}

inline QStringList pdfWords(const QString &pdf)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return pdfText(pdf).split(blanks, Qt::SkipEmptyParts);
}

} // namespace testsupport
