#pragma once

#include "settings/FontValue.h"

#include <QAbstractTableModel>
#include <QList>

#include <optional>

// One column of a word grid: the Words field it shows (empty for the
// running number), its title, width and visibility, and its own font (none:
// the grid's font). A stored layout keeps exactly these.
struct GridColumn {
    QString field;
    QString caption;
    int width = 80;
    bool visible = true;
    // Kept with a stored layout; the grids stay as read-only as they are.
    bool readOnly = false;
    std::optional<FontSpec> font;

    bool operator==(const GridColumn&) const = default;
};

// A word grid's table: its columns are a list the learner can rebind,
// resize, hide and give fonts, and each row knows its word's learn level
// whatever the columns show. Subclasses say where the rows come from.
class GridColumnsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The row's LearnLevel, for colouring by level.
    static constexpr int LearnLevelRole = Qt::UserRole + 1;

    explicit GridColumnsModel(QList<GridColumn> columns, QObject* parent = nullptr);

    // Rebinds the columns (the rows stay).
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return m_columns; }
    // A column's own font; the cells repaint.
    void setColumnFont(int column, const FontSpec& font);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // The columns were rebound or their fonts changed.
    void columnsChanged();

protected:
    // A memo text on one line, as a grid cell shows it.
    static QVariant cellText(const QVariant& value);
    // The columns changed: cached field indexes are stale.
    virtual void columnsRebound() {}

private:
    QList<GridColumn> m_columns;
};
