#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace locksdk {

// The language file ToolsLanguage.ini of the program folder: the texts of
// the lock windows' captions and of the lock library's result messages. The
// programs only read it; no text of it is built in, so a missing file or key
// gives empty texts.

// Sets the language-file path to the program folder's ToolsLanguage.ini.
// The routines below call it when the path is still empty; a window calls
// it at its load, so it reads the file of the folder it runs in.
void InitLanguageFilePath();

// The value of key in section of an INI file: sections and keys match
// without regard to case and with the blanks around them dropped, the first
// match wins, blanks around the value are dropped and the value is cut to
// 127 characters. The file is read as UTF-8, or as Latin-1 when it is not
// valid UTF-8. "" when the key is blank (the file is not read then), when
// the file, section, key or value is missing, and on any failure; it never
// reports an error.
QString ReadIniString(const QString &file, const QString &section, const QString &key);

// ReadIniString(language file, "String", key).
QString GetLanguageText(const QString &key);

// Puts the window's title and its controls' captions into the language of
// the file, from section "Brindlock": the title from the key of the
// window's objectName + "_Title" ("Not Found" when that is empty); each
// button, label or frame whose objectName has a non-empty value takes it as
// its caption. Controls without a caption (text boxes) are left alone, as
// are controls whose name has no value.
void ApplyFormLanguage(QWidget *window);

// The prompt of a lock-library result: the text of its key in section
// "String" (1 IDS_STRING_SUCCESS, -1 IDS_STRING_ERROR_NOCARD, -2
// IDS_STRING_ERROR_NOREADE, -3 IDS_STRING_ERROR_INVALIDCARD, -4
// IDS_STRING_ERROR_CARDTYPE, -5 IDS_STRING_ERROR_READCARD, -8
// IDS_STRING_ERROR_INPUT); any other code gives IDS_STRING_ERROR +
// IDS_STRING_ERROR_CODE + the code in decimal.
QString LockSdkResultPrompt(std::int16_t code);

// Shows the result of a lock-library call in an information box titled
// IDS_STRING_MSG, success included.
void ShowLockSdkResult(std::int16_t code);

} // namespace locksdk
