#pragma once

#include "enrichment/Roots.h"

#include <QObject>
#include <QPointer>

#include <functional>

class Dataset;
class MarkupLabel;
class MorphemePanel;
class Prompter;
class QTabWidget;
class RootPage;
class SameRootPage;
class WordDataModule;
struct AppState;

// Roots and morphemes in the learning window: the root meaning line of the
// card, the same-root page, the root browser, the morpheme analysis of the
// edit page and the range dialog with the controls that open it (the
// settings page's two buttons, the root browser's button and the list grid's
// menu item "单词列表选择").
//
// The window hands it the card's root meaning line and the tab pages, tells
// it when a word was shown, and passes on every page it builds.
class RootsController : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // Shows a row of a dataset on the card without moving the current
        // list, and pronounces it (the window's ShowFoundWord).
        std::function<void(Dataset&)> showFoundWord;
        // A statement failed.
        std::function<void(const QString&)> reportError;
    };

    RootsController(AppState& state, Prompter& prompter, MarkupLabel* rootLine, QTabWidget* pages,
                    Hooks hooks, QObject* parent = nullptr);

    void setDataModule(WordDataModule* dm);
    // A page was built: the ones this class serves are bound.
    void bindPage(QWidget* page);

    // A word was rendered on the card: the root meaning line, then, unless
    // the root browser is shown, the analysis and the same-root list of
    // whichever page is shown.
    void wordShown(bool rootPageShown);
    // A search or same-root row was previewed: the root meaning line only.
    void foundWordShown() { refreshRootLine(); }
    // The range dialog; OK rebuilds the range of the pages.
    void openRangeDialog();

    void refreshRootLine();
    void refreshSameRootWords();
    void refreshAnalysis();

    MorphemePanel* morphemePanel() const;
    RootPage* rootPage() const;

private:
    // Whether page is on the tab shown.
    bool pageShown(const QWidget* page) const;
    void bindRootPage(RootPage* page);
    void bindDatasets();
    void chooseMorpheme(int kind);
    void jump(const QString& text);
    void editRootWord(const QString& field, const QString& text);
    void postRootWord();
    void markRootWordChanged(int row);
    void followLine(const MorphemeLine& line);
    void report(const QString& message);

    AppState& m_state;
    Prompter& m_prompter;
    QPointer<MarkupLabel> m_rootLine;
    QTabWidget* m_pages;
    Hooks m_hooks;
    WordDataModule* m_dm = nullptr;
    QPointer<SameRootPage> m_sameRootPage;
    QPointer<RootPage> m_rootPage;
    QPointer<MorphemePanel> m_panel;
    int m_kind = -1; // the class chosen on the root browser
};
