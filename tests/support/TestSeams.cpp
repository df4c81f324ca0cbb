/*
 * Each guard installs its hook in ProgramServices or SettingsStore when it is made and resets the
 * hook to empty when it is destroyed.
 */
#include "TestSeams.h"

#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/core/SettingsStore.h"

#include <gtest/gtest.h>

EndProgramGuard::EndProgramGuard()
{
    ProgramServices::setEndProgramHandler([](int code) { throw ProgramEnded{code}; });
}

EndProgramGuard::~EndProgramGuard()
{
    ProgramServices::setEndProgramHandler({});
}

FixedClock::FixedClock(const QDateTime& at) : m_at(at)
{
    // The clock hook captures this, so set() and advanceMs() move the time the program reads.
    ProgramServices::setClock([this] { return m_at; });
}

FixedClock::~FixedClock()
{
    ProgramServices::setClock({});
}

TestProgramFolder::TestProgramFolder()
{
    ProgramServices::setProgramFolder(m_dir.path());
    SettingsStore::setStoreFile(m_dir.filePath(QStringLiteral("settings.ini")));
}

TestProgramFolder::~TestProgramFolder()
{
    ProgramServices::setProgramFolder({});
    SettingsStore::setStoreFile({});
}

