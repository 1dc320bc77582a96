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

// The words printed inside a box of one page (in twips from the paper's
// top-left corner, as the report places its items), in reading order, a
// text wrapped onto more lines read as one: blanks squeezed to one. A null
// string when pdftotext is not installed.
inline QString pdfTextIn(const QString &pdf, int page, int left, int top, int width, int height)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QString();
    QProcess p;
    // At 1440 pixels an inch a pixel is a twip.
    p.start(tool, {QStringLiteral("-r"), QStringLiteral("1440"), QStringLiteral("-f"), QString::number(page),
                   QStringLiteral("-l"), QString::number(page), QStringLiteral("-x"), QString::number(left),
                   QStringLiteral("-y"), QString::number(top), QStringLiteral("-W"), QString::number(width),
                   QStringLiteral("-H"), QString::number(height), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("(pdftotext failed)");
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// The sheets of the file, as pdfinfo counts them; 0 when pdfinfo is not
// installed.
inline int pdfPages(const QString &pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (tool.isEmpty())
        return 0;
    QProcess p;
    p.start(tool, {pdf});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = pages.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The words of one page of the file, in reading order; a null string when
// pdftotext is not installed.
inline QString pdfPageText(const QString &pdf, int page)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QString();
    QProcess p;
    p.start(tool, {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf,
                   QStringLiteral("-")});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("(pdftotext failed)");
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

inline QStringList pdfWords(const QString &pdf)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return pdfText(pdf).split(blanks, Qt::SkipEmptyParts);
}

} // namespace testsupport
