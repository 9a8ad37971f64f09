/*
 * Declares the multiple-choice dialog over the current list: it owns its own random source and
 * word-choice engine, keeps an ini reader, the font settings and the list of background pictures,
 * and exposes its controls as public members so other code can read or drive them.
 */
#pragma once

#include "practice/GameIni.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <memory>

class CurrentList;
class MarkupLabel;
class PictureBoard;
class Prompter;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class RandomSource;
class SoundPlayer;
class TimerFactory;
class WordChoiceEngine;
struct AppState;

// 单词选选看: multiple choice on the current list. A double click on an
// option answers; the window shows the engine's question, options, score
// and log.
class WordChoiceWindow : public QDialog {
    Q_OBJECT
public:
    WordChoiceWindow(AppState& state, CurrentList& list, TimerFactory& timers, SoundPlayer* player,
                     Prompter& prompter, QWidget* parent = nullptr);
    ~WordChoiceWindow() override;

    WordChoiceEngine& engine() const { return *m_engine; }
    PxRunSettings settingsFromControls() const;
    // The background pictures found in "Pic1" (BackImgFileList).
    QStringList backgroundPictures() const { return m_backgrounds; }
    // Draws another background (ShowBackPic).
    void ShowBackPic();

    QRadioButton* Direction1_Rdo;
    QRadioButton* Direction2_Rdo;
    PictureBoard* Board;
    MarkupLabel* JanMarkupLabel5;
    QLabel* Phonetic_Lab;
    // The four answer labels, one per option slot.
    std::array<MarkupLabel*, 4> Options;
    QLabel* Tick_Lab;
    QLabel* Label1;
    QPlainTextEdit* Log_Mmo;
    QPushButton* SpeedButton6;
    QPushButton* SpeedButton4;
    QToolButton* Sound_Btn;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox5;
    QCheckBox* CheckBox6;
    QPushButton* Save_Btn;
    QPushButton* BitBtn1;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void applySettings(const PxRunSettings& s);
    void applyFonts();
    void showState();
    void placeOptions();
    void moveTick(int option);
    // Declared only here; its body is not in this header.
    template <typename F> void guarded(F&& f);

    AppState& m_state;
    CurrentList& m_list;
    Prompter& m_prompter;
    // Declared before m_engine, so it is constructed first and destroyed after the engine.
    std::unique_ptr<RandomSource> m_random;
    GameIni m_ini;
    std::unique_ptr<WordChoiceEngine> m_engine;
    PxRunSettings m_fonts;
    QStringList m_backgrounds;
    // Starts false; it is the only state this header gives for a first show.
    bool m_started = false;
};
