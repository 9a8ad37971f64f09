#pragma once

#include <QWidget>

#include <array>

class CurrentList;
class CurrentListModel;
class GridAppearance;
class QAction;
class QMenu;
class QTableView;

// The list page 列表: the grid of the current list. Selecting a row moves the
// list; clicking a column title re-sorts it in memory, ascending and
// descending by turns; a column dragged elsewhere stays there. Its pop-up
// menu PopupMenu1 grades the current word, sets the columns' fonts, the
// grid's colour and the level filter, shows the field list and saves the
// column layout.
class ListPage : public QWidget {
    Q_OBJECT
public:
    explicit ListPage(QWidget* parent = nullptr);
    // Binds the grid to the current list.
    void setList(CurrentList& list);
    // The level items' states (A, B, C), as the navigation state has them.
    void setLevelItemsEnabled(const std::array<bool, 3>& enabled);

    QTableView* WordList_DBGrid;
    CurrentListModel* model() const { return m_model; }
    GridAppearance* appearance() const { return m_appearance; }
    // Whether the next title click sorts ascending.
    bool nextSortAscending() const { return m_ascending; }

    QMenu* PopupMenu1;
    std::array<QAction*, 3> LevelItems;  // "标记为 已掌握(&A)" ... tags 100, 200, 300
    QAction* Color_Item;                 // "颜色(&C)..."
    QAction* ExportMp3_Item;             // "导出为MP3"
    std::array<QAction*, 8> FilterItems; // "不过滤" (tag 0), then tags 1 to 7
    QAction* N15;                        // "单词列表选择"

    // Opens PopupMenu1 at a point of the grid's viewport, naming the
    // selected column in the font item.
    void showPopupMenu(const QPoint& viewportPos);

Q_SIGNALS:
    // A level item was chosen: "A", "B" or "C".
    void levelChosen(const QString& level);
    // A filter item was chosen, by its tag (0 switches the filter off).
    void filterChosen(int tag);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPopupMenu();
    void chooseGridColor();
    void onTitleClicked(int section);
    void followList();

    CurrentListModel* m_model = nullptr;
    CurrentList* m_list = nullptr;
    GridAppearance* m_appearance = nullptr;
    bool m_ascending = true;
    int m_sortedSection = -1;
    bool m_following = false;
};
