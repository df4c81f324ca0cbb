// Two programs entering receipts at the same time through the ledger entry dialog, on one file:
// no receipt number is stored twice, each user is told when the number proposed was used by the
// other meanwhile, and the series ends at the highest number stored.
#include "ChildProcess.h"
#include "EntryFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

#include <QSet>

#include <memory>

namespace {

constexpr int SavesEach = 150;

class EntryTwoPrograms : public EntryFixture
{
protected:
    EntryTwoPrograms()
    {
        smallBooks();
        exec(QStringLiteral("DELETE * FROM SerialNumbers WHERE KeyName = 'RECEIPT'"));
        exec(QStringLiteral("INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('RECEIPT', '0', False)"));
    }
};

TEST_F(EntryTwoPrograms, ReceiptsSavedAtOnceNeverShareANumberAndTheSeriesKeepsUp)
{
    std::unique_ptr<ChildProcess::Talk> programs[2];
    const QString users[2] = {QStringLiteral("FIRST"), QStringLiteral("SECOND")};
    for (int p = 0; p < 2; ++p) {
        programs[p] = std::make_unique<ChildProcess::Talk>(
            QStringLiteral(VP_ENTRY_SAVE_CHILD), QStringList{m_db.path(), QStringLiteral("R"), QString::number(SavesEach), users[p]});
        ASSERT_EQ(programs[p]->line(), QByteArray("ready")) << programs[p]->errors().toStdString();
    }
    for (auto& program : programs)
        program->send("go");

    QSet<QString> reported;
    int told = 0;
    for (int p = 0; p < 2; ++p) {
        for (int k = 0; k < SavesEach; ++k) {
            const QList<QByteArray> fields = programs[p]->line(std::chrono::seconds(60)).split('\t');
            ASSERT_EQ(fields.size(), 3) << "save " << k << " of " << users[p].toStdString() << ": "
                                        << programs[p]->errors().toStdString();
            const QString proposed = QString::fromUtf8(fields[0]);
            const QString stored = QString::fromUtf8(fields[1]);
            EXPECT_FALSE(reported.contains(stored)) << "number " << stored.toStdString() << " reported twice";
            reported.insert(stored);
            // Told exactly when the number stored is not the one proposed.
            EXPECT_EQ(fields[2] == "1", stored != proposed) << proposed.toStdString() << " stored as " << stored.toStdString();
            if (fields[2] == "1")
                ++told;
        }
        EXPECT_EQ(programs[p]->finish(), 0) << programs[p]->errors().toStdString();
    }

    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Transactions WHERE TType = 'R'")).toInt(), 2 * SavesEach);
    EXPECT_EQ(rows(QStringLiteral("SELECT DocNo FROM Transactions WHERE TType = 'R' GROUP BY DocNo HAVING Count(*) > 1")),
              QStringList())
        << "a receipt number stored twice";
    const qlonglong highest = scalar(QStringLiteral("SELECT Max(Val(DocNo)) FROM Transactions WHERE TType = 'R'")).toLongLong();
    EXPECT_EQ(highest, 2 * SavesEach) << "every number of the series used once";
    EXPECT_EQ(scalar(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'RECEIPT'")).toString(),
              QString::number(highest));
    // The two programs did save at the same time, or this showed nothing.
    EXPECT_GT(told, 0);
    RecordProperty("told", told);
}

} // namespace
