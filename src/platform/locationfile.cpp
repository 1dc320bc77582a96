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
        const qsizetype end = text.indexOf(QLatin1Char('"'), i + 1);
        item = end < 0 ? text.mid(i + 1) : text.mid(i + 1, end - i - 1);
    } else {
        qsizetype end = i;
        while (end < text.size() && text.at(end) != QLatin1Char(',') && text.at(end) != QLatin1Char('\r')
               && text.at(end) != QLatin1Char('\n'))
            ++end;
        item = text.mid(i, end - i).trimmed();
    }
    if (item.isEmpty())
        return std::nullopt;
    return item;
}

bool writeLocationFile(const QString &path, const QString &item)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("\"" + item.toUtf8() + "\"\r\n");
    return f.commit();
}

} // namespace platform
