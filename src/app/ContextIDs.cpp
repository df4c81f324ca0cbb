/*
 * Keeps one shared help state (the owner window, the help path, the window placement and the
 * viewer) and routes every help call through it. HelpInit must run first, so that the lazily made
 * viewer gets its owner and folder. Each contents or search request reapplies the language, labels
 * and placement to the viewer.
 */
#include "app/ContextIDs.h"

#include "foundation/Globals.h"
#include "platform/core/ProgramServices.h"
#include "platform/widgets/help/HelpViewer.h"

#include <QDir>
#include <QPointer>

namespace {

struct HelpState
{
    QPointer<QWidget> owner;
    QString helpFile;
    ContextIDs::HelpWindowInfo info;
    QPointer<HelpViewer> viewer;
};

HelpState& state()
{
    static HelpState s;
    return s;
}

// The viewer, made on first use; the pages follow the language of the open database.
HelpViewer* viewer()
{
    HelpState& s = state();
    // Closing deletes the viewer (WA_DeleteOnClose), which empties this QPointer, so the next
    // request builds a new one with the stored owner.
    if (!s.viewer) {
        s.viewer = new HelpViewer(s.owner);
        s.viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The help pages of each language stand in a folder named by its code.
    const QString language = txt("af", "en");
    // The help path is used as a folder: pages are read from its "af" or "en" subfolder, picked by
    // the database language on every call.
    s.viewer->setHelpFolder(QDir(s.helpFile).filePath(language));
    s.viewer->setLabels(txt("Inhoud|Contents"), txt("Soek|Search"),
                        txt("Tik 'n woord om te soek:|Type a word to find:"));
    s.viewer->setWindowRect(QRect(s.info.x, s.info.y, s.info.dx, s.info.dy));
    return s.viewer;
}

} // namespace

namespace ContextIDs {

void HelpInit(QWidget* ownerWindow)
{
    HelpState& s = state();
    s.owner = ownerWindow;
    s.helpFile = QDir(ProgramServices::programFolder().trimmed()).filePath(QStringLiteral("VarnholPlus.HLP"));
    s.info = HelpWindowInfo();
}

void HelpQuit()
{
    if (state().viewer)
        state().viewer->close();
}

void HelpContents()
{
    viewer()->showContents();
}

void HelpSearch()
{
    viewer()->showSearch(QString());
}

void HelpSetPosition(short& X, short& Y, short& DX, short& DY)
{
    HelpState& s = state();
    s.info.x = X;
    s.info.y = Y;
    s.info.dx = DX;
    s.info.dy = DY;
    // Without a viewer the place is only stored; viewer() applies it when the window is next made.
    if (s.viewer)
        s.viewer->setWindowRect(QRect(X, Y, DX, DY));
}

QString HelpFilePath()
{
    return state().helpFile;
}

const HelpWindowInfo& WindowInfo()
{
    return state().info;
}

QWidget* HelpWindow()
{
    return state().viewer;
}

} // namespace ContextIDs
