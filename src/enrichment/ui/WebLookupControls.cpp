/*
 * Drives the picture page's web lookup. The favourite sites are read from the settings file into
 * the settings combo box and the page's pop-up menu, and choosing one sets the address template
 * and caption that every later lookup uses. The web view is loaded from a separate library the
 * first time the page becomes current; if it cannot be loaded, a label explains why and everything
 * else keeps working without a browser. Each word shown while the page is current reloads its
 * picture slots and, once a first page is open, sends the view to that word's address. The
 * browser's hooks feed back into this object: picked images are fetched and placed in a slot, and
 * page loads update the loading label and scroll position.
 */
#include "enrichment/ui/WebLookupControls.h"

#include "common/Prompter.h"
#include "enrichment/PictureStore.h"
#include "enrichment/ui/ImagesPage.h"
#include "enrichment/ui/WebBrowser.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "settings/MainSettings.h"
#include "sound/MeaningRules.h"
#include "sound/SoundKey.h"
#include "store/CurrentList.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLibrary>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

constexpr int kJapanese = 7;

const QString kAddPrompt = QStringLiteral("例如：\n"
                                          "百度图片  http://image.baidu.com/i?word=\n"
                                          "维基词典  https://ru.wiktionary.org/wiki/*");

// The sub-folder of a Japanese recording by its name's first two characters.
QString audioSubFolder(const QString& fileName) {
    // Only the first two characters decide the group, in either case. For "J01234.mp3" the head is
    // "J0", which gives "1"; "j7..." gives "4".
    const QString head = fileName.left(2).toUpper();
    static const char* const groups[][2] = {{"J0", "1"}, {"J1", "1"}, {"J2", "2"}, {"J3", "2"},
                                            {"J4", "3"}, {"J5", "3"}, {"J6", "4"}, {"J7", "4"},
                                            {"J8", "5"}, {"J9", "5"}};
    for (const auto& g : groups) {
        if (head == QLatin1String(g[0]))
            return QLatin1String(g[1]);
    }
    // Any name outside J0 to J9 goes to folder "0".
    return QStringLiteral("0");
}

} // namespace

WebLookupControls::WebLookupControls(ImagesPage& page, QTabWidget* pages, int pageIndex,
                                     SettingsControls settings, AppState& state,
                                     const MainSettings& stored, Prompter& prompter,
                                     const MeaningRules& meaningRules, QString settingsFile,
                                     Hooks hooks, QObject* parent)
    : QObject(parent), m_page(page), m_pages(pages), m_pageIndex(pageIndex), m_settings(settings),
      m_state(state), m_prompter(prompter), m_meaningRules(meaningRules),
      m_settingsFile(std::move(settingsFile)), m_hooks(std::move(hooks)),
      m_scrollTop(stored.AutoScrolltop) {
    m_page.setPrompter(&m_prompter);
    m_page.setImageDirectory(m_state.JanWord.ImageDirectory);
    m_page.setHideWhileClipping([this] { return m_settings.CutImg_Chk->isChecked(); });
    loadFavourites();
    // A stored index outside the favourites now read is ignored. setCurrentIndex does not emit
    // activated, so restoring the choice opens nothing.
    if (stored.CurrentRequestURLIndex >= 0 &&
        stored.CurrentRequestURLIndex < m_settings.WordWeb_Cbo->count())
        m_settings.WordWeb_Cbo->setCurrentIndex(stored.CurrentRequestURLIndex);

    connect(m_settings.WordWeb_Cbo, &QComboBox::activated, this,
            [this](int index) { chooseFavourite(index, false); });
    connect(m_settings.AddMyFavorite_Btn, &QAbstractButton::clicked, this,
            &WebLookupControls::addFavourite);
    connect(&m_page, &ImagesPage::clippingDone, this,
            [this] { m_pages->setCurrentIndex(m_pageIndex); });
    // Switching to the page builds the view on first use and looks up the word shown, so a word
    // that changed while the page was hidden is caught up.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index != m_pageIndex)
            return;
        ensureBrowser();
        LookupWord();
    });
    connect(m_page.StopLoading_Act, &QAction::toggled, this, [this](bool on) {
        if (on && m_browser)
            m_browser->stop();
    });
    connect(m_page.ShowBrowser_Act, &QAction::toggled, m_page.Browser_Pnl, &QWidget::setVisible);
    connect(m_page.AllowPick_Act, &QAction::toggled, this, [this](bool on) {
        if (m_browser)
            m_browser->setPickingAllowed(on);
    });
    // Both image searches build their query from the shortened native meaning. The buttons are
    // enabled in ensureBrowser once a view exists.
    connect(m_page.SpeedButton15, &QToolButton::clicked, this, [this] {
        imageSearch(
            GoogleImageSearchAddress(ShortMeaning(m_state.JanWord.NativeMeanings, m_meaningRules)));
    });
    connect(m_page.SpeedButton16, &QToolButton::clicked, this, [this] {
        imageSearch(
            BingImageSearchAddress(ShortMeaning(m_state.JanWord.NativeMeanings, m_meaningRules)));
    });
    connect(m_page.SpeedButton18, &QToolButton::clicked, this, &WebLookupControls::copyPageToWord);
}

WebLookupControls::~WebLookupControls() = default;

int WebLookupControls::favouriteIndex() const {
    return m_settings.WordWeb_Cbo->currentIndex();
}

void WebLookupControls::loadFavourites() {
    // The list is always reread from the file, so the combo box and menu show what was actually
    // saved.
    const IniFile ini(m_settingsFile);
    m_favourites = ReadFavourites(ini);
    m_settings.WordWeb_Cbo->clear();
    for (const Favourite& f : std::as_const(m_favourites))
        m_settings.WordWeb_Cbo->addItem(f.name);
    rebuildFavouritesMenu();
}

void WebLookupControls::rebuildFavouritesMenu() {
    QMenu* menu = m_page.WordImages_Pop;
    // The separator is in m_favouriteActions too, so it is removed along with the entries. Each
    // entry captures its index, so the menu must be rebuilt whenever m_favourites changes.
    for (QAction* a : std::as_const(m_favouriteActions)) {
        menu->removeAction(a);
        a->deleteLater();
    }
    m_favouriteActions.clear();
    if (m_favourites.isEmpty())
        return;
    m_favouriteActions << menu->addSeparator();
    for (int i = 0; i < m_favourites.size(); ++i) {
        QAction* a = menu->addAction(m_favourites.at(i).name);
        connect(a, &QAction::triggered, this, [this, i] { chooseFavourite(i, true); });
        m_favouriteActions << a;
    }
}

// An index from an empty combo box (-1), or one past the list, does nothing.
void WebLookupControls::chooseFavourite(int index, bool fromMenu) {
    if (index < 0 || index >= m_favourites.size())
        return;
    const Favourite& f = m_favourites.at(index);
    m_caption = f.name;
    m_template = f.address;
    m_pages->setTabText(m_pageIndex, f.name);
    // After a pick the site would not open.
    if (m_browser)
        m_browser->setPickFlag(false);
    // A menu choice syncs the combo box and looks up the current word on the site. A combo choice
    // opens the template address itself, which is how the first document gets opened.
    if (fromMenu) {
        m_settings.WordWeb_Cbo->setCurrentIndex(index);
        LookupWord();
    } else {
        ensureBrowser();
        open(m_template);
    }
}

void WebLookupControls::addFavourite() {
    QString text;
    // Loops until the input parses or the user cancels. text is carried into the next prompt, so
    // the user corrects what they typed instead of starting over.
    for (;;) {
        bool ok = false;
        if (m_ask) {
            ok = m_ask(text);
        } else {
            text = QInputDialog::getText(m_page.window(), QStringLiteral("添加网址"), kAddPrompt,
                                         QLineEdit::Normal, text, &ok);
        }
        if (!ok)
            return;
        if (ParseFavouriteInput(text).valid)
            break;
        m_prompter.information(QStringLiteral("提示"), QStringLiteral("网站地址输入错误!    "));
    }
    // Parsed again outside the loop so the parsed name and address can be used.
    const FavouriteInput input = ParseFavouriteInput(text);
    IniFile ini(m_settingsFile);
    const QString section = QLatin1String(kFavouritesSection);
    const bool exists = ini.readString(section, input.name, QString()).size() >= 11;
    // An existing name may be overwritten only after the user confirms.
    if (exists && !m_prompter.question(QStringLiteral("询问"),
                                       QStringLiteral("该名称信息已存在,要覆盖吗?  ")))
        return;
    // The settings file would take a 21st, but only twenty are ever read.
    if (!exists && ini.readSection(section).size() >= kMaxFavourites) {
        m_prompter.information(QStringLiteral("提示"), QStringLiteral("最多保存20个网站！    "));
        return;
    }
    const Favourite favourite{input.name, input.address};
    if (!ini.writeString(section, input.name, FavouriteValue(favourite))) {
        m_prompter.error(QStringLiteral("错误"), QStringLiteral("保存网站时发生错误！    "));
        return;
    }
    // Reloading rebuilds both the combo box and the menu from the file just written.
    loadFavourites();
    m_prompter.information(QStringLiteral("提示"), QStringLiteral("保存网站时成功！    "));
}

bool WebLookupControls::listHasWords() const {
    // False when no list has been set yet.
    return m_list && m_list->isActive() && !m_list->isEmpty();
}

void WebLookupControls::wordShown() {
    if (m_pages->currentIndex() == m_pageIndex)
        LookupWord();
}

void WebLookupControls::LookupWord() {
    if (m_pages->currentIndex() != m_pageIndex || !listHasWords())
        return;
    const TJanWord& jan = m_state.JanWord;
    // The pictures are loaded also while the panel is hidden: a picture
    // picked from the page goes to the word shown, and the slots must hold
    // that word's pictures, or a pick would replace one of its files blind.
    m_page.LoadWordImages(PictureStore(jan.ImageDirectory, jan.SoundFolderKey, jan.WordSoundKey));
    // Without a view (not yet built, or unavailable) only the pictures are refreshed.
    if (!m_browser)
        return;
    // A stopped or hidden browser loads nothing, and any load in progress is stopped.
    if (m_page.StopLoading_Act->isChecked() || !m_page.ShowBrowser_Act->isChecked()) {
        m_browser->stop();
        return;
    }
    QString error;
    const QString address =
        WordLookupAddress(m_template, m_state.LanguageId, m_browser->charset(), m_caption,
                          jan.Word.isEmpty() ? QString() : WordSoundKey(jan.Word), &error);
    // Cleared before any open, because the page refuses every navigation while the pick flag is
    // set.
    m_browser->setPickFlag(false);
    if (!error.isEmpty()) {
        m_prompter.error(QStringLiteral("错误"), error);
        return;
    }
    // The first page is opened by choosing a favourite.
    if (m_browser->hasDocument() && !address.isEmpty())
        m_browser->open(address);
}

void WebLookupControls::open(const QString& address) {
    if (m_browser && !address.isEmpty())
        m_browser->open(address);
}

// Unlike LookupWord, this builds the view if needed and opens the address even when no document
// has been opened yet.
void WebLookupControls::imageSearch(const QString& address) {
    ensureBrowser();
    if (!m_browser)
        return;
    m_browser->setPickFlag(false);
    m_browser->open(address);
}

void WebLookupControls::ensureBrowser() {
    // Tried only once: after a failure the label stays, and later calls return without retrying.
    if (m_browserTried)
        return;
    m_browserTried = true;
    QString reason;
    // QLibrary adds the platform's library suffix to the name. The library is kept in m_module so
    // its code stays loaded while the view exists.
    m_module = std::make_unique<QLibrary>(QCoreApplication::applicationDirPath() +
                                          QStringLiteral("/quorvelweb"));
    auto create = reinterpret_cast<CreateWebBrowserFn>(m_module->resolve(kCreateWebBrowserSymbol));
    if (!create) {
        reason = m_module->errorString();
    } else {
        WebBrowser::Hooks hooks;
        hooks.loadStarted = [this] { m_page.Loading_Lab->setText(QStringLiteral("Loading...")); };
        hooks.loadFinished = [this](bool) {
            m_page.Loading_Lab->clear();
            // The saved position is applied after every load, but only when the word's
            // AutoScrollGooglePage is 1.
            if (m_state.JanWord.AutoScrollGooglePage == 1 && m_browser)
                m_browser->scrollTo(0, m_scrollTop);
        };
        hooks.imagePicked = [this](const QString& src) { pagePicked(src); };
        // A crash after creation shows the same label once and hides the dead view. m_browser is
        // kept, so the rest of the code goes on calling the unusable view.
        hooks.failed = [this](const QString& why) {
            if (m_unavailable)
                return;
            m_unavailable =
                new QLabel(QStringLiteral("网页浏览器不可用：") + why, m_page.Browser_Pnl);
            m_unavailable->setObjectName(QStringLiteral("WebUnavailable_Lab"));
            m_unavailable->setWordWrap(true);
            m_unavailable->setAlignment(Qt::AlignCenter);
            m_page.Browser_Pnl->layout()->addWidget(m_unavailable);
            if (m_browser)
                m_browser->widget()->hide();
        };
        m_browser = create(m_page.Browser_Pnl, hooks, &reason);
    }
    if (!m_browser) {
        m_unavailable =
            new QLabel(QStringLiteral("网页浏览器不可用：") + reason, m_page.Browser_Pnl);
        m_unavailable->setObjectName(QStringLiteral("WebUnavailable_Lab"));
        m_unavailable->setWordWrap(true);
        m_unavailable->setAlignment(Qt::AlignCenter);
        m_page.Browser_Pnl->layout()->addWidget(m_unavailable);
        return;
    }
    m_browser->widget()->setObjectName(QStringLiteral("Word_WB"));
    m_browser->widget()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_browser->widget(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) {
                // Right-clicking the page shows the picture menu, prepared with argument 0.
                m_page.prepareMenuFor(0);
                m_page.WordImages_Pop->popup(m_browser->widget()->mapToGlobal(pos));
            });
    // The view goes with the page; so does this pointer.
    connect(m_browser->widget(), &QObject::destroyed, this, [this] { m_browser = nullptr; });
    m_browser->setPickingAllowed(m_page.AllowPick_Act->isChecked());
    m_page.Browser_Pnl->layout()->addWidget(m_browser->widget());
    for (QToolButton* b : {m_page.SpeedButton15, m_page.SpeedButton16, m_page.SpeedButton18})
        b->setEnabled(true);
}

void WebLookupControls::pagePicked(const QString& src) {
    if (!m_browser)
        return;
    // The fetch is asynchronous. An empty result (a failure, a timeout or a picture over the size
    // limit) leaves the slots unchanged.
    m_browser->fetch(src, [this](const QByteArray& bytes) {
        // A picture the cache cannot give leaves the slot as it is.
        if (!bytes.isEmpty())
            m_page.placePicked(bytes);
    });
}

void WebLookupControls::copyPageToWord() {
    if (!m_browser || !m_browser->hasDocument())
        return;
    m_browser->pageText([this](const QString& text, const QString& html) {
        // Only Japanese lists with words look for a recording. The page text is handed on for
        // every language.
        if (m_state.LanguageId == kJapanese && listHasWords()) {
            const TJanWord& jan = m_state.JanWord;
            const QString word = QStringLiteral("red>%1<").arg(jan.WordSoundKey);
            const QString kana =
                QStringLiteral("red>【%1】<").arg(WordSoundKey(jan.PhoneticSymbol));
            const QStringList lines = html.split(QLatin1Char('\n'));
            // The marked word or kana must be on one line and the GetFlash call on the next, so
            // the search stops one line before the end.
            for (int i = 1; i + 1 < lines.size(); ++i) {
                if (!(lines.at(i).contains(word) || lines.at(i).contains(kana)) ||
                    !lines.at(i + 1).contains(QLatin1String(">GetFlash(")))
                    continue;
                const QString& next = lines.at(i + 1);
                const qsizetype mp3 = next.indexOf(QLatin1String(".mp3"));
                // Takes the six characters before ".mp3" plus the extension: in
                // "GetFlash('J01234.mp3')" this yields "J01234.mp3", which is stored as
                // "1/J01234.mp3". Fewer than six characters before it gives an empty name, and
                // that line is skipped.
                const QString file = mp3 >= 6 ? next.mid(mp3 - 6, 10) : QString();
                if (!file.contains(QLatin1String(".mp3")))
                    continue;
                // A name taken from a page never names a folder of its own.
                if (IsPlainFileName(file) &&
                    m_prompter.question(QStringLiteral("警告"),
                                        QStringLiteral("语音文件：%1  汉字：%2  假名：%3   ")
                                            .arg(file, word, kana))) {
                    try {
                        // A failed edit or post is rolled back with cancel, leaving the record as
                        // it was.
                        m_list->edit();
                        m_list->setValue(QStringLiteral("IsChanged"), true);
                        m_list->setValue(QStringLiteral("WaveFileName"),
                                         audioSubFolder(file) + QLatin1Char('/') + file);
                        m_list->post();
                    } catch (const std::exception&) {
                        m_list->cancel();
                    }
                }
                // Stops at the first line that yields a name, whether or not the user accepted it.
                break;
            }
        }
        if (m_hooks.showPageText)
            m_hooks.showPageText(text);
    });
}

void WebLookupControls::addScrollPositionButton(QWidget* toolRow) {
    auto* button = new QToolButton(toolRow);
    button->setObjectName(QStringLiteral("ShowUrl_Btn"));
    button->setText(QStringLiteral("URL"));
    button->setToolTip(QStringLiteral("显示URL"));
    connect(button, &QToolButton::clicked, this, &WebLookupControls::askScrollPosition);
    if (auto* row = qobject_cast<QBoxLayout*>(toolRow->layout()))
        row->insertWidget(qMax(0, row->count() - 1), button);
}

void WebLookupControls::askScrollPosition() {
    if (!m_browser || !m_browser->hasDocument())
        return;
    // Asynchronous. The view may be gone by the time this callback runs, hence the second null
    // check. An accepted position is used by every later load when auto-scroll is on.
    m_browser->scrollTop([this](int position) {
        if (m_prompter.question(QStringLiteral("警告"),
                                QStringLiteral("位置：%1\n%2\n真要设置滚动条位置吗？")
                                    .arg(position)
                                    .arg(m_browser ? m_browser->lastAddress() : QString())))
            m_scrollTop = position;
    });
}
