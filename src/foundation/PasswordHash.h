#pragma once

#include <QString>

// Salted Argon2id hashes of passwords, in the self-describing text form the Users table keeps.
namespace PasswordHash {

// A fresh hash of the password (a new salt each time).
QString hash(const QString& password);
// Whether the password matches a stored hash; false for anything that is not one.
bool verify(const QString& stored, const QString& password);
// Whether a text is a stored hash rather than a typed password.
bool isHash(const QString& text);

} // namespace PasswordHash
