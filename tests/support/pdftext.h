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

inline QStringList pdfWords(const QString &pdf)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return pdfText(pdf).split(blanks, Qt::SkipEmptyParts);
}

} // namespace testsupport
