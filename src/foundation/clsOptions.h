#pragma once

#include "foundation/TOption.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

// The options of the open database (table Options), loaded once per opening and written back
// by the system settings. Keys compare without regard to case.
class clsOptions
{
public:
    clsOptions();

    // The spare option nothing in the program reads.
    TOption& SpareOption() { return *m_spare; }
    void setSpareOption(const TOption& option) { *m_spare = option; }

    // Writes every option's value back to its row; only existing rows change. Errors go to
    // the caller.
    void OptionsSave() const;
    // Empties the collection and loads all rows. When the table cannot be read it runs the
    // "open another database" command and tries again (the command ends the program once a
    // database is chosen); without that command, and for a file that refused the read (held by
    // another program past the lock wait, a disk error) or is damaged, the error goes to the caller.
    void OptionsLoad();

    // Adds an option under the key (without a key when it is empty) and returns it.
    TOption& Add(const QString& OptID, const QString& OptName, const QVariant& OptValue, const QString& key = QString());
    // By key or by 1-based position; DaoError 5 when there is none.
    TOption& Item(const QString& key);
    TOption& Item(int position);
    int Count() const { return int(m_items.size()); }
    void Remove(const QString& key);
    void Remove(int position);

    // Options in collection order.
    QList<std::shared_ptr<TOption>>::const_iterator begin() const { return m_items.cbegin(); }
    QList<std::shared_ptr<TOption>>::const_iterator end() const { return m_items.cend(); }

    // The statement OptionsSave runs for one option.
    static QString SaveStatement(const TOption& option);

    // The main window's "open another database" command, set at start-up.
    static void setOpenAnotherDatabase(std::function<void()> command);

private:
    void clear();
    int indexOfKey(const QString& key) const;
    void removeAt(int index);

    QList<std::shared_ptr<TOption>> m_items;
    QList<QString> m_keys; // lower-case key per item, empty for none
    std::shared_ptr<TOption> m_spare;
};
