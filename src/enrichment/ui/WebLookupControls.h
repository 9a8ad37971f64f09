#pragma once

#include "enrichment/WebLookup.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class CurrentList;
class ImagesPage;
class Prompter;
class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLibrary;
class QTabWidget;
class QToolButton;
class WebBrowser;
struct AppState;
struct MainSettings;
using MeaningRules = QList<struct MeaningRule>;

// The web lookup of the picture page: the favourites (settings page combo
// box, adding, the pop-up menu's entries), looking up each word shown while
// the page is active, image search, the page's text into the word, the
// scroll position tool, and picking pictures from the page. The web view is
// built when the page is first shown.
class WebLookupControls : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // "W": the page's text into the property page's example area, with
        // that page made the active one.
        std::function<void(const QString& text)> showPageText;
    };

    // The settings page's controls of the lookup, handed in by the window.
    struct SettingsControls {
        QCheckBox* CutImg_Chk;  // hide the window while clipping
        QComboBox* WordWeb_Cbo; // the favourite sites
        QAbstractButton* AddMyFavorite_Btn;
    };

    WebLookupControls(ImagesPage& page, QTabWidget* pages, int pageIndex, SettingsControls settings,
                      AppState& state, const MainSettings& stored, Prompter& prompter,
                      const MeaningRules& meaningRules, QString settingsFile, Hooks hooks,
                      QObject* parent = nullptr);
    ~WebLookupControls() override;

    // The current list the lookup follows (null: none open yet).
    void setList(CurrentList* list) { m_list = list; }
    // A word was shown on the card.
    void wordShown();
    // Looks up the current word (only while the picture page is active and
    // the list holds words).
    void LookupWord();
    // ShowUrl_Btn on the maintainer's tool row.
    void addScrollPositionButton(QWidget* toolRow);

    const QList<Favourite>& favourites() const { return m_favourites; }
    // The favourite chosen in the combo box (index) or its menu entry.
    void chooseFavourite(int index, bool fromMenu);
    // AddMyFavorite_Btn; the input box is asked through ask (tests answer).
    void addFavourite();
    void setInputAsker(std::function<bool(QString& text)> ask) { m_ask = std::move(ask); }
    const QString& addressTemplate() const { return m_template; }
    int favouriteIndex() const;
    // The web view; null until the page was shown or when it is not
    // available (then the page says why).
    WebBrowser* browser() const { return m_browser; }
    // Builds the web view now (done when the page is first shown).
    void ensureBrowser();

private:
    void loadFavourites();
    void rebuildFavouritesMenu();
    bool listHasWords() const;
    void open(const QString& address);
    void imageSearch(const QString& address);
    void copyPageToWord();
    void askScrollPosition();
    void pagePicked(const QString& src);

    ImagesPage& m_page;
    QTabWidget* m_pages;
    int m_pageIndex;
    SettingsControls m_settings;
    AppState& m_state;
    Prompter& m_prompter;
    const MeaningRules& m_meaningRules;
    QString m_settingsFile;
    Hooks m_hooks;
    CurrentList* m_list = nullptr;
    QList<Favourite> m_favourites;
    QList<QAction*> m_favouriteActions;
    QString m_template;
    QString m_caption;
    int m_scrollTop = 1;
    std::function<bool(QString&)> m_ask;
    std::unique_ptr<QLibrary> m_module;
    WebBrowser* m_browser = nullptr;
    bool m_browserTried = false;
    QLabel* m_unavailable = nullptr;
};
