/*
 * Shows the same-root words in a read-only, single-selection table bound to a dataset, and keeps
 * the dataset's current record on the row the user clicks or reaches with the arrow keys, emitting
 * wordClicked each time. setDataset must be called before the grid does anything: it creates the
 * model, and only after that can the keyboard be followed, because that connection needs the
 * view's selection model. The grid takes the root-meanings font, and takes its colour only when
 * that colour has enough contrast with the cells.
 */
#include "enrichment/ui/SameRootPage.h"

#include "enrichment/ui/RootRowsDelegate.h"

#include "common/ui/FontConvert.h"
#include "common/ui/GridView.h"
#include "store/Dataset.h"
#include "store/DatasetModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Relative luminance of an sRGB colour as WCAG defines it: each channel is linearised, then the
// three are weighted, so black gives 0 and white gives 1.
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
    // WCAG contrast ratio, required to be at least 3:1. Black on white gives 1.05 / 0.05 = 21 and
    // is accepted; yellow (0.9278) on white gives 1.05 / 0.9778 ≈ 1.07 and is refused.
    return std::max(a, b) / std::min(a, b) >= 3.0;
}

} // namespace

SameRootPage::SameRootPage(QWidget* parent)
    : QWidget(parent), SameRootWord_DBGRID(new QTableView(this)) {
    setObjectName(QStringLiteral("RootWords_TS"));
    SameRootWord_DBGRID->setObjectName(QStringLiteral("SameRootWord_DBGRID"));
    SameRootWord_DBGRID->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SameRootWord_DBGRID->setSelectionBehavior(QAbstractItemView::SelectRows);
    SameRootWord_DBGRID->setSelectionMode(QAbstractItemView::SingleSelection);
    SameRootWord_DBGRID->verticalHeader()->hide();
    SameRootWord_DBGRID->horizontalHeader()->setSectionsMovable(true);
    SameRootWord_DBGRID->setItemDelegate(new RootRowsDelegate(SameRootWord_DBGRID));
    // The grid's own palette, saved before any font is applied. Every font change starts from it,
    // so an earlier font's colour never lingers when the new one is refused.
    m_gridPalette = SameRootWord_DBGRID->palette();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SameRootWord_DBGRID);
    connect(SameRootWord_DBGRID, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) {
                if (!m_words || !index.isValid() || index.row() >= m_words->recordCount())
                    return;
                // The row is passed one higher, so row 0 becomes position 1. A click on a row at
                // or past the record count is ignored, as is any click before a dataset is bound.
                m_words->moveTo(index.row() + 1);
                Q_EMIT wordClicked();
            });
}

// Must run after setModel: the view gets a new selection model with each model, and a connection
// made earlier would follow the discarded one.
void SameRootPage::followKeyboard() {
    // The arrow keys preview as a click does; a click is handled above (the
    // row changes while the button is still down).
    connect(SameRootWord_DBGRID->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Mouse-driven row changes are skipped here, so a click is not handled twice.
                if (QApplication::mouseButtons() != Qt::NoButton || !m_words ||
                    !current.isValid() || current.row() >= m_words->recordCount())
                    return;
                m_words->moveTo(current.row() + 1);
                Q_EMIT wordClicked();
            });
}

void SameRootPage::setRootMeaningsFont(const FontSpec& font) {
    SameRootWord_DBGRID->setFont(toQFont(font));
    QPalette p = m_gridPalette;
    const QColor text = toQColor(font.color);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // Only the Active and Inactive groups take the font's colour. Disabled keeps the grid's
        // own colour, as do groups whose Base would make the text unreadable.
        if (readsOn(text, p.color(group, QPalette::Base)))
            p.setColor(group, QPalette::Text, text);
    }
    SameRootWord_DBGRID->setPalette(p);
}

QList<GridColumn> SameRootPage::designedColumns() {
    // Field name, header text and initial width in pixels for each column.
    return {
        {QStringLiteral("Word"), QStringLiteral("单词"), 140},
        {QStringLiteral("NativeMeanings"), QStringLiteral("中文解释"), 260},
        {QStringLiteral("EnglishMeanings"), QStringLiteral("俄文解释"), 260},
    };
}

void SameRootPage::setDataset(Dataset& words) {
    // Binding happens only once. Later calls keep the first dataset and model, so the keyboard
    // connection is never made twice.
    if (m_model)
        return;
    m_words = &words;
    m_model = new DatasetModel(words, designedColumns(), this);
    SameRootWord_DBGRID->setModel(m_model);
    showGridColumns(SameRootWord_DBGRID, m_model->columns());
    keepMovedColumns(SameRootWord_DBGRID);
    followKeyboard();
}
