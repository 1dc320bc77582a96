#pragma once

// Drives the katedoor.so, MRFCOM.so and VKYMRF.so stand-ins that a test put
// into a program folder, through the very copies the program loads from
// there.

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
    enum class Library { Katedoor, Mrfcom, Vkymrf };

    // Copies the stand-in into folder under its library name and loads it.
    EguardSim(const QString &folder, Library which) : m_prefix(prefix(which))
    {
        const QString target = QDir(folder).filePath(fileName(which));
        QFile::remove(target);
        const QString source = QString::fromUtf8(which == Library::Katedoor ? CORVANTIS_FAKE_KATEDOOR
                                                 : which == Library::Mrfcom ? CORVANTIS_FAKE_MRFCOM
                                                                            : CORVANTIS_FAKE_VKYMRF);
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
    // katedoor.so, VKYMRF.so: what a write or clear leaves at the start of
    // the card buffer.
    void setCardData(const char *data) { call<void(const char *)>("SetCardData")(data); }
    // MRFCOM.so: the card on the encoder.
    void placeCard(const char *cardId, const char *cardData, const char *guestInfo)
    {
        call<void(const char *, const char *, const char *)>("PlaceCard")(cardId, cardData, guestInfo);
    }
    // VKYMRF.so: the card on the encoder.
    void placeY8Card(const char *cardId, const char *chipId, const char *cardData, const char *guestInfo)
    {
        call<void(const char *, const char *, const char *, const char *)>("PlaceCard")(cardId, chipId, cardData,
                                                                                        guestInfo);
    }
    void removeCard() { call<void()>("RemoveCard")(); }
    void setVersion(const char *version) { call<void(const char *)>("SetVersion")(version); }

private:
    static std::string prefix(Library which)
    {
        return which == Library::Katedoor ? "KatedoorSim_" : which == Library::Mrfcom ? "MrfcomSim_" : "VkymrfSim_";
    }
    static QString fileName(Library which)
    {
        return which == Library::Katedoor ? QStringLiteral("katedoor.so")
               : which == Library::Mrfcom ? QStringLiteral("MRFCOM.so")
                                          : QStringLiteral("VKYMRF.so");
    }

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
