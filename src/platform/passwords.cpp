/*
 * Hashes and checks passwords through libsodium, which both paths initialise first. The cost is a
 * global read at each hashing, so a change touches later hashes only.
 */
#include "platform/passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace platform {

namespace {
void ensureSodium()
{
    // Runs once, at the first call; a failure is kept, so later calls throw too. sodium_init()
    // gives 1 when already initialised, hence >= 0.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}
PasswordCost g_cost = PasswordCost::Real;
} // namespace

void setPasswordCost(PasswordCost cost)
{
    g_cost = cost;
}

QString hashPassword(const QString &password)
{
    ensureSodium();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const bool fast = g_cost == PasswordCost::Fast;
    const unsigned long long ops = fast ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = fast ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()), ops, mem) != 0)
        throw std::runtime_error("password hashing failed");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &hash, const QString &password)
{
    ensureSodium();
    const QByteArray h = hash.toLatin1();
    // A hash string and its closing zero fit in crypto_pwhash_STRBYTES, so a longer text cannot be
    // one.
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

} // namespace platform
