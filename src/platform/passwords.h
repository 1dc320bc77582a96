#pragma once

#include <QString>

namespace platform {

// An Argon2id hash of the password in libsodium's string form; never the
// password in any reversible form. Throws std::runtime_error when the
// library cannot hash (out of memory).
QString hashPassword(const QString &password);

// True when the password matches a hash made by hashPassword(). An empty or
// malformed hash never matches.
bool verifyPassword(const QString &hash, const QString &password);

} // namespace platform
