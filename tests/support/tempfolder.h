#pragma once

// The temp folder pointed elsewhere while a test's value lives, as a site
// sets TMPDIR: the report layer makes its scratch files there. And folders
// that fail as a site's temp folder can: a disk of its own that is full,
// or mounted read-only.

#include "platform/reportspool.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cerrno>
#include <vector>

#include <sys/mount.h>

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

// A folder that is a small memory disk of its own (tmpfs) while the value
// lives: Full has every byte of it taken by a file of the test's (a new
// file is still made there, but nothing can be written into it), ReadOnly
// is mounted read-only (no file is made there, by root either). Mounting
// needs the right to mount (the tests run as root); mounted() says whether
// it worked, and why() why not.
class MountedFolder {
public:
    enum class Kind { Full, ReadOnly };

    explicit MountedFolder(Kind kind) : m_path(m_base.filePath(QStringLiteral("temp")))
    {
        if (!QDir().mkpath(m_path))
            return;
        const QByteArray where = QFile::encodeName(m_path);
        const unsigned long flags = kind == Kind::ReadOnly ? MS_RDONLY : 0;
        if (::mount("corvantis-test", where.constData(), "tmpfs", flags, "size=256k,mode=1777") != 0) {
            m_why = QString::fromLocal8Bit(qt_error_string(errno).toLocal8Bit());
            return;
        }
        m_mounted = true;
        if (kind == Kind::Full) {
            QFile filler(QDir(m_path).filePath(QStringLiteral("filler")));
            if (filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
                const std::vector<char> block(4096, 'x');
                while (filler.write(block.data(), qint64(block.size())) > 0) {
                }
                // The last part of a block, byte by byte.
                while (filler.write("x", 1) == 1) {
                }
            }
        }
    }
    ~MountedFolder()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    MountedFolder(const MountedFolder &) = delete;
    MountedFolder &operator=(const MountedFolder &) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_base;
    QString m_path;
    QString m_why;
    bool m_mounted = false;
};

// The three temp folders a site can spoil, each with the cause a scratch
// file there must be refused for: a full disk, a read-only disk and a
// folder that is not there. ready() is false (with why()) where no disk
// can be mounted.
class SpoiledTempFolders {
public:
    struct Case {
        const char *what;
        QString folder;
        platform::ScratchCause cause;
    };

    bool ready() const { return m_full.mounted() && m_readOnly.mounted(); }
    QString why() const { return m_full.why(); }
    std::vector<Case> cases() const
    {
        return {{"full", m_full.path(), platform::ScratchCause::Full},
                {"read-only", m_readOnly.path(), platform::ScratchCause::ReadOnly},
                {"missing", m_missing.filePath(QStringLiteral("gone")), platform::ScratchCause::Missing}};
    }

private:
    MountedFolder m_full{MountedFolder::Kind::Full};
    MountedFolder m_readOnly{MountedFolder::Kind::ReadOnly};
    QTemporaryDir m_missing;
};

} // namespace testsupport
