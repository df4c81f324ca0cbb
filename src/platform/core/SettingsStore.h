#pragma once

#include <QString>

// Per-user application settings: application, section, value (all text).
namespace SettingsStore {

QString getSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
void saveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
void deleteSetting(const QString& appName, const QString& section, const QString& key);

// Tests point the store at a file of their own; empty restores the user's store.
void setStoreFile(const QString& iniFile);

} // namespace SettingsStore
