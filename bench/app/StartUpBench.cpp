// Start-up of the main program up to the moment the login dialog is on the screen: the main
// window, the lock, help, the settings store, opening and upgrading the template database,
// the options and the login dialog itself.
#include "TemplateDatabase.h"

#include "app/AMenu.h"
#include "app/SingleInstance.h"
#include "foundation/Globals.h"
#include "foundation/ProgramGlobalsGuard.h"
#include "foundation/login/frmAbout.h"
#include "foundation/modCommon.h"
#include "platform/core/ProgramServices.h"
#include "platform/core/SettingsStore.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Ended
{
};

void BM_StartUpToLoginDialog(benchmark::State& state)
{
    QTemporaryDir folder;
    ProgramServices::setProgramFolder(folder.path());
    SettingsStore::setStoreFile(folder.filePath(QStringLiteral("settings.ini")));
    SingleInstance::SetLockFolder(folder.path());
    const QString database = folder.filePath(QStringLiteral("Dirazuz.mdb"));
    ProgramServices::setEndProgramHandler([](int) { throw Ended{}; });
    for (auto _ : state) {
        state.PauseTiming();
        TemplateDatabase::copyTemplate(database);
        state.ResumeTiming();
        {
            AMenu menu;
            // The dialog is shown and painted, then cancelled, which ends the start-up.
            modCommon::setLoginDialog([] {
                frmAbout dialog;
                dialog.show();
                QApplication::processEvents();
                return 1;
            });
            try {
                menu.Load();
            } catch (const Ended&) {
            }
        }
        state.PauseTiming();
        SingleInstance::Release();
        ProgramGlobalsGuard::resetAll();
        state.ResumeTiming();
    }
    ProgramServices::setEndProgramHandler({});
    SettingsStore::setStoreFile({});
    ProgramServices::setProgramFolder({});
}
BENCHMARK(BM_StartUpToLoginDialog)->Unit(benchmark::kMillisecond);

} // namespace
