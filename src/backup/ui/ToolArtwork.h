#pragma once

#include <QPixmap>

// The backup tool's pictures, drawn at run time so the tool carries no image files.
class ToolArtwork
{
public:
    static QPixmap splashPicture(); // 364 x 127
    static QPixmap backupIcon();    // 32 x 32: a file going into the archive
    static QPixmap restoreIcon();   // 32 x 32: a file coming out of the archive
};
