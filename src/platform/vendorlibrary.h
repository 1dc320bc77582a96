#pragma once

#include <QByteArray>
#include <QHash>
#include <QLibrary>
#include <QString>

#include <cstdint>
#include <optional>

namespace platform {

// Why a function of an outside library could not be reached.
struct BindFailure {
    enum class Kind {
        Library,  // the file is missing, not an absolute path, or does not load
        Function, // the library loaded but has no function of that name
    };
    Kind kind = Kind::Library;
    QString path;     // the library's file, as given
    QString function; // the function's name (Kind::Function)
};

// An outside library (a lock maker's encoder library) bound by name: given
// by its absolute file name, loaded at the first call that needs it, each
// function resolved by its given name to a typed pointer. The file is
// opened at exactly that path; nothing is looked for on a search path, so
// a library planted elsewhere never runs. A file that does not load or
// lacks a function is reported as a BindFailure, never as a crash; a later
// call tries again (the file may have been put in place meanwhile).
//
// Types as the vendors give them: Byte uint8_t, Integer int16_t, Long
// int32_t, text char* (see TextBuffer).
class VendorLibrary {
public:
    explicit VendorLibrary(const QString &absolutePath);
    VendorLibrary(const VendorLibrary &) = delete;
    VendorLibrary &operator=(const VendorLibrary &) = delete;

    const QString &path() const { return m_path; }

    // The function as a pointer of type Fn (a function type such as
    // int16_t(int16_t)), or null with failure set.
    template <class Fn>
    Fn *function(const char *name, std::optional<BindFailure> &failure)
    {
        return reinterpret_cast<Fn *>(resolve(name, failure));
    }

private:
    QFunctionPointer resolve(const char *name, std::optional<BindFailure> &failure);

    QString m_path;
    QLibrary m_library;
    QHash<QByteArray, QFunctionPointer> m_functions;
};

// A text handed to an outside library as a zero-terminated single-byte
// buffer that the library may write into: the text in Latin-1 (other
// characters become '?'), zero-filled to at least minimumSize bytes (the
// text's length + 1 when longer), so a library that fills a preset buffer
// of blanks to its end still leaves a terminator. After the call the last
// byte is set to NUL again and text() reads up to the first NUL.
class TextBuffer {
public:
    static constexpr int MinimumSize = 256;

    explicit TextBuffer(const QString &text, int minimumSize = MinimumSize);

    char *data() { return m_bytes.data(); }
    int size() const { return int(m_bytes.size()); }
    // What the buffer holds now, up to its first NUL.
    QString text();

private:
    QByteArray m_bytes;
};

// n blanks: the preset buffers the lock libraries fill.
QString blanks(int n);

} // namespace platform
