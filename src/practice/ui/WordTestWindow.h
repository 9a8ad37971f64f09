/*
 * Declares the self-test dialog: it owns its random source and test engine, keeps the ini reader
 * and the current looks, and exposes every control as a public member so that other code can read
 * or drive them.
 */
#pragma once

#include "practice/GameIni.h"

#include <QDialog>

#include <memory>

class CurrentList;
class Database;
class MarkupLabel;
class Prompter;
class QAbstractButton;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QToolButton;
class RandomSource;
class SoundPlayer;
class TimerFactory;
class WordTestEngine;
struct AppState;

// 单词测试: the self-test on the current list. Reads its boxes into the
// engine, forwards the answers and keypad keys, and shows the engine's state.
class WordTestWindow : public QDialog {
    Q_OBJECT
public:
    WordTestWindow(AppState& state, Database& db, CurrentList& list, TimerFactory& timers,
                   SoundPlayer* player, Prompter& prompter, QWidget* parent = nullptr);
    ~WordTestWindow() override;

    // The engine is owned here and lives exactly as long as the window.
    WordTestEngine& engine() const { return *m_engine; }
    // The boxes, fonts and colours as the controls hold them now.
    TestRunSettings settingsFromControls() const;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    MarkupLabel* JanMarkupLabel1;
    MarkupLabel* YB_Label;
    QFrame* Panel2;
    QLabel* MeanLabel;
    QTextEdit* ExampleItems_RichEdit;
    QFrame* Panel3;
    QLabel* WordImage;
    QPushButton* ImageButton01;
    QPushButton* ImageButton02;
    QPushButton* ImageButton03;
    QPushButton* ImageButton04;
    QPushButton* ImageButton05;
    QToolButton* Sound_Btn;
    QRadioButton* Sequential_Rdo;
    QRadioButton* Random_Rdo;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox5;
    QCheckBox* CheckBox6;
    QCheckBox* CheckBox7;
    QPushButton* ResetFonts_Btn;
    QPushButton* Save_Btn;
    QToolButton* Help_Btn;
    QFrame* HelpPanel;
    QPushButton* BitBtn1;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void applySettings(const TestRunSettings& s);
    void applyLooks();
    void showState();
    void showPicture();
    // Edits the given spec in place and redraws; a cancelled dialog changes nothing.
    void chooseFont(FontSpec& font);
    void chooseColor(quint32& color);
    // Runs an answer; nothing it throws leaves the handler.
    template <typename F> void guarded(F&& f);

    AppState& m_state;
    CurrentList& m_list;
    Prompter& m_prompter;
    // Must stay declared before m_engine, because the constructor hands *m_random to the engine.
    std::unique_ptr<RandomSource> m_random;
    GameIni m_ini;
    std::unique_ptr<WordTestEngine> m_engine;
    // Holds the fonts and colours, and also serves as the base that settingsFromControls fills in
    // from the boxes.
    TestRunSettings m_looks;
    // The phonetic background, kept apart from m_looks; saving and resetting leave it alone.
    quint32 m_phoneticBack;
    // Set on the first show so that settings load and the engine starts only once.
    bool m_started = false;
};
