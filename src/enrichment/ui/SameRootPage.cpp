#include "enrichment/ui/SameRootPage.h"

#include "settings/ui/FontConvert.h"

#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The card's colours are chosen for its dark panel: white or yellow text
// would vanish on the grid's light cells.
bool readsOn(const QColor& text, const QColor& background) {
    const double a = luminance(text) + 0.05;
    const double b = luminance(background) + 0.05;
    return std::max(a, b) / std::min(a, b) >= 3.0;
}

} // namespace

SameRootPage::SameRootPage(QWidget* parent)
    : QWidget(parent), SameRoot_DBGrid(new QTableView(this)) {
    setObjectName(QStringLiteral("SameRoot_TS"));
    SameRoot_DBGrid->setObjectName(QStringLiteral("SameRoot_DBGrid"));
    SameRoot_DBGrid->setEnabled(false);
    m_gridPalette = SameRoot_DBGrid->palette();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SameRoot_DBGrid);
}

void SameRootPage::setRootMeaningsFont(const FontSpec& font) {
    SameRoot_DBGrid->setFont(toQFont(font));
    QPalette p = m_gridPalette;
    const QColor text = toQColor(font.color);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        if (readsOn(text, p.color(group, QPalette::Base)))
            p.setColor(group, QPalette::Text, text);
    }
    SameRoot_DBGrid->setPalette(p);
}
