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

// The cost of new hashes. Real is libsodium's interactive cost (t=2, 64 MiB),
// the only one the program uses; Fast is the library's minimum, for test
// programs only, where hundreds of hashes would otherwise take seconds each.
// Verifying reads the cost from the stored hash, so either kind verifies.
enum class PasswordCost { Real, Fast };
void setPasswordCost(PasswordCost cost);

} // namespace platform
