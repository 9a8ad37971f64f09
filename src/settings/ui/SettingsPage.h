#pragma once

#include "learning/ui/WordCardPanel.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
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
    QPushButton* ResetFonts_Btn;
    QPushButton* ResetColors_Btn;
    QLineEdit* AudioDirectory_Edt;
    QLineEdit* ImageDirectory_Edt;
    QLineEdit* VideoDirectory_Edt;
    QLineEdit* MeanDirectory_Edt;
    QListWidget* Alphabet_Lst;

Q_SIGNALS:
    void cardOptionsChanged(const CardOptions& options);
    void cardAppearanceChanged(const CardAppearance& appearance);

private:
    void chooseFont(FontSpec CardAppearance::*font, bool alsoMeaningBracket = false);
    void chooseColor(quint32 CardAppearance::*color);
    void emitOptions();

    CardAppearance m_appearance;
    bool m_loading = false;
};
