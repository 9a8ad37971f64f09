#pragma once

#include "learning/ui/WordCardPanel.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
struct MainSettings;

// The settings page 设置: card display options, fonts and colours, skins,
// data folders, web lookup and the language's alphabet line.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(QWidget* parent = nullptr);
    void load(const MainSettings& s);
    void store(MainSettings& s) const;

    CardOptions cardOptions() const;
    // A click on the card changed an option: the boxes follow.
    void setCardOptions(const CardOptions& options);
    const CardAppearance& cardAppearance() const { return m_appearance; }

    // The default fonts and colours of the two reset buttons.
    void ResetFonts();
    void ResetColors();

    // The settings file ("Quorvel.ini" of the data folder) that a double-click
    // on the web lookup or folder group opens in the desktop's text editor.
    void setSettingsFile(const QString& path) { m_settingsFile = path; }
    const QString& settingsFile() const { return m_settingsFile; }
    // Opens it; false when there is none or the desktop could not open it.
    bool openSettingsFile() const;

    QCheckBox* ShowPhoneticSymbol_Chk;
    QCheckBox* ShowWord_Chk;
    QCheckBox* ShowWordSex_Chk;
    QCheckBox* ShowRootDot_Chk;
    QCheckBox* ShowWordMeanings_Chk;
    QCheckBox* ShowRootMeanings_Chk;
    QCheckBox* ShowWordLevelFrame_Chk;
    QCheckBox* UseLocalDefinition_Chk;
    QCheckBox* UppercaseWord_Chk;
    QCheckBox* TestItemsInProperty_Chk;
    QCheckBox* DefinitionDelay_Chk;
    QComboBox* DefinitionDelay_Cbo;
    QCheckBox* Skin_Chk;
    QComboBox* Skin_Cbo;
    QPushButton* SSameRoot_Btn;      // "同根词列表选择"
    QPushButton* RootWordsSetup_Btn; // "单词显示设置"
    QPushButton* ResetFonts_Btn;
    QPushButton* ResetColors_Btn;
    QLineEdit* AudioDirectory_Edt;
    QLineEdit* ImageDirectory_Edt;
    QLineEdit* VideoDirectory_Edt;
    QLineEdit* MeanDirectory_Edt;
    QListWidget* Alphabet_Lst;
    QGroupBox* WebSearch_Grp;
    // The web lookup's favourites and their adding; filled by the picture
    // page's web lookup.
    QComboBox* WordWeb_Cbo;
    QPushButton* AddMyFavorite_Btn;
    // Hide the learning window while the screen is clipped.
    QCheckBox* CutImg_Chk;
    QGroupBox* Directory_Grp;

Q_SIGNALS:
    void cardOptionsChanged(const CardOptions& options);
    void cardAppearanceChanged(const CardAppearance& appearance);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseFont(FontSpec CardAppearance::*font, bool alsoMeaningBracket = false);
    void chooseColor(quint32 CardAppearance::*color);
    void emitOptions();

    CardAppearance m_appearance;
    bool m_loading = false;
    QString m_settingsFile;
};
