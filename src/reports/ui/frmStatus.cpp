/*
 * Shows the budget traffic lights as a column of small lamps. The constructor paints three
 * coloured lamp pictures keyed "Green", "Amber" and "Red", and adds an unlit grey template label
 * that stays hidden. Loading asks BudgetLights for each account's budget and actual and adds one
 * label per light. Each label takes the picture named by the colour key, or the template's own
 * picture when the key is empty.
 */
#include "reports/ui/frmStatus.h"

#include "reports/ui/ReportRun.h"
#include "reports/budget/BudgetLights.h"

#include <QLabel>
#include <QPainter>
#include <QRadialGradient>

namespace {

constexpr int TwipsPerPixel = 15;
constexpr int LightTwips = 480;
constexpr int LightGapTwips = 50;
constexpr int TemplateLeftTwips = 6900;
constexpr int TemplateTopTwips = 4560;

// Rounds to the nearest pixel rather than down: 480 twips gives (480 + 7) / 15 = 32.
int px(int twips)
{
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

// A round lamp lit from the upper left in the given colour.
QPixmap lamp(const QColor& colour)
{
    const int size = px(LightTwips);
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The highlight sits 35% in from the upper left and reaches 60% of the size, so the rim
    // darkens; the ellipse is inset 1.5 pixels so the 1.5-wide outline stays inside the picture.
    QRadialGradient glow(size * 0.35, size * 0.35, size * 0.6);
    glow.setColorAt(0, colour.lighter(170));
    glow.setColorAt(0.6, colour);
    glow.setColorAt(1, colour.darker(160));
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(glow);
    p.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
    return picture;
}

} // namespace

frmStatus::frmStatus(QWidget* parent) : Form<QWidget>(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    KeepPlaceAndTexts();
    setObjectName(QStringLiteral("frmStatus"));
    setWindowTitle(QStringLiteral("Form1"));
    resize(px(7680), px(5160));
    m_ilLights.insert(QStringLiteral("Green"), lamp(QColor(0, 170, 0)));
    m_ilLights.insert(QStringLiteral("Amber"), lamp(QColor(240, 160, 0)));
    m_ilLights.insert(QStringLiteral("Red"), lamp(QColor(210, 0, 0)));

    // The template: an unlit lamp, the picture of a light whose actual equals its budget.
    auto* templ = new QLabel(this);
    templ->setObjectName(QStringLiteral("imgLights_0"));
    templ->setPixmap(lamp(QColor(150, 150, 150)));
    templ->setGeometry(px(TemplateLeftTwips), px(TemplateTopTwips), px(LightTwips), px(LightTwips));
    // Never shown; LoadData copies its size and scaling from it, and its picture for a light with
    // an empty key.
    templ->setVisible(false);
    m_imgLights.push_back(templ);
}

frmStatus::~frmStatus() = default;

void frmStatus::Form_Load()
{
    LoadData();
}

void frmStatus::LoadData()
{
    std::vector<BudgetLights::Light> lights;
    // A failing load is shown as every report's error is and leaves the window without lights.
    if (!ReportRun::Run(this, [&lights] { lights = BudgetLights::Load(); }))
        return;
    const QLabel* templ = m_imgLights.front();
    // Restarts at zero on every call, so a second load lays its column over the first.
    int r = 0;
    for (const BudgetLights::Light& light : lights) {
        auto* img = new QLabel(this);
        // Numbered by the vector's size, so the first light is "imgLights_1" and names keep
        // counting across loads.
        img->setObjectName(QStringLiteral("imgLights_") + QString::number(m_imgLights.size()));
        img->setScaledContents(templ->hasScaledContents());
        const QString key = BudgetLights::Colour(light.budget, light.actual);
        // A key missing from the hash would give a null pixmap, since QHash::value returns a
        // default one.
        img->setPixmap(key.isEmpty() ? templ->pixmap() : m_ilLights.value(key));
        // Each row steps 530 twips: row 1 at px(530) = 35, row 2 at px(1060) = 71; every lamp is
        // at x 0, not at the template's place.
        img->setGeometry(0, px((LightTwips + LightGapTwips) * r), templ->width(), templ->height());
        img->setToolTip(light.accName);
        img->setVisible(true);
        m_imgLights.push_back(img);
        ++r;
    }
}
