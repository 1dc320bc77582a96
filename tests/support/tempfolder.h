#pragma once

// The temp folder pointed elsewhere while a test's value lives, as a site
// sets TMPDIR: the report layer makes its scratch files there.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace testsupport {

class TempFolderAt {
public:
    explicit TempFolderAt(const QString &path) : m_old(qgetenv("TMPDIR")) { qputenv("TMPDIR", path.toLocal8Bit()); }
    ~TempFolderAt() { qputenv("TMPDIR", m_old); }
    TempFolderAt(const TempFolderAt &) = delete;
    TempFolderAt &operator=(const TempFolderAt &) = delete;

private:
    QByteArray m_old;
};

} // namespace testsupport
