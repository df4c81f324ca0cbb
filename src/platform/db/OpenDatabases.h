#pragma once

#include <QString>
#include <memory>

class Database;

// The databases open in this program, so that controls opening a file by name share its
// connection.
namespace OpenDatabases {
void remember(const std::shared_ptr<Database>& database);
std::shared_ptr<Database> find(const QString& path);
} // namespace OpenDatabases
