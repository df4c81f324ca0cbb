#include "members/PledgeFlags.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

void PledgeFlags::Recompute()
{
    if (m_rightAt && *m_rightAt == MainDatabase->ChangeStamp())
        return;
    m_rightAt.reset();
    try {
        TransactionScope scope(MainWorkspace);
        MainDatabase->Execute(QStringLiteral("UPDATE Members SET Promises = False WHERE (Promises Is Null Or Promises <> False) "
                                             "AND MemberNo NOT IN (SELECT MemberNo FROM Promises)"));
        MainDatabase->Execute(QStringLiteral("UPDATE Members SET Promises = True WHERE (Promises Is Null Or Promises = False) "
                                             "AND MemberNo IN (SELECT MemberNo FROM Promises)"));
        scope.Commit();
    } catch (const DaoError& e) {
        // The flags stay as they were: the next recompute puts them right.
        if (e.kind() != DaoError::Kind::Refusal)
            throw;
        return;
    }
    // Inside an outer transaction a later rollback would take the flags back: it counts as a
    // change, so the next recompute runs again.
    m_rightAt = MainDatabase->ChangeStamp();
}
