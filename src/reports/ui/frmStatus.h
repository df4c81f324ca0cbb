#pragma once

#include "foundation/forms/FormLoad.h"

#include <QHash>
#include <QPixmap>
#include <QWidget>
#include <vector>

class QLabel;

// The budget traffic lights: one small light per account name with both a budget and ledger
// lines, in one column in name order, green where the account went beyond its budget in the
// budget's direction, red where it stayed short, the template's own picture where the two are
// equal; the account's name is the light's tool tip. It loads when first shown, where its owner
// put it and with its texts as they are; LoadData loads a further set over the first.
//
// Object names for tests: "imgLights_0" (the template, invisible), "imgLights_1" and on.
class frmStatus : public Form<QWidget>
{
    Q_OBJECT
public:
    explicit frmStatus(QWidget* parent = nullptr);
    ~frmStatus() override;

    void LoadData();

    // The light pictures by key: "Green", "Amber", "Red".
    QPixmap ilLights(const QString& key) const { return m_ilLights.value(key); }
    // Element 0 is the template.
    QLabel* imgLights(int index) const { return m_imgLights.at(std::size_t(index)); }
    int imgLightsCount() const { return int(m_imgLights.size()); }

private:
    void Form_Load() override;

    QHash<QString, QPixmap> m_ilLights;
    std::vector<QLabel*> m_imgLights;
};
