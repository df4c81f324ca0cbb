#pragma once

#include "foundation/ProgramGlobalsGuard.h"
#include "platform/core/ProgramServices.h"

#include "TestSeams.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>

#include <QString>

// While alive: a test program folder holding a fresh copy of the template database
// (DirAzuz.mty as the build lays it out), opened through modCommon::OpenDatabases with the
// user ADMIN logged in on the given work date, and the financial year set from the options.
// Ending the program throws ProgramEnded. Everything is reset when it goes.
class TemplateDatabase
{
public:
    explicit TemplateDatabase(const QDate& workDate = QDate(2024, 6, 15));
    ~TemplateDatabase();
    TemplateDatabase(const TemplateDatabase&) = delete;
    TemplateDatabase& operator=(const TemplateDatabase&) = delete;

    QString path() const { return m_path; }
    const TestProgramFolder& folder() const { return m_folder; }

    // The template file built for this build tree, and the initial ADMIN password it carries.
    static QString templateFile();
    static QString adminPassword();
    // Copies the template to a new file (without opening it). ADMIN's password in the copy is
    // the initial one, hashed at the lowest cost so that logging in costs a test nothing.
    static QString copyTemplate(const QString& target);
    // Opens a file the way the program does, logging ADMIN in.
    static void open(const QString& path, const QDate& workDate);
    // The rows of a query on MainDatabase, each as its fields' texts joined by "|".
    static QStringList rows(const QString& sql, const QVariantList& parameters = QVariantList());

private:
    TestProgramFolder m_folder;
    EndProgramGuard m_end;
    ProgramGlobalsGuard m_globals;
    QString m_path;
};
