/*
 * Draws the tool's pictures with QPainter at run time. One helper paints a 32 x 32 box with an
 * arrow into it or out of it, and the backup and restore icons are its two directions. The splash
 * picture scales the inward icon onto a dark gradient beside a title and a subtitle.
 */
#include "backup/ui/ToolArtwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// A box (the archive) with an arrow into it or out of it.
QPixmap archiveIcon(bool into)
{
    QPixmap pixmap(32, 32);
    // The transparent fill leaves only the drawn shapes visible on the group box.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient body(0, 14, 0, 31);
    body.setColorAt(0, QColor(0xd9, 0xa4, 0x41));
    body.setColorAt(1, QColor(0x9c, 0x6a, 0x1e));
    p.setPen(QPen(QColor(0x5b, 0x3c, 0x0f), 1));
    p.setBrush(body);
    // The half-pixel coordinates put each 1-pixel outline on pixel centres, so antialiasing keeps
    // it sharp.
    p.drawRect(QRectF(3.5, 15.5, 25, 15));
    p.setBrush(QColor(0xe8, 0xc0, 0x70));
    // The lid spans y 12.5 to 16.5 and is drawn after the body, which starts at 15.5, so it
    // overlaps the body's top edge by one pixel.
    p.drawRect(QRectF(2.5, 12.5, 27, 4));

    QPainterPath arrow;
    // Inward, the arrow points down with its tip at (16, 15) on the lid. Outward, it points up
    // from a base at y = 14 to a tip at (16, 0).
    if (into) {
        arrow.moveTo(13, 1);
        arrow.lineTo(19, 1);
        arrow.lineTo(19, 7);
        arrow.lineTo(24, 7);
        arrow.lineTo(16, 15);
        arrow.lineTo(8, 7);
        arrow.lineTo(13, 7);
    } else {
        arrow.moveTo(16, 0);
        arrow.lineTo(24, 8);
        arrow.lineTo(19, 8);
        arrow.lineTo(19, 14);
        arrow.lineTo(13, 14);
        arrow.lineTo(13, 8);
        arrow.lineTo(8, 8);
    }
    arrow.closeSubpath();
    p.setPen(QPen(QColor(0x14, 0x4a, 0x1d), 1));
    p.setBrush(into ? QColor(0x2e, 0x9c, 0x3f) : QColor(0x2f, 0x6f, 0xc4));
    p.drawPath(arrow);
    return pixmap;
}

} // namespace

QPixmap ToolArtwork::splashPicture()
{
    QPixmap pixmap(364, 127);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, 127);
    sky.setColorAt(0, QColor(0x1f, 0x3b, 0x6e));
    sky.setColorAt(1, QColor(0x0b, 0x16, 0x2c));
    // The gradient covers the whole pixmap, so no fill is needed first.
    p.fillRect(pixmap.rect(), sky);

    // The 32-pixel icon is scaled up to 64 x 64.
    p.drawPixmap(QRect(22, 30, 64, 64), archiveIcon(true));

    // A font family that is not installed is replaced by whatever font Qt matches.
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0xf2, 0xf2, 0xf2));
    p.drawText(QRect(100, 24, 250, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Stashwell"));

    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(12);
    p.setFont(line);
    p.setPen(QColor(0xb8, 0xc8, 0xe0));
    p.drawText(QRect(102, 70, 250, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Backup and restore for Quenmar"));
    return pixmap;
}

QPixmap ToolArtwork::backupIcon()
{
    return archiveIcon(true);
}

QPixmap ToolArtwork::restoreIcon()
{
    return archiveIcon(false);
}
