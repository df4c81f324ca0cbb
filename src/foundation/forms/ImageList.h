#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The program's small pictures by key, in the fixed index order 1 to 30. Every toolbar and tree
// of the program takes its pictures from the one list, ilSmallIcons().
class ImageList
{
public:
    ImageList();

    // Keys in index order.
    const QStringList& Keys() const { return m_keys; }
    int Count() const { return m_keys.size(); }
    // A null icon for an unknown key.
    QIcon Icon(const QString& key) const;
    // Index 1 to Count().
    QIcon Icon(int index) const;
    bool HasKey(const QString& key) const { return m_keys.contains(key); }

    // The program's own icon and the picture behind the login dialog.
    static QIcon ProgramIcon();
    static QPixmap LoginPicture();

private:
    QStringList m_keys;
};

// The main window's image list.
const ImageList& ilSmallIcons();
