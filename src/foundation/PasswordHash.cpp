/*
 * Makes and checks libsodium Argon2id password strings. Every call first makes sure the library
 * has started. hash salts each call anew, so hashing the same password twice gives two different
 * strings. verify first checks the text's shape with isHash, so a plain typed password stored in
 * its place fails the check instead of reaching libsodium.
 */
#include "foundation/PasswordHash.h"

#include <sodium.h>
#include <stdexcept>

namespace {

void ensureInit()
{
    // sodium_init may be called again after it has succeeded, so running it before every hash or
    // verify is harmless; a negative result is the only failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
}

} // namespace

namespace PasswordHash {

QString hash(const QString& password)
{
    ensureInit();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The interactive limits keep hashing quick enough for a login. A nonzero result means the
    // memory could not be had, and it is raised as an exception instead of returning an empty
    // hash.
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    // The output is a NUL-terminated ASCII string with the algorithm, limits and salt inside it,
    // so Latin-1 reads it without loss.
    return QString::fromLatin1(out);
}

bool verify(const QString& stored, const QString& password)
{
    if (!isHash(stored))
        return false;
    ensureInit();
    const QByteArray s = stored.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(s.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

// A stored hash is shorter than crypto_pwhash_STRBYTES, because that size leaves room for the
// terminating NUL.
bool isHash(const QString& text)
{
    // No typed password can look like this: the form allows ten characters.
    return text.startsWith(QLatin1String("$argon2id$v=")) && text.size() < crypto_pwhash_STRBYTES;
}

} // namespace PasswordHash
