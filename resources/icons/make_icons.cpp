// Draws the program's small icons, its window icon and the login picture into PNG files.
// Run by hand when a picture changes: make_icons <output folder>. The PNGs are committed.
#include <QDir>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QImage>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// Every canvas is kSize square, and all coordinates in pictures assume 0 to 32 on both axes.
constexpr int kSize = 32;
// Outline colour shared by most shapes.
const QColor kInk(40, 40, 48);

// Round joins and caps keep thick stroke ends and polyline corners rounded at this small size; the
// width defaults to 2 px.
QPen pen(const QColor& c, double w = 2.0)
{
    QPen p(c, w);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

// A sheet outline in a 1.5 px ink pen with an off-white fill unless another fill is given; pen and
// brush stay set afterwards, so callers set their own.
void page(QPainter& p, const QRectF& r, const QColor& fill = QColor(250, 250, 245))
{
    p.setPen(pen(kInk, 1.5));
    p.setBrush(fill);
    p.drawRect(r);
}

// Draws n horizontal rules from x1 to x2, the first at y and each next one step lower; y 9, n 3,
// step 4 gives rules at 9, 13 and 17.
void lines(QPainter& p, double x1, double x2, double y, int n, double step)
{
    p.setPen(pen(QColor(110, 110, 120), 1.5));
    for (int i = 0; i < n; ++i)
        p.drawLine(QPointF(x1, y + i * step), QPointF(x2, y + i * step));
}

// A filled disc of radius r with a white cross whose arms reach r/2 from the centre, so the cross
// stays inside the disc.
void plus(QPainter& p, QPointF c, double r, const QColor& col)
{
    p.setPen(Qt::NoPen);
    p.setBrush(col);
    p.drawEllipse(c, r, r);
    p.setPen(pen(Qt::white, 2.5));
    p.drawLine(QPointF(c.x() - r / 2, c.y()), QPointF(c.x() + r / 2, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - r / 2), QPointF(c.x(), c.y() + r / 2));
}

// Head and body scaled by s around at. The head's centre is 7*s above at, and the body runs from
// 2*s above to 9*s below, built from two quadratic curves meeting at the top centre and closed
// along the bottom.
void person(QPainter& p, QPointF at, double s, const QColor& col)
{
    p.setPen(pen(kInk, 1.2));
    p.setBrush(QColor(240, 200, 160));
    p.drawEllipse(QPointF(at.x(), at.y() - 7 * s), 4.5 * s, 4.5 * s);
    p.setBrush(col);
    QPainterPath body;
    body.moveTo(at.x() - 8 * s, at.y() + 9 * s);
    body.quadTo(at.x() - 8 * s, at.y() - 2 * s, at.x(), at.y() - 2 * s);
    body.quadTo(at.x() + 8 * s, at.y() - 2 * s, at.x() + 8 * s, at.y() + 9 * s);
    body.closeSubpath();
    p.drawPath(body);
}

// A book at a fixed place: the cover spans x 7 to 26, with a page strip and two light title lines.
void book(QPainter& p, const QColor& cover)
{
    p.setPen(pen(kInk, 1.5));
    p.setBrush(cover);
    p.drawRoundedRect(QRectF(7, 4, 19, 24), 2, 2);
    p.setBrush(QColor(250, 250, 240));
    // Drawn after the cover, so the page strip lies over the cover's right edge.
    p.drawRect(QRectF(24, 6, 3, 21));
    p.setPen(pen(QColor(255, 230, 120), 1.5));
    p.drawLine(QPointF(11, 10), QPointF(21, 10));
    p.drawLine(QPointF(11, 14), QPointF(19, 14));
}

// A wide pale-green slip with two writing rules on the left and a darker amount line on the right;
// Cheque and ChequePen both use it.
void cheque(QPainter& p)
{
    page(p, QRectF(2, 9, 28, 15), QColor(225, 245, 225));
    lines(p, 5, 18, 14, 2, 4);
    p.setPen(pen(QColor(0, 110, 60), 1.5));
    p.drawLine(QPointF(20, 20), QPointF(27, 20));
}

// A gold disc of radius r with a bold letter centred in it; the font's pixel size is 1.3*r, so r 7
// gives int(9.1) = 9 px.
void coin(QPainter& p, QPointF c, double r)
{
    p.setPen(pen(QColor(150, 110, 0), 1.5));
    p.setBrush(QColor(245, 200, 50));
    p.drawEllipse(c, r, r);
    p.setPen(pen(QColor(150, 110, 0), 1.5));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(int(r * 1.3));
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QStringLiteral("R"));
}

// Three offset sheets are drawn back to front, i from 2 down to 0, so the front one at (4,4) in
// the plain fill covers the rest. The rear sheets use darker factors 130 and 120.
void batchStack(QPainter& p, const QColor& fill)
{
    for (int i = 2; i >= 0; --i)
        page(p, QRectF(4 + i * 3, 4 + i * 3, 18, 20), i == 0 ? fill : fill.darker(110 + i * 10));
    lines(p, 8, 18, 11, 3, 4);
}

using Painter = std::function<void(QPainter&)>;

// Maps each output file name, without .png, to the lambda that draws it. The map is built on the
// first call, and std::map makes main write the files in key order.
const std::map<QString, Painter>& pictures()
{
    static const std::map<QString, Painter> m = {
        {QStringLiteral("Printer"), [](QPainter& p) {
             // The paper at the top comes first, then the grey body over it, then the printed
             // sheet, drawn last so it overlaps the body.
             page(p, QRectF(9, 3, 14, 10));
             p.setPen(pen(kInk, 1.5));
             p.setBrush(QColor(160, 165, 180));
             p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
             page(p, QRectF(9, 20, 14, 9));
             lines(p, 11, 21, 24, 2, 3);
             // The brush is set before the pen is cleared, so the status dot has no outline.
             p.setBrush(QColor(80, 200, 80));
             p.setPen(Qt::NoPen);
             p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
         }},
        {QStringLiteral("Asset"), [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(QColor(200, 120, 80));
             // The roof comes first; the walls drawn after it cover the roof's base line.
             QPolygonF roof({QPointF(3, 15), QPointF(16, 4), QPointF(29, 15)});
             p.drawPolygon(roof);
             p.setBrush(QColor(240, 225, 190));
             p.drawRect(QRectF(7, 15, 18, 13));
             p.setBrush(QColor(120, 80, 50));
             p.drawRect(QRectF(14, 20, 5, 8));
         }},
        {QStringLiteral("Scale"), [](QPainter& p) {
             // Post, beam and base are drawn in a 2 px pen; thin lines from the beam ends at x 5
             // and 27 hang the pans.
             p.setPen(pen(kInk, 2));
             p.drawLine(QPointF(16, 4), QPointF(16, 27));
             p.drawLine(QPointF(5, 9), QPointF(27, 9));
             p.drawLine(QPointF(10, 28), QPointF(22, 28));
             p.setBrush(QColor(245, 200, 50));
             p.setPen(pen(QColor(150, 110, 0), 1.5));
             // Qt counts chord angles in sixteenths of a degree, counterclockwise from 3 o'clock,
             // so start 180 and span 180 give the lower half.
             p.drawChord(QRectF(1, 11, 12, 10), 180 * 16, 180 * 16);
             p.drawChord(QRectF(19, 11, 12, 10), 180 * 16, 180 * 16);
             p.setPen(pen(kInk, 1));
             p.drawLine(QPointF(5, 9), QPointF(2, 16));
             p.drawLine(QPointF(5, 9), QPointF(12, 16));
             p.drawLine(QPointF(27, 9), QPointF(20, 16));
             p.drawLine(QPointF(27, 9), QPointF(30, 16));
         }},
        {QStringLiteral("untag"), [](QPainter& p) {
             // The same box as tag but without the tick, so the two differ only by it.
             p.setPen(pen(kInk, 1.5));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(6, 6, 20, 20));
         }},
        {QStringLiteral("tag"), [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(6, 6, 20, 20));
             // A 3.5 px green tick drawn over the box.
             p.setPen(pen(QColor(0, 140, 60), 3.5));
             p.drawPolyline(QPolygonF({QPointF(10, 16), QPointF(14, 21), QPointF(23, 10)}));
         }},
        {QStringLiteral("flip"), [](QPainter& p) {
             p.setPen(pen(QColor(30, 90, 180), 2.5));
             p.setBrush(Qt::NoBrush);
             // Two 150-degree arcs of one circle, 30 to 180 and 210 to 360, leave 30-degree gaps;
             // the arrowheads sit near the gaps at upper right and lower left.
             p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 150 * 16);
             p.drawArc(QRectF(6, 6, 20, 20), 210 * 16, 150 * 16);
             p.setBrush(QColor(30, 90, 180));
             p.setPen(Qt::NoPen);
             p.drawPolygon(QPolygonF({QPointF(22, 3), QPointF(28, 10), QPointF(20, 11)}));
             p.drawPolygon(QPolygonF({QPointF(10, 29), QPointF(4, 22), QPointF(12, 21)}));
         }},
        {QStringLiteral("ChequePen"), [](QPainter& p) {
             cheque(p);
             p.setPen(pen(kInk, 1.2));
             p.setBrush(QColor(30, 90, 180));
             // A pen polygon laid diagonally over the cheque from its top right.
             p.drawPolygon(QPolygonF({QPointF(27, 2), QPointF(30, 5), QPointF(17, 18), QPointF(14, 19), QPointF(15, 15)}));
         }},
        {QStringLiteral("AddGroup"), [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(QColor(245, 210, 100));
             // The folder body and then its tab; the plus badge at (24,23) with radius 6.5 reaches
             // x 30.5, inside the canvas.
             p.drawRect(QRectF(3, 8, 22, 17));
             p.drawRect(QRectF(3, 5, 9, 4));
             plus(p, QPointF(24, 23), 6.5, QColor(0, 150, 70));
         }},
        {QStringLiteral("Cheque"), [](QPainter& p) { cheque(p); }},
        {QStringLiteral("Clipboard"), [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(QColor(180, 130, 80));
             p.drawRoundedRect(QRectF(6, 4, 20, 26), 2, 2);
             // The page sits on the board, and the grey clip drawn after it overlaps the page's
             // top edge.
             page(p, QRectF(9, 8, 14, 19));
             p.setBrush(QColor(170, 170, 180));
             p.drawRect(QRectF(12, 2, 8, 5));
             lines(p, 11, 21, 13, 3, 4);
         }},
        {QStringLiteral("Door"), [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(QColor(120, 80, 50));
             p.drawRect(QRectF(8, 3, 16, 26));
             p.setBrush(QColor(245, 200, 50));
             p.drawEllipse(QPointF(20, 17), 1.6, 1.6);
             // A red arrow pointing left, leaving the door.
             p.setPen(pen(QColor(200, 30, 30), 2.5));
             p.drawLine(QPointF(2, 16), QPointF(12, 16));
             p.drawPolyline(QPolygonF({QPointF(6, 12), QPointF(2, 16), QPointF(6, 20)}));
         }},
        {QStringLiteral("Money"), [](QPainter& p) {
             p.setPen(pen(QColor(0, 100, 50), 1.5));
             p.setBrush(QColor(170, 220, 170));
             p.drawRect(QRectF(2, 8, 24, 14));
             // A note with a centre circle; the coin at (23,22) with radius 7 covers x 16 to 30 of
             // its lower right.
             p.drawEllipse(QPointF(14, 15), 4, 4);
             coin(p, QPointF(23, 22), 7);
         }},
        {QStringLiteral("Add"), [](QPainter& p) { plus(p, QPointF(16, 16), 12, QColor(0, 150, 70)); }},
        {QStringLiteral("Delete"), [](QPainter& p) {
             // Two 4.5 px red diagonals from (7,7) to (25,25) and from (25,7) to (7,25).
             p.setPen(pen(QColor(200, 30, 30), 4.5));
             p.drawLine(QPointF(7, 7), QPointF(25, 25));
             p.drawLine(QPointF(25, 7), QPointF(7, 25));
         }},
        {QStringLiteral("Edit"), [](QPainter& p) {
             page(p, QRectF(4, 3, 18, 25));
             lines(p, 7, 17, 9, 3, 4);
             p.setPen(pen(kInk, 1.2));
             p.setBrush(QColor(245, 200, 50));
             // A yellow pencil polygon over the page's right side.
             p.drawPolygon(QPolygonF({QPointF(27, 9), QPointF(31, 13), QPointF(18, 26), QPointF(13, 28), QPointF(15, 22)}));
         }},
        {QStringLiteral("Ledger"), [](QPainter& p) {
             page(p, QRectF(4, 3, 24, 26));
             p.setPen(pen(QColor(200, 60, 60), 1.2));
             // A red vertical margin at x 16, then five rules at y 9 to 25.
             p.drawLine(QPointF(16, 3), QPointF(16, 29));
             lines(p, 6, 26, 9, 5, 4);
         }},
        {QStringLiteral("Tools"), [](QPainter& p) {
             p.setPen(pen(QColor(110, 110, 125), 4));
             p.drawLine(QPointF(7, 25), QPointF(22, 10));
             p.setBrush(Qt::NoBrush);
             // Starting at -60 degrees and sweeping 270 leaves a 90-degree opening in the ring.
             p.drawArc(QRectF(19, 3, 10, 10), -60 * 16, 270 * 16);
             p.setPen(pen(QColor(180, 60, 40), 4));
             p.drawLine(QPointF(8, 8), QPointF(24, 24));
         }},
        {QStringLiteral("Note"), [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(QColor(255, 240, 130));
             // The lower right corner is cut from (27,21) to (20,28).
             p.drawPolygon(QPolygonF({QPointF(5, 4), QPointF(27, 4), QPointF(27, 21), QPointF(20, 28), QPointF(5, 28)}));
             lines(p, 8, 23, 10, 3, 4);
         }},
        {QStringLiteral("Pow"), [](QPainter& p) {
             p.setPen(pen(QColor(160, 60, 0), 1.5));
             p.setBrush(QColor(255, 190, 30));
             QPolygonF star;
             // Sixteen points, every 22.5 degrees (pi/8), alternate between radius 14 at even i
             // and 6.5 at odd i: i 0 gives (30,16), and i 1 gives about (22.0,18.5).
             for (int i = 0; i < 16; ++i) {
                 const double r = (i % 2) ? 6.5 : 14.0;
                 const double a = i * 3.14159265 / 8;
                 star << QPointF(16 + r * std::cos(a), 16 + r * std::sin(a));
             }
             p.drawPolygon(star);
         }},
        {QStringLiteral("Users"), [](QPainter& p) {
             // The smaller figure behind is drawn first, so the front one at scale 1.0 overlaps
             // it.
             person(p, QPointF(21, 15), 0.85, QColor(90, 140, 200));
             person(p, QPointF(12, 19), 1.0, QColor(60, 110, 180));
         }},
        {QStringLiteral("Sertificate"), [](QPainter& p) {
             page(p, QRectF(2, 5, 28, 19), QColor(255, 250, 230));
             lines(p, 6, 20, 10, 3, 4);
             p.setPen(pen(QColor(170, 30, 30), 1));
             p.setBrush(QColor(200, 40, 40));
             // The ribbon tails come first; the seal disc drawn after covers their tops.
             p.drawPolygon(QPolygonF({QPointF(22, 22), QPointF(20, 30), QPointF(24, 27), QPointF(28, 30), QPointF(26, 22)}));
             p.drawEllipse(QPointF(24, 20), 4.5, 4.5);
         }},
        {QStringLiteral("User"), [](QPainter& p) { person(p, QPointF(16, 17), 1.3, QColor(60, 110, 180)); }},
        {QStringLiteral("RedBook"), [](QPainter& p) { book(p, QColor(190, 30, 40)); }},
        {QStringLiteral("Security"), [](QPainter& p) {
             p.setPen(pen(kInk, 2.5));
             p.setBrush(Qt::NoBrush);
             // The upper half of an ellipse 14 wide centred at y 11; the legs at x 9 and 23 meet
             // its ends and run down to 15, into the body that starts at 14.
             p.drawArc(QRectF(9, 3, 14, 16), 0, 180 * 16);
             p.drawLine(QPointF(9, 11), QPointF(9, 15));
             p.drawLine(QPointF(23, 11), QPointF(23, 15));
             p.setPen(pen(QColor(150, 110, 0), 1.5));
             p.setBrush(QColor(245, 200, 50));
             p.drawRoundedRect(QRectF(5, 14, 22, 15), 2, 2);
             p.setBrush(kInk);
             p.drawEllipse(QPointF(16, 20), 2, 2);
             p.drawLine(QPointF(16, 21), QPointF(16, 25));
         }},
        {QStringLiteral("Clip"), [](QPainter& p) {
             p.setPen(pen(QColor(110, 110, 125), 2.2));
             p.setBrush(Qt::NoBrush);
             QPainterPath clip;
             clip.moveTo(20, 10);
             clip.lineTo(20, 24);
             // QPainterPath::arcTo takes whole degrees, and negative sweeps run clockwise on
             // screen. From (20,24), the right middle of the 8x8 rect, this bends down and round
             // to (12,24).
             clip.arcTo(QRectF(12, 20, 8, 8), 0, -180);
             clip.lineTo(12, 7);
             // From (12,7), the left middle of this rect, a clockwise half turn goes over the top
             // to (24,7), and the last line runs down to 26.
             clip.arcTo(QRectF(12, 3, 12, 8), 180, -180);
             clip.lineTo(24, 26);
             p.drawPath(clip);
         }},
        {QStringLiteral("Filter"), [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(QColor(90, 150, 220));
             // A funnel polygon with a narrow stem.
             p.drawPolygon(QPolygonF({QPointF(3, 5), QPointF(29, 5), QPointF(19, 16), QPointF(19, 27), QPointF(13, 23), QPointF(13, 16)}));
         }},
        {QStringLiteral("Batches"), [](QPainter& p) { batchStack(p, QColor(225, 240, 255)); }},
        {QStringLiteral("Run"), [](QPainter& p) {
             p.setPen(pen(QColor(0, 100, 40), 1.5));
             p.setBrush(QColor(40, 180, 80));
             // A green triangle pointing right.
             p.drawPolygon(QPolygonF({QPointF(8, 4), QPointF(27, 16), QPointF(8, 28)}));
         }},
        {QStringLiteral("Bondel"), [](QPainter& p) {
             // The batch stack with a coin over its lower right.
             batchStack(p, QColor(255, 235, 205));
             coin(p, QPointF(24, 24), 7);
         }},
        {QStringLiteral("lt"), [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(QColor(60, 60, 70));
             p.drawRoundedRect(QRectF(10, 2, 12, 28), 3, 3);
             // Lamps top to bottom at y 7.5, 16 and 24.5, in the listed order.
             const QColor lamps[] = {QColor(230, 40, 40), QColor(250, 200, 30), QColor(40, 190, 70)};
             for (int i = 0; i < 3; ++i) {
                 p.setBrush(lamps[i]);
                 p.drawEllipse(QPointF(16, 7.5 + i * 8.5), 3.2, 3.2);
             }
         }},
    };
    return m;
}

// Paints one picture into a 32x32 antialiased image and saves it as key.png in folder, returning
// whether the save worked.
bool saveIcon(const QString& folder, const QString& key, const Painter& draw)
{
    QImage img(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so it is cleared to transparent before any
    // painting.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    // The painter is ended before the save, so the image is not still being painted.
    p.end();
    return img.save(QDir(folder).filePath(key + QStringLiteral(".png")));
}

// A rounded blue square with a white V-shaped stroke and a yellow plus at the right; the login
// picture reuses it scaled.
void drawProgramIcon(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 70, 130));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    p.setPen(pen(Qt::white, 3));
    p.drawPolyline(QPolygonF({QPointF(7, 8), QPointF(13, 24), QPointF(19, 8)}));
    p.setPen(pen(QColor(255, 210, 60), 3));
    p.drawLine(QPointF(24, 11), QPointF(24, 23));
    p.drawLine(QPointF(18, 17), QPointF(30, 17));
}

// The background of the login and About dialog: 397 by 300 pixels.
bool saveLoginPicture(const QString& folder)
{
    // Opaque RGB32 suffices because the gradient covers every pixel.
    QImage img(397, 300, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 300);
    g.setColorAt(0, QColor(25, 55, 105));
    g.setColorAt(1, QColor(10, 25, 55));
    p.fillRect(img.rect(), g);
    p.setPen(Qt::NoPen);
    // White at alpha 18 of 255 gives two faint circles.
    p.setBrush(QColor(255, 255, 255, 18));
    p.drawEllipse(QPointF(330, 40), 140, 140);
    p.drawEllipse(QPointF(40, 260), 90, 90);
    // save and restore keep the translate and scale off the text. The icon's 1 to 31 span becomes
    // about 32 to 98 in x, which is why the text starts at x 110.
    p.save();
    p.translate(30, 28);
    p.scale(2.2, 2.2);
    drawProgramIcon(p);
    p.restore();
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(110, 30, 280, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Varnhol Plus"));
    // The same font object is reused at 11 px, not bold, for the subtitle.
    f.setPixelSize(11);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(200, 215, 240));
    p.drawText(QRectF(112, 70, 280, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Gemeente finansies  \u2022  Congregation finance"));
    // A yellow rule under the subtitle.
    p.setPen(pen(QColor(255, 210, 60), 1.5));
    p.drawLine(QPointF(112, 96), QPointF(370, 96));
    p.end();
    return img.save(QDir(folder).filePath(QStringLiteral("login.png")));
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets this run without a display; it must be set before
    // QGuiApplication is built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // With no output folder it prints the usage and exits with 2.
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_icons <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // mkpath creates the folder and any parents, and succeeds when it already exists.
    QDir().mkpath(folder);
    bool ok = true;
    for (const auto& [key, draw] : pictures())
        ok = saveIcon(folder, key, draw) && ok;
    // The program icon is outside the map, so it is saved separately under its own name.
    ok = saveIcon(folder, QStringLiteral("VarnholPlus"), drawProgramIcon) && ok;
    ok = saveLoginPicture(folder) && ok;
    return ok ? 0 : 1;
}
