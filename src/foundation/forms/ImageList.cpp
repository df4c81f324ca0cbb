/*
 * Gives icons and pictures from the compiled ":/icons/" resources, looked up by key name or by a
 * one-based position in a fixed key list. A single shared list comes from ilSmallIcons.
 */
#include "foundation/forms/ImageList.h"

#include <QFile>

namespace {

QString pathOf(const QString& name)
{
    // For example, "Printer" becomes ":/icons/Printer.png".
    return QStringLiteral(":/icons/") + name + QStringLiteral(".png");
}

} // namespace

// Outside any namespace, as the resource initialiser requires.
static int initIconResources()
{
    Q_INIT_RESOURCE(icons);
    return 1;
}

// The function-local static makes initIconResources run only on the first call; later calls do
// nothing.
static void initResources()
{
    // The pictures live in this static library; make sure the linker keeps them.
    static const int done = initIconResources();
    (void)done;
}

ImageList::ImageList()
{
    initResources();
    // The order of this list fixes the numeric index: 1 is "Printer", 2 is "Asset".
    m_keys = {QStringLiteral("Printer"),   QStringLiteral("Asset"),    QStringLiteral("Scale"),
              QStringLiteral("untag"),     QStringLiteral("tag"),      QStringLiteral("flip"),
              QStringLiteral("ChequePen"), QStringLiteral("AddGroup"), QStringLiteral("Cheque"),
              QStringLiteral("Clipboard"), QStringLiteral("Door"),     QStringLiteral("Money"),
              QStringLiteral("Add"),       QStringLiteral("Delete"),   QStringLiteral("Edit"),
              QStringLiteral("Ledger"),    QStringLiteral("Tools"),    QStringLiteral("Note"),
              QStringLiteral("Pow"),       QStringLiteral("Users"),    QStringLiteral("Sertificate"),
              QStringLiteral("User"),      QStringLiteral("RedBook"),  QStringLiteral("Security"),
              QStringLiteral("Clip"),      QStringLiteral("Filter"),   QStringLiteral("Batches"),
              QStringLiteral("Run"),       QStringLiteral("Bondel"),   QStringLiteral("lt")};
}

QIcon ImageList::Icon(const QString& key) const
{
    // An unknown key gives a null icon.
    if (!m_keys.contains(key))
        return QIcon();
    return QIcon(pathOf(key));
}

QIcon ImageList::Icon(int index) const
{
    // Positions are one-based, so 1 through size are valid. Zero, negatives and anything past the
    // end give a null icon.
    if (index < 1 || index > m_keys.size())
        return QIcon();
    return Icon(m_keys.at(index - 1));
}

QIcon ImageList::ProgramIcon()
{
    // This is static, so it makes sure the resources are registered without a constructed list.
    initResources();
    return QIcon(pathOf(QStringLiteral("VarnholPlus")));
}

QPixmap ImageList::LoginPicture()
{
    initResources();
    return QPixmap(pathOf(QStringLiteral("login")));
}

const ImageList& ilSmallIcons()
{
    // Built on the first call and shared from then on.
    static const ImageList list;
    return list;
}
