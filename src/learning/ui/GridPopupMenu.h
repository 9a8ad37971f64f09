#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class Database;
class Prompter;
class QAction;
class QMenu;
class QTableView;

// What a word grid's menu needs from the window: the open word database (for
// the stored layouts), the message boxes, and the platform's font and colour
// dialogs (tests hand in their own).
struct GridMenuServices {
    // Null while no database is open: the layout cannot be saved then.
    std::function<Database*()> database;
    Prompter* prompter = nullptr;
    // A statement that failed while saving a layout.
    std::function<void(const QString&)> reportError;
    // Empty: the platform's dialogs.
    std::function<std::optional<QFont>(const QFont& initial, QWidget* parent)> chooseFont;
    std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)> chooseColor;
};

// The appearance items every word grid's pop-up menu has: the font of the
// selected column, the field list and saving the column layout.
//
// The word-list grid (runningNumberFirst) keeps its running number in the
// first column: the font item is off on that column, the grid's size rule
// leaves the first column out, and the layout is saved only while the
// running number is still first.
class GridAppearance : public QObject {
    Q_OBJECT
public:
    GridAppearance(QTableView* grid, const QString& gridName, bool runningNumberFirst,
                   QObject* parent = nullptr);
    void setServices(GridMenuServices services);
    const GridMenuServices& services() const { return m_services; }

    QTableView* grid() const { return m_grid; }
    QString gridName() const { return m_gridName; }

    QAction* Font_Item;      // "<selected column's title> 字体(&F)..."
    QAction* FieldList_Item; // "显示字段列表"
    QAction* Save_Item;      // "保存当前设置"

    // The font item names the selected column (as the right mouse button
    // leaves it).
    void nameSelectedColumn();
    // The font dialog on the selected column's font; the column takes the
    // result, and the grid's size becomes the largest of its columns'.
    void chooseColumnFont();
    void showFieldList();
    // Asks, then stores the grid's columns. False when nothing was stored.
    bool saveLayout();

private:
    QTableView* m_grid;
    QString m_gridName;
    bool m_runningNumberFirst;
    GridMenuServices m_services;
};

// Applies a grid's stored layout from db (at every show of the window): the
// stored rows rebind its columns and set their titles, widths, visibility
// and fonts; the grid's own font size becomes the largest stored size, at
// least 10. A database that cannot be read leaves the grid as it is.
void restoreGridLayout(QTableView* grid, const QString& gridName, Database& db,
                       const QString& languageName);

// The pop-up menu "Grid_PopupMenu" of the same-root and search grids: the
// selected column's font, the field list and saving the layout. Opening it
// switches whole-row selection off. The grid shows each column in its own
// font from now on. Returns the items' owner (a child of the grid).
GridAppearance* attachGridPopupMenu(QTableView* grid, const QString& gridName,
                                    GridMenuServices services);
