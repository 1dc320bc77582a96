#include "platform/vendorlibrary.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace platform {

VendorLibrary::VendorLibrary(const QString &absolutePath) : m_path(absolutePath)
{
}

QFunctionPointer VendorLibrary::resolve(const char *name, std::optional<BindFailure> &failure)
{
    failure.reset();
    const QByteArray key(name);
    if (const auto it = m_functions.constFind(key); it != m_functions.constEnd())
        return it.value();

    if (!m_library.isLoaded()) {
        // QLibrary given a bare or relative name would search for it, and
        // given a path whose file is missing would try other file names in
        // that folder: only an existing file at an absolute path is loaded.
        const QFileInfo file(m_path);
        if (!file.isAbsolute() || !file.isFile()) {
            failure = BindFailure{BindFailure::Kind::Library, m_path, QString()};
            return nullptr;
        }
        m_library.setFileName(file.absoluteFilePath());
        if (!m_library.load()) {
            failure = BindFailure{BindFailure::Kind::Library, m_path, QString()};
            return nullptr;
        }
    }

    const QFunctionPointer fn = m_library.resolve(name);
    if (!fn) {
        failure = BindFailure{BindFailure::Kind::Function, m_path, QString::fromLatin1(name)};
        return nullptr;
    }
    m_functions.insert(key, fn);
    return fn;
}

TextBuffer::TextBuffer(const QString &text, int minimumSize)
{
    const QByteArray bytes = text.toLatin1();
    m_bytes.fill('\0', std::max<qsizetype>(minimumSize, bytes.size() + 1));
    std::memcpy(m_bytes.data(), bytes.constData(), size_t(bytes.size()));
}

QString TextBuffer::text()
{
    m_bytes[m_bytes.size() - 1] = '\0';
    return QString::fromLatin1(m_bytes.constData(), qsizetype(std::strlen(m_bytes.constData())));
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

} // namespace platform
