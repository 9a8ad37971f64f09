/*
 * Tests the web lookup controls of the images page and the settings around them. The Window
 * fixture builds a database of the given words and writes the requested number of favourites into
 * the SearchWordOnWeb section, which the window reads at start. Each favourite is stored as its
 * name, two spaces, then an address template. Cases check which favourites are listed, adding one
 * through an injected input asker and the prompter, loading each word's stored pictures as the
 * current word changes, and the HideWindow checkbox and ShowUrl_Btn. A custom main prepares
 * WebEngine before the application exists.
 */
#include "app/ui/MainWindow.h"
#include "enrichment/CheckedPicture.h"
#include "enrichment/PictureStore.h"
#include "enrichment/ui/ImagesPage.h"
#include "enrichment/ui/PicturePanel.h"
#include "enrichment/ui/WebLookupControls.h"
#include "fakes/FakePrompter.h"
#include "fakes/FakeSound.h"
#include "fakes/FakeTimers.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "settings/ui/SettingsPage.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/WordDataModule.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The learning window on a database of a few words, with favourites in its
// settings file.
struct Window {
    QTemporaryDir dir;
    AppState state;
    FakePrompter prompter;
    FakeTimerFactory timers;
    WordDataModule dm{state};
    FakeEffectPlayer effects;
    FakeSoundPlayer player;
    std::unique_ptr<MainWindow> w;

    // favourites is how many numbered entries to write. The words become rows 1, 2 and so on in
    // that order, all with the same meaning, ShowCount 0 and list 0.
    explicit Window(int favourites, const QStringList& words = {u"дом"_qs, u"кот"_qs}) {
        state.AppDir = dir.path() + QLatin1Char('/');
        const QString path = state.AppDir + QStringLiteral("Quorvel.dll");
        {
            Database db(path, Database::OpenMode::Create);
            schema::create(db);
            // One prepared statement serves every row: bind, run, then reset so the next row can
            // be bound.
            Statement insert = db.prepare(
                QStringLiteral("INSERT INTO Words (WordID, Word, NativeMeanings, ShowCount, "
                               "IsInCET_4) VALUES (?1, ?2, '房子', 0, 1)"));
            for (int i = 0; i < words.size(); ++i) {
                insert.bind(1, i + 1).bind(2, words.at(i));
                insert.run();
                insert.reset();
            }
        }
        IniFile ini(state.AppDir + QStringLiteral("Quorvel.ini"));
        ini.writeString(u"Run"_qs, u"StyleType"_qs, u"0"_qs);
        ini.writeString(u"Run"_qs, u"ShowTipAtStartUp"_qs, u"0"_qs);
        QList<IniFile::Entry> entries;
        for (int i = 1; i <= favourites; ++i)
            entries.append({QStringLiteral("站%1").arg(i),
                            QStringLiteral("站%1  https://s%1.example/?q=*").arg(i)});
        // With no favourites the section is not written at all.
        if (!entries.isEmpty())
            ini.writeStrings(u"SearchWordOnWeb"_qs, entries);
        dm.connectDatabase(path, 0);
        w = std::make_unique<MainWindow>(state, prompter, &timers);
        w->setDataModule(&dm);
        w->setSoundPlayers(&player, &effects);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    // Without a name, returns the first child of type T, as lookup() and page() use.
    template <typename T> T* find(const char* name = nullptr) const {
        return name ? w->findChild<T*>(QLatin1String(name)) : w->findChild<T*>();
    }
    WebLookupControls* lookup() const { return find<WebLookupControls>(); }
    ImagesPage* page() const { return find<ImagesPage>(); }
    // A word's pictures live under WordImage/ in the data folder; the word is passed as both
    // names.
    PictureStore store(const QString& word) const {
        return PictureStore(state.AppDir + u"WordImage/"_qs, word, word);
    }
};

// Makes a w by h picture of one colour and runs it through CheckPicture to get the JPEG bytes that
// are stored.
QByteArray jpeg(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return CheckPicture(image).jpeg;
}

} // namespace

class TstWebLookup : public QObject {
    Q_OBJECT

private slots:
    // Twenty favourites of 21 in the combo box and the menu; choosing one in
    // the menu names the page after it.
    void favouritesShown() {
        // 21 favourites are written but only 20 are listed: both the combo box and the menu stop
        // at twenty.
        Window t(21);
        auto* combo = t.find<QComboBox>("WordWeb_Cbo");
        QCOMPARE(combo->count(), 20);
        QCOMPARE(combo->itemText(0), u"站1"_qs);
        QStringList entries;
        bool afterSeparator = false;
        for (QAction* a : t.page()->WordImages_Pop->actions()) {
            if (a->isSeparator())
                afterSeparator = true;
            else if (a->text().startsWith(u"站"_qs))
                entries << a->text();
        }
        QVERIFY(afterSeparator);
        QCOMPARE(entries.size(), 20);
        QCOMPARE(entries.last(), u"站20"_qs);
        // Triggering 站3 selects combo index 2, names the Images tab after it, and takes its
        // address template without the name and the spaces.
        for (QAction* a : t.page()->WordImages_Pop->actions()) {
            if (a->text() == u"站3"_qs)
                a->trigger();
        }
        QCOMPARE(combo->currentIndex(), 2);
        QCOMPARE(t.w->pages()->tabText(MainWindow::ImagesPageIndex), u"站3"_qs);
        QCOMPARE(t.lookup()->addressTemplate(), u"https://s3.example/?q=*"_qs);
    }

    // Adding asks again after a wrong address, asks before replacing, and
    // keeps no more than twenty.
    void addingFavourites() {
        // 19 favourites leave room for exactly one more.
        Window t(19);
        QStringList answers = {u"no address"_qs, u" 新站 https://new.example/?q= "_qs,
                               u"又一个 http://more.example/?q="_qs, u"新站 http://x.example/="_qs};
        QStringList asked;
        // The asker gets the current text and returns false to cancel; each call consumes one
        // queued answer.
        t.lookup()->setInputAsker([&](QString& text) {
            asked << text;
            if (answers.isEmpty())
                return false;
            text = answers.takeFirst();
            return true;
        });
        QTest::mouseClick(t.find<QPushButton>("AddMyFavorite_Btn"), Qt::LeftButton);
        // The rejected "no address" comes back as the starting text of the second ask. The
        // accepted answer is trimmed and saved with two spaces between name and address, making
        // 20.
        QCOMPARE(asked, (QStringList{QString(), u"no address"_qs}));
        QCOMPARE(t.prompter.messages.size(), 2);
        QCOMPARE(t.prompter.messages[0].text, u"网站地址输入错误!    "_qs);
        QCOMPARE(t.prompter.messages[0].caption, u"提示"_qs);
        QCOMPARE(t.prompter.messages[1].text, u"保存网站时成功！    "_qs);
        IniFile ini(t.state.AppDir + u"Quorvel.ini"_qs);
        QCOMPARE(ini.readString(u"SearchWordOnWeb"_qs, u"新站"_qs, {}),
                 u"新站  https://new.example/?q="_qs);
        QCOMPARE(t.find<QComboBox>("WordWeb_Cbo")->count(), 20);

        t.prompter.messages.clear();
        // The limit refusal still consumes an answer, "又一个", which is never saved; the next call
        // therefore gets the "新站" answer.
        t.lookup()->addFavourite();
        QCOMPARE(t.prompter.messages.size(), 1);
        QCOMPARE(t.prompter.messages[0].text, u"最多保存20个网站！    "_qs);
        QCOMPARE(ini.readString(u"SearchWordOnWeb"_qs, u"又一个"_qs, u"-"_qs), u"-"_qs);

        // An existing name: replaced only on Yes.
        t.prompter.messages.clear();
        // Answering No to the overwrite question keeps the first address.
        t.prompter.answers = {false};
        t.lookup()->addFavourite();
        QCOMPARE(t.prompter.messages[0].text, u"该名称信息已存在,要覆盖吗?  "_qs);
        QCOMPARE(ini.readString(u"SearchWordOnWeb"_qs, u"新站"_qs, {}),
                 u"新站  https://new.example/?q="_qs);
    }

    // Showing the page and then each word loads that word's pictures, also
    // while page loading is stopped.
    void pageShowsTheWordsPictures() {
        // дом has a picture only in slot 2, and кот only in slot 1.
        Window t(1);
        QVERIFY(t.store(u"дом"_qs).write(2, jpeg(300, 100)));
        QVERIFY(t.store(u"кот"_qs).write(1, jpeg(60, 60)));
        t.w->pages()->setCurrentIndex(MainWindow::ImagesPageIndex);
        ImagesPage* page = t.page();
        QCOMPARE(t.state.JanWord.Word, u"дом"_qs);
        // The 300 x 100 picture is scaled to 140 x 46, keeping its shape; the 60 x 60 one is shown
        // at its own size. target() is 1 for дом, whose slot 1 is empty, and 2 for кот, whose slot
        // 1 is filled.
        QCOMPARE(page->WordImg[1]->pixmap().size(), QSize(140, 46));
        QCOMPARE(page->pictureSlots().target(), 1);
        // Stopping page loading does not stop pictures: the next word's picture still loads and
        // the slot left over from дом is cleared.
        page->StopLoading_Act->setChecked(true);
        t.dm.TntWord_Q.next();
        QCOMPARE(t.state.JanWord.Word, u"кот"_qs);
        QCOMPARE(page->WordImg[0]->pixmap().size(), QSize(60, 60));
        QVERIFY(page->WordImg[1]->pixmap().isNull());
        QCOMPARE(page->pictureSlots().target(), 2);
        // Without WebEngine the page says why; with it the view is there.
        const bool view = t.lookup()->browser() != nullptr;
        QCOMPARE(t.find<QLabel>("WebUnavailable_Lab") != nullptr, !view);
        QCOMPARE(page->SpeedButton15->isEnabled(), view);
    }

    // The settings page keeps CutImg_Chk as HideWindow; the maintainer's tool
    // row gets ShowUrl_Btn.
    void settingsAndToolRow() {
        // With zero favourites the section stays unwritten. The checkbox starts checked and, once
        // unchecked, is saved at close as HideWindow 0.
        Window t(0);
        auto* box = t.find<QCheckBox>("CutImg_Chk");
        QVERIFY(box);
        QCOMPARE(box->text(), u"截图时隐藏当前窗口"_qs);
        QVERIFY(box->isChecked());
        box->setChecked(false);
        t.w->pages()->setCurrentIndex(MainWindow::ExportPageIndex);
        // Looked up after the export page is made current.
        auto* url = t.find<QToolButton>("ShowUrl_Btn");
        QVERIFY(url);
        QCOMPARE(url->toolTip(), u"显示URL"_qs);
        t.w->close();
        IniFile ini(t.state.AppDir + u"Quorvel.ini"_qs);
        QCOMPARE(ini.readString(u"Run"_qs, u"HideWindow"_qs, {}), u"0"_qs);
    }
};

int main(int argc, char** argv) {
    // Both must be set before QApplication is made: the environment variable for WebEngine's
    // processes, and the shared OpenGL contexts that WebEngine requires.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstWebLookup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_weblookup.moc"
