#pragma once

// Drives the katedoor.so and MRFCOM.so stand-ins that a test put into a
// program folder, through the very copies the program loads from there.

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QString>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace fakes {

class EguardSim {
public:
    enum class Library { Katedoor, Mrfcom };

    // Copies the stand-in into folder under its library name and loads it.
    EguardSim(const QString &folder, Library which) : m_prefix(which == Library::Katedoor ? "KatedoorSim_" : "MrfcomSim_")
    {
        const QString target = QDir(folder).filePath(which == Library::Katedoor ? QStringLiteral("katedoor.so")
                                                                                : QStringLiteral("MRFCOM.so"));
        QFile::remove(target);
        const QString source =
            QString::fromUtf8(which == Library::Katedoor ? CORVANTIS_FAKE_KATEDOOR : CORVANTIS_FAKE_MRFCOM);
        if (!QFile::copy(source, target))
            throw std::runtime_error("cannot copy an E-Guard stand-in");
        m_library.setFileName(target);
        if (!m_library.load())
            throw std::runtime_error(m_library.errorString().toStdString());
        call<void()>("Reset")();
    }

    void setNextResult(const char *function, std::int32_t result)
    {
        call<void(const char *, std::int32_t)>("SetNextResult")(function, result);
    }
    int callCount(const char *function) { return call<int(const char *)>("CallCount")(function); }
    QString lastText(const char *function, int index)
    {
        return QString::fromLatin1(call<const char *(const char *, int)>("LastText")(function, index));
    }
    std::int32_t lastNumber(const char *function, int index)
    {
        return call<std::int32_t(const char *, int)>("LastNumber")(function, index);
    }
    // katedoor.so: what its calls leave at the start of the card buffer.
    void setCardData(const char *data) { call<void(const char *)>("SetCardData")(data); }
    // MRFCOM.so: the card on the encoder.
    void placeCard(const char *cardId, const char *cardData, const char *guestInfo)
    {
        call<void(const char *, const char *, const char *)>("PlaceCard")(cardId, cardData, guestInfo);
    }
    void removeCard() { call<void()>("RemoveCard")(); }
    void setVersion(const char *version) { call<void(const char *)>("SetVersion")(version); }

private:
    template <class Fn>
    Fn *call(const char *name)
    {
        const std::string full = m_prefix + name;
        auto *fn = reinterpret_cast<Fn *>(m_library.resolve(full.c_str()));
        if (!fn)
            throw std::runtime_error("E-Guard stand-in lacks " + full);
        return fn;
    }

    std::string m_prefix;
    QLibrary m_library;
};

} // namespace fakes
