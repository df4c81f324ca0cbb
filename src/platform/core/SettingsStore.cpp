/*
 * Opens a new QSettings in INI format for every call, and each save or delete syncs before it
 * returns. With a store file set, all applications share that one file and every key is prefixed
 * with the application name. Without one, each application has its own per-user file.
 */
#include "platform/core/SettingsStore.h"

#include <QSettings>
#include <memory>

namespace {

QString& storeFile()
{
    static QString f;
    return f;
}

std::unique_ptr<QSettings> open(const QString& appName)
{
    if (!storeFile().isEmpty())
        return std::make_unique<QSettings>(storeFile(), QSettings::IniFormat);
    // appName serves as both organization and application, so each application gets a file of its
    // own.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, appName, appName);
}

QString keyOf(const QString& appName, const QString& section, const QString& key)
{
    // A test file holds every application's values, so the application is part of the key.
    if (!storeFile().isEmpty())
        return appName + u'/' + section + u'/' + key;
    return section + u'/' + key;
}

} // namespace

namespace SettingsStore {

QString getSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue)
{
    auto s = open(appName);
    // The value comes back as text; a key that is not stored gives defaultValue.
    return s->value(keyOf(appName, section, key), defaultValue).toString();
}

void saveSetting(const QString& appName, const QString& section, const QString& key, const QString& value)
{
    auto s = open(appName);
    s->setValue(keyOf(appName, section, key), value);
    s->sync();
}

void deleteSetting(const QString& appName, const QString& section, const QString& key)
{
    auto s = open(appName);
    s->remove(keyOf(appName, section, key));
    s->sync();
}

void setStoreFile(const QString& iniFile)
{
    storeFile() = iniFile;
}

} // namespace SettingsStore
