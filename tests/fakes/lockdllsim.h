#pragma once

// Drives the LockDll.so stand-in that a test put into a program folder,
// through the very copy the program loads from there (same file, same
// loaded library, same state).

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QString>

#include <cstdint>
#include <stdexcept>

namespace fakes {

class LockDllSim {
public:
    // Copies the stand-in into folder as LockDll.so and returns its path.
    static QString install(const QString &folder)
    {
        const QString target = QDir(folder).filePath(QStringLiteral("LockDll.so"));
        // QFile::copy refuses to overwrite, so a copy left by an earlier install must go first.
        QFile::remove(target);
        if (!QFile::copy(QString::fromUtf8(CORVANTIS_FAKE_LOCKDLL), target))
            throw std::runtime_error("cannot copy the LockDll stand-in");
        return target;
    }

    explicit LockDllSim(const QString &libraryPath) : m_library(libraryPath)
    {
        if (!m_library.load())
            throw std::runtime_error(m_library.errorString().toStdString());
        // QLibrary does not unload on destruction, so state from an earlier object could still be
        // there.
        call<void()>("LockDllSim_Reset")();
    }

    void setNextResult(const char *function, std::int32_t result)
    {
        call<void(const char *, std::int32_t)>("LockDllSim_SetNextResult")(function, result);
    }
    void placeCard(const QByteArray &room, const QByteArray &times, const QByteArray &name, const QByteArray &id,
                   std::int32_t cardNo, std::int32_t status)
    {
        call<void(const char *, const char *, const char *, const char *, std::int32_t, std::int32_t)>(
            "LockDllSim_PlaceCard")(room.constData(), times.constData(), name.constData(), id.constData(), cardNo,
                                    status);
    }
    void removeCard() { call<void()>("LockDllSim_RemoveCard")(); }
    int callCount(const char *function) { return call<int(const char *)>("LockDllSim_CallCount")(function); }
    QString lastText(const char *function, int index)
    {
        return QString::fromLatin1(call<const char *(const char *, int)>("LockDllSim_LastText")(function, index));
    }
    // Out pointers and texts are not counted: for NewKey, index 2 is overwrite.
    std::int32_t lastNumber(const char *function, int index)
    {
        return call<std::int32_t(const char *, int)>("LockDllSim_LastNumber")(function, index);
    }

private:
    // Fn is a plain function type that must match the exported signature, because resolve() yields
    // an untyped address.
    template <class Fn>
    Fn *call(const char *name)
    {
        auto *fn = reinterpret_cast<Fn *>(m_library.resolve(name));
        if (!fn)
            throw std::runtime_error(std::string("LockDll stand-in lacks ") + name);
        return fn;
    }

    QLibrary m_library;
};

} // namespace fakes
