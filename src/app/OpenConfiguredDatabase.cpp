/*
 * Opens the database the settings store names, or the default file in the program folder, then
 * applies the financial-year start and the alternating row colours. The login hook builds a dialog
 * in mode 0 and returns its login status.
 */
#include "app/OpenConfiguredDatabase.h"

#include "foundation/Globals.h"
#include "foundation/forms/FormServices.h"
#include "foundation/forms/RowColors.h"
#include "foundation/login/frmAbout.h"
#include "foundation/modCommon.h"
#include "platform/core/ProgramServices.h"
#include "platform/core/SettingsStore.h"
#include "platform/format/Format.h"

#include <QDir>

namespace modCommon {

QString DefaultDatabasePath()
{
    return QDir(ProgramServices::programFolder()).filePath(QStringLiteral("Dirazuz.mdb"));
}

void OpenConfiguredDatabase()
{
    const QString path = SettingsStore::getSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"),
                                                   QStringLiteral("Database"), DefaultDatabasePath());
    OpenDatabases(path);
    SetYearStartAndRowColours();
}

void SetYearStartAndRowColours()
{
    const int yearStart = int(vb::Val(AppOptions.Item(QStringLiteral("YearStart")).OptValue().toString()));
    WorkCalendar.setFirstMonthOfFinYear(short(yearStart));
    RowColorA = QColor(224, 255, 255);
    RowColorB = QColor(Qt::white);
}

void InstallLoginDialog()
{
    setLoginDialog([] {
        // The dialog is modal over the main window; exec() blocks until it closes, and its
        // LoginStatus becomes the hook's result.
        frmAbout dialog(MainWindow());
        dialog.setMode(0);
        dialog.exec();
        return dialog.LoginStatus();
    });
}

} // namespace modCommon
