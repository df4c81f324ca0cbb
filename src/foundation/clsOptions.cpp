/*
 * Keeps options as shared TOption items in a list, with a second list of lower-cased keys that
 * matches it index for index. Add, Item and Remove keep the two lists aligned; positions start at
 * 1, and a bad key or position throws DaoError 5. OptionsLoad refills the collection from table
 * Options, keyed by TID, and OptionsSave writes each value back with SaveStatement.
 */
#include "foundation/clsOptions.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "platform/db/Dao.h"

namespace {

std::function<void()>& openAnotherDatabase()
{
    // The command is a function-local static, so every instance shares it and it starts out empty.
    static std::function<void()> command;
    return command;
}

[[noreturn]] void invalidArgument()
{
    throw DaoError(5, QStringLiteral("Invalid procedure call or argument"));
}

QString requiredText(const Field& field)
{
    if (field.isNull())
        throw DaoError(94, QStringLiteral("Invalid use of Null"));
    return field.asString();
}

} // namespace

clsOptions::clsOptions() : m_spare(std::make_shared<TOption>())
{
}

QString clsOptions::SaveStatement(const TOption& option)
{
    return QStringLiteral("Update options set Tvalue = ") + modCommon::QuoteSql(option.OptValue().toString())
           + QStringLiteral(" WHERE TID = ") + modCommon::QuoteSql(option.OptID());
}

void clsOptions::OptionsSave() const
{
    for (const auto& option : m_items)
        MainDatabase->Execute(SaveStatement(*option));
}

void clsOptions::OptionsLoad()
{
    for (;;) {
        try {
            auto rs = MainDatabase->OpenRecordset(QStringLiteral("Select * From options"), dbOpenSnapshot);
            // Clearing on each try keeps a retry after a failure partway from making Add throw 457
            // on keys it already loaded.
            clear();
            for (; !rs->Eof(); rs->MoveNext()) {
                const QString id = requiredText(rs->Fields(QStringLiteral("TID")));
                const QString name = requiredText(rs->Fields(QStringLiteral("TOption")));
                // TID is also the key, so Item("ab") finds TID "AB".
                Add(id, name, rs->Fields(QStringLiteral("TValue")).Value(), id);
            }
            return;
        } catch (const DaoError& e) {
            // A file that refused the read (held by another program, a disk error) is the right
            // file: its opening asks to try again; a damaged one ends the program.
            if (e.kind() != DaoError::Kind::Other || !openAnotherDatabase())
                throw;
            openAnotherDatabase()();
        }
    }
}

TOption& clsOptions::Add(const QString& OptID, const QString& OptName, const QVariant& OptValue, const QString& key)
{
    // An empty key is never found, so any number of items can be added without a key.
    if (!key.isEmpty() && indexOfKey(key) >= 0)
        throw DaoError(457, QStringLiteral("This key is already associated with an element of this collection"));
    auto option = std::make_shared<TOption>();
    option->setOptID(OptID);
    option->setOptName(OptName);
    option->setOptValue(OptValue);
    m_items.append(option);
    // Keys are stored lower-cased so lookups in any case match.
    m_keys.append(key.toLower());
    return *option;
}

TOption& clsOptions::Item(const QString& key)
{
    const int i = indexOfKey(key);
    if (i < 0)
        invalidArgument();
    return *m_items[i];
}

TOption& clsOptions::Item(int position)
{
    // Position 1 is index 0; 0 or Count()+1 throws 5.
    if (position < 1 || position > m_items.size())
        invalidArgument();
    return *m_items[position - 1];
}

void clsOptions::Remove(const QString& key)
{
    const int i = indexOfKey(key);
    if (i < 0)
        invalidArgument();
    removeAt(i);
}

void clsOptions::Remove(int position)
{
    if (position < 1 || position > m_items.size())
        invalidArgument();
    removeAt(position - 1);
}

void clsOptions::setOpenAnotherDatabase(std::function<void()> command)
{
    openAnotherDatabase() = std::move(command);
}

void clsOptions::clear()
{
    m_items.clear();
    m_keys.clear();
}

int clsOptions::indexOfKey(const QString& key) const
{
    if (key.isEmpty())
        return -1;
    return int(m_keys.indexOf(key.toLower()));
}

void clsOptions::removeAt(int index)
{
    // Both lists drop the same index so they stay aligned.
    m_items.removeAt(index);
    m_keys.removeAt(index);
}
