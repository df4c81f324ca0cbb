/*
 * Defines the program-wide objects declared in Globals.h, along with the text helpers that pick a
 * language through AppLanguage. The single-text txt forms split a bilingual text with
 * clsLanguage::GetString. The paired forms choose Afrikaans when Language() is 0 and English
 * otherwise.
 */
#include "foundation/Globals.h"

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

std::shared_ptr<Workspace> MainWorkspace;
std::shared_ptr<Database> MainDatabase;
clsLanguage AppLanguage;
clsDate WorkCalendar;
clsUser CurrentUser;
clsOptions AppOptions;
MessageBoxComponent AppMessageBox;
InputBoxComponent AppInputBox;
QString CongregationTitle;

QString ProgramTitle()
{
    // The words the user reads; the settings store, help file and log keep "VarnholPlus"/"Varnhol".
    return QStringLiteral("Varnhol Plus");
}

QString txt(const QString& bilingual)
{
    return AppLanguage.GetString(bilingual);
}

QString txt(const char* bilingual)
{
    return AppLanguage.GetString(QString::fromUtf8(bilingual));
}

QString txt(const QString& afrikaans, const QString& english)
{
    // Any language other than 0 gets the second text.
    return AppLanguage.Language() == 0 ? afrikaans : english;
}

QString txt(const char* afrikaans, const char* english)
{
    return QString::fromUtf8(AppLanguage.Language() == 0 ? afrikaans : english);
}

QString txtBothLanguages(const char* bilingual)
{
    // Split by the same rule as txt, whatever the current language.
    const QString text = QString::fromUtf8(bilingual);
    // Two local objects split the text independently of AppLanguage; one of them is set to
    // language 1.
    clsLanguage afrikaans;
    clsLanguage english;
    english.setLanguage(1);
    const QString first = afrikaans.GetString(text);
    const QString second = english.GetString(text);
    // When both splits give the same text, it appears once; otherwise the two texts are joined by
    // a line break.
    return first == second ? first : first + u'\n' + second;
}
