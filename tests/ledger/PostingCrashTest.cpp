// A posting process killed at random moments, many times over: after each kill the file is
// sound, every posting it reported is there whole, no posting is there in part, and the
// transaction series agrees with the postings stored.
#include "KilledFile.h"
#include "ChildProcess.h"

#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Dao.h"

#include "TemplateDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace {

constexpr int Kills = 60;

QStringList column(Database& db, const QString& sql)
{
    QStringList out;
    auto rs = db.OpenRecordset(sql, dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        out << rs->Fields(0).asString();
    return out;
}

TEST(PostingCrash, KilledAtRandomEveryReportedPostingIsWholeAndNoneIsPartial)
{
    QTemporaryDir dir;
    const QString path = TemplateDatabase::copyTemplate(dir.filePath(QStringLiteral("crash.mdb")));
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    int maxDelayUs = 30000;
    SCOPED_TRACE(::testing::Message() << "seed " << seed);

    QSet<QString> reported;
    int killedInCommit = 0;
    int killedBeforeReport = 0;
    for (int run = 0; run < Kills; ++run) {
        const ChildProcess::Run child =
            ChildProcess::runAndKill(QStringLiteral(VP_POSTING_CHILD), {path},
                                     std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxDelayUs)(random)));
        ASSERT_TRUE(child.ready) << "the child did not open the file";
        ASSERT_TRUE(child.killed) << "the child stopped before the kill";
        for (const QByteArray& line : child.lines)
            reported.insert(QString::fromUtf8(line));
        // On a slow machine (sanitizers) a kill may come before the first posting: later kills.
        if (child.lines.isEmpty())
            maxDelayUs = std::min(maxDelayUs * 2, 2000000);

        if (KilledFile::HotJournal(path))
            ++killedInCommit;
        // Opening runs the recovery of an interrupted commit, as the program's next start would.
        auto ws = DBEngine::CreateWorkspace(QStringLiteral("Check"), QStringLiteral("admin"), QString());
        auto db = ws->OpenDatabase(path);
        const QStringList stored = column(*db, QStringLiteral("SELECT TNo FROM Transactions WHERE CreatedBy = 'CRASH'"));
        for (const QString& number : reported)
            ASSERT_TRUE(stored.contains(number)) << "reported posting " << number.toStdString() << " lost, run " << run;
        EXPECT_EQ(column(*db, QStringLiteral("SELECT t.TNo FROM Transactions AS t LEFT JOIN TLines AS l ON l.TNo = t.TNo "
                                             "WHERE t.CreatedBy = 'CRASH' GROUP BY t.TNo "
                                             "HAVING Count(l.TNo) <> 3 OR Sum(l.Amount) <> 0")),
                  QStringList())
            << "run " << run;
        EXPECT_EQ(column(*db, QStringLiteral("SELECT TNo FROM TLines WHERE TNo NOT IN (SELECT TNo FROM Transactions)")),
                  QStringList())
            << "run " << run;
        // The number is drawn inside the posting's transaction: the series and the postings agree
        // (both 0 when the kill came before the first posting).
        EXPECT_EQ(column(*db, QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'TNO'")).value(0),
                  column(*db, QStringLiteral("SELECT Nz(Max(Val(TNo)), 0) FROM Transactions")).value(0))
            << "run " << run;
        if (stored.size() > reported.size()) {
            ++killedBeforeReport; // a commit done but not yet reported: the next run reports on
            reported = QSet<QString>(stored.begin(), stored.end());
        }
        EXPECT_EQ(KilledFile::Integrity(*db), QStringLiteral("ok")) << "run " << run;
        ws->Close();
    }
    // Some kills must have met a commit half done, or the test showed nothing.
    EXPECT_GT(killedInCommit, 0);
    EXPECT_FALSE(reported.isEmpty());
    RecordProperty("postings", int(reported.size()));
    RecordProperty("killedInCommit", killedInCommit);
    RecordProperty("killedBeforeReport", killedBeforeReport);
}

} // namespace
