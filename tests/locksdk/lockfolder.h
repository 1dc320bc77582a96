/*
 * Gives lock tests a program folder of their own, a clock held at 15 March 2024 10:00:00 and a
 * recorder that answers message boxes. SetUp points the program folder at a temporary directory
 * and then has the language path worked out, after which a test writes its files there through the
 * helpers. A derived fixture calls this SetUp before its own work and this TearDown after it.
 */
#pragma once

#include "locksdk/language.h"
#include "platform/dates.h"
#include "platform/messages.h"
#include "platform/programfolder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

// Records every message box in place of a person.
class BoxRecorder : public platform::MessageResponder {
public:
    BoxRecorder() { platform::setMessageResponder(this); }
    // The platform layer holds a plain pointer to the responder, so it is taken back before this
    // object goes.
    ~BoxRecorder() override { platform::setMessageResponder(nullptr); }
    platform::MsgAnswer respond(const platform::MessageRequest &request) override
    {
        // Requests are kept in order, so shown[0] is the first box; the answer is Ok whatever was
        // asked.
        shown.push_back(request);
        return platform::MsgAnswer::Ok;
    }
    std::vector<platform::MessageRequest> shown;
};

// A temporary program folder (the language file's path follows it), a
// fixed clock and the box recorder.
class LockFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        platform::setProgramFolder(m_dir.path());
        locksdk::InitLanguageFilePath();
        platform::Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0, 0)));
    }
    void TearDown() override
    {
        platform::Clock::clearFixed();
        platform::setProgramFolder(QString());
    }

    QString folder() const { return m_dir.path(); }
    QString file(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(file(name));
        // A failed open leaves this helper only; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // A language file with every result text.
    void writeLanguageFile(const QByteArray &more = {})
    {
        // The text ends with a line break, so more may add keys to [String] or start a new
        // section.
        writeFile(QStringLiteral("ToolsLanguage.ini"),
                  "[String]\r\n"
                  "IDS_STRING_MSG=Pesan\r\n"
                  "IDS_STRING_SUCCESS=Berhasil\r\n"
                  "IDS_STRING_ERROR_NOCARD=Tidak ada kartu\r\n"
                  "IDS_STRING_ERROR_NOREADE=Encoder tidak ada\r\n"
                  "IDS_STRING_ERROR_INVALIDCARD=Kartu tidak sah\r\n"
                  "IDS_STRING_ERROR_CARDTYPE=Jenis kartu salah\r\n"
                  "IDS_STRING_ERROR_READCARD=Gagal membaca\r\n"
                  "IDS_STRING_ERROR_INPUT=Data salah\r\n"
                  "IDS_STRING_ERROR=Gagal.\r\n"
                  "IDS_STRING_ERROR_CODE=Kode:\r\n"
                  "IDS_STRING_CARDNO=Kartu:\r\n"
                  "IDS_STRING_LOCKNO=Kunci:\r\n"
                  "IDS_STRING_INTIME=Masuk:\r\n"
                  "IDS_STRING_OUTTIME=Keluar:\r\n"
                  + more);
    }

    BoxRecorder boxes;

private:
    QTemporaryDir m_dir;
};
