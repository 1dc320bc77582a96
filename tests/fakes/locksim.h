#pragma once

// Drives the LockSDK.so stand-in that a test put into a program folder,
// through the very copy the program loads from there (same file, same
// loaded library, same state).

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QString>

#include <cstdint>
#include <stdexcept>

namespace fakes {

class LockSim {
public:
    // WithoutCancel picks the build that does not export TP_CancelCard, for tests of a library
    // lacking that function.
    enum class Variant { Full, WithoutCancel };

    // Copies the stand-in into folder as LockSDK.so and loads that copy.
    static QString install(const QString &folder, Variant variant = Variant::Full)
    {
        const QString target = QDir(folder).filePath(QStringLiteral("LockSDK.so"));
        QFile::remove(target);
        // Both builds end up under the same target name, so the program's load path does not
        // depend on the variant.
        const QString source = QString::fromUtf8(variant == Variant::Full ? CORVANTIS_FAKE_LOCKSDK
                                                                           : CORVANTIS_FAKE_LOCKSDK_NOCANCEL);
        if (!QFile::copy(source, target))
            throw std::runtime_error("cannot copy the LockSDK stand-in");
        return target;
    }

    explicit LockSim(const QString &libraryPath) : m_library(libraryPath)
    {
        if (!m_library.load())
            throw std::runtime_error(m_library.errorString().toStdString());
        call<void()>("LockSim_Reset")();
    }

    // Success is 1 here, not 0. Scripting 1 for TP_ReadGuestCard with no card placed makes it
    // succeed and write empty texts.
    void setNextResult(const char *function, std::int16_t result)
    {
        call<void(const char *, std::int16_t)>("LockSim_SetNextResult")(function, result);
    }
    void placeCard(const QByteArray &cardNo, const QByteArray &lockNo, const QByteArray &inTime,
                   const QByteArray &outTime)
    {
        call<void(const char *, const char *, const char *, const char *)>("LockSim_PlaceCard")(
            cardNo.constData(), lockNo.constData(), inTime.constData(), outTime.constData());
    }
    void removeCard() { call<void()>("LockSim_RemoveCard")(); }
    int callCount(const char *function) { return call<int(const char *)>("LockSim_CallCount")(function); }
    QString lastText(const char *function, int index)
    {
        return QString::fromLatin1(call<const char *(const char *, int)>("LockSim_LastText")(function, index));
    }
    // Takes no index because one number is kept per call; TP_CancelCard and TP_ReadGuestCard
    // record 0, while -1 means no call.
    std::int32_t lastNumber(const char *function)
    {
        return call<std::int32_t(const char *)>("LockSim_LastNumber")(function);
    }

private:
    template <class Fn>
    Fn *call(const char *name)
    {
        auto *fn = reinterpret_cast<Fn *>(m_library.resolve(name));
        if (!fn)
            throw std::runtime_error(std::string("LockSDK stand-in lacks ") + name);
        return fn;
    }

    QLibrary m_library;
};

} // namespace fakes
