/*
 * Keeps a path as the single quoted item of a small UTF-8 text file. The writer refuses an item
 * that would not survive the round trip, then doubles its quotes; the reader undoes that doubling,
 * so the two must change together.
 */
#include "platform/locationfile.h"

#include <QFile>
#include <QSaveFile>

namespace platform {

std::optional<QString> readLocationFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(f.readAll());
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    QString item;
    if (i < text.size() && text.at(i) == QLatin1Char('"')) {
        for (++i; i < text.size(); ++i) {
            if (text.at(i) != QLatin1Char('"')) {
                item += text.at(i);
            } else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                // The text "a""b" gives a"b: one quote of the pair is kept, and the extra step
                // skips the other so that it cannot end the item.
                item += QLatin1Char('"');
                ++i;
            } else {
                break;
            }
        }
    } else {
        qsizetype end = i;
        while (end < text.size() && text.at(end) != QLatin1Char(',') && text.at(end) != QLatin1Char('\r')
               && text.at(end) != QLatin1Char('\n'))
            ++end;
        // Trimmed only here, so blanks inside quotes stay part of the path.
        item = text.mid(i, end - i).trimmed();
    }
    if (item.isEmpty())
        return std::nullopt;
    return item;
}

bool locationStorable(const QString &item)
{
    for (const QChar c : item)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.isNull())
            return false;
    return QFile::decodeName(QFile::encodeName(item)) == item;
}

bool writeLocationFile(const QString &path, const QString &item)
{
    if (!locationStorable(item))
        return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QString quoted = item;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    // A failed write surfaces in commit(), which replaces the old file only when everything was
    // written.
    f.write("\"" + quoted.toUtf8() + "\"\r\n");
    return f.commit();
}

} // namespace platform
