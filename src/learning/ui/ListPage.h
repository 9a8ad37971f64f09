#pragma once

#include <QWidget>

class CurrentList;
class CurrentListModel;
class QTableView;

// The list page 列表: the grid of the current list. Selecting a row moves the
// list; clicking a column title re-sorts it in memory, ascending and
// descending by turns.
class ListPage : public QWidget {
    Q_OBJECT
public:
    explicit ListPage(QWidget* parent = nullptr);
    // Binds the grid to the current list.
    void setList(CurrentList& list);

    QTableView* WordList_DBGrid;
    CurrentListModel* model() const { return m_model; }
    // Whether the next title click sorts ascending.
    bool nextSortAscending() const { return m_ascending; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTitleClicked(int section);
    void followList();

    CurrentListModel* m_model = nullptr;
    CurrentList* m_list = nullptr;
    bool m_ascending = true;
    int m_sortedSection = -1;
    bool m_following = false;
};
