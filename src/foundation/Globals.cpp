#include "foundation/Globals.h"

clsLanguage AppLanguage;
clsDate WorkCalendar;
MessageBoxComponent AppMessageBox;
InputBoxComponent AppInputBox;
QString CongregationTitle;
bool AppendToTable = false;

QString ProgramTitle()
{
    return QStringLiteral("VarnholPlus");
}
