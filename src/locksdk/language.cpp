/*
 * Looks up texts in an INI file and puts them on windows and in result boxes. GetLanguageText()
 * and ApplyFormLanguage() go through ReadIniString(), which opens and scans the file afresh for
 * each key, so nothing is cached but the path. That path is shared by the whole program and is
 * filled at first need or by InitLanguageFilePath().
 */
#include "locksdk/language.h"

#include "platform/messages.h"
#include "platform/programfolder.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QStringDecoder>
#include <QWidget>

namespace locksdk {

namespace {

// A value fits the 128-character buffer of the profile reader with its
// terminator.
constexpr int MaxValueLength = 127;

const QString StringSection = QStringLiteral("String");
const QString FormSection = QStringLiteral("Brindlock");

QString &languagePath()
{
    static QString path;
    return path;
}

const QString &languageFile()
{
    if (languagePath().isEmpty())
        InitLanguageFilePath();
    return languagePath();
}

QString decode(const QByteArray &bytes)
{
    // The decoder works when its result is turned into a QString, so hasError() must come after
    // that. One bad byte turns the whole file to Latin-1, where every byte is a character and
    // decoding cannot fail.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

bool sameName(QStringView a, const QString &b)
{
    // Only a is trimmed here; b must come trimmed, as ReadIniString() does for both names.
    return a.trimmed().compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void InitLanguageFilePath()
{
    languagePath() = platform::programFile(QStringLiteral("ToolsLanguage.ini"));
}

QString ReadIniString(const QString &file, const QString &section, const QString &key)
{
    const QString wantedKey = key.trimmed();
    // A blank key would otherwise match a line such as "=text".
    if (wantedKey.isEmpty())
        return QString();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return QString();

    const QString wantedSection = section.trimmed();
    // The lines below are views into text, so it must outlive the loop.
    const QString text = decode(bytes);
    bool inSection = false;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        // Trimming also takes the CR of a CR LF line end.
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            // Any line opening with [ ends the current section; "[ string ]" opens String, while a
            // header without ] opens none.
            inSection = close > 0 && sameName(line.mid(1, close - 1), wantedSection);
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || !sameName(line.left(equals), wantedKey))
            continue;
        // Only the first = splits, so "Key = a=b" gives "a=b".
        QString value = line.mid(equals + 1).trimmed().toString();
        value.remove(QChar(u'\0'));
        return value.left(MaxValueLength);
    }
    return QString();
}

QString GetLanguageText(const QString &key)
{
    return ReadIniString(languageFile(), StringSection, key);
}

void ApplyFormLanguage(QWidget *window)
{
    const QString &file = languageFile();
    const QString title = ReadIniString(file, FormSection, window->objectName() + QStringLiteral("_Title"));
    window->setWindowTitle(title.isEmpty() ? QStringLiteral("Not Found") : title);

    // The search goes through nested children too, so controls inside a frame are reached.
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (control->objectName().isEmpty())
            continue;
        auto *button = qobject_cast<QAbstractButton *>(control);
        auto *label = qobject_cast<QLabel *>(control);
        auto *frame = qobject_cast<QGroupBox *>(control);
        if (!button && !label && !frame)
            continue; // no caption to set
        const QString caption = ReadIniString(file, FormSection, control->objectName());
        if (caption.isEmpty())
            continue;
        if (button)
            button->setText(caption);
        else if (label)
            label->setText(caption);
        else
            frame->setTitle(caption);
    }
}

QString LockSdkResultPrompt(std::int16_t code)
{
    const char *key = nullptr;
    switch (code) {
    case 1: key = "IDS_STRING_SUCCESS"; break;
    case -1: key = "IDS_STRING_ERROR_NOCARD"; break;
    case -2: key = "IDS_STRING_ERROR_NOREADE"; break;
    case -3: key = "IDS_STRING_ERROR_INVALIDCARD"; break;
    case -4: key = "IDS_STRING_ERROR_CARDTYPE"; break;
    case -5: key = "IDS_STRING_ERROR_READCARD"; break;
    case -8: key = "IDS_STRING_ERROR_INPUT"; break;
    default: break;
    }
    if (key)
        return GetLanguageText(QString::fromLatin1(key));
    // With code -6, say, the two texts are followed by "-6"; without a language file only the
    // number is left.
    return GetLanguageText(QStringLiteral("IDS_STRING_ERROR")) + GetLanguageText(QStringLiteral("IDS_STRING_ERROR_CODE"))
           + QString::number(code);
}

void ShowLockSdkResult(std::int16_t code)
{
    platform::information(LockSdkResultPrompt(code), GetLanguageText(QStringLiteral("IDS_STRING_MSG")));
}

} // namespace locksdk
