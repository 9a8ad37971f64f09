#pragma once

#include "common/WordParts.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <array>

class QPainter;

// One line of the word card: bracket texts, five texts with the roots in their
// own colour, root dots between the parts and stress marks over chosen
// letters, painted in one run and shrunk point by point until it fits.
//
// Every property repaints the line when it changes. The main font is the
// widget's own font (the property Font is the same as QWidget::font).
class MarkupLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(QColor FontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(QFont BracketFont READ bracketFont WRITE setBracketFont)
    Q_PROPERTY(QColor BracketFontColor READ bracketFontColor WRITE setBracketFontColor)
    Q_PROPERTY(QString BracketText1 READ bracketText1 WRITE setBracketText1)
    Q_PROPERTY(QString BracketText2 READ bracketText2 WRITE setBracketText2)
    Q_PROPERTY(QString AccentText READ accentText WRITE setAccentText)
    Q_PROPERTY(QString Text1 READ text1 WRITE setText1)
    Q_PROPERTY(QString Text2 READ text2 WRITE setText2)
    Q_PROPERTY(QString Text3 READ text3 WRITE setText3)
    Q_PROPERTY(QString Text4 READ text4 WRITE setText4)
    Q_PROPERTY(QString Text5 READ text5 WRITE setText5)
    Q_PROPERTY(QString RootDot1 READ rootDot1 WRITE setRootDot1)
    Q_PROPERTY(QString RootDot2 READ rootDot2 WRITE setRootDot2)
    Q_PROPERTY(QString RootDot3 READ rootDot3 WRITE setRootDot3)
    Q_PROPERTY(QString RootDot4 READ rootDot4 WRITE setRootDot4)
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QColor RootTextColor READ rootTextColor WRITE setRootTextColor)
    Q_PROPERTY(QColor RootDotColor READ rootDotColor WRITE setRootDotColor)
    Q_PROPERTY(TextAlignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(TextLayout Layout READ layout WRITE setLayout)
    Q_PROPERTY(bool Transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(bool ShowRootDot READ showRootDot WRITE setShowRootDot)
    Q_PROPERTY(bool ShowBracket READ showBracket WRITE setShowBracket)
    Q_PROPERTY(bool ShowAccent READ showAccent WRITE setShowAccent)
    Q_PROPERTY(bool ShowWordText READ showWordText WRITE setShowWordText)
    Q_PROPERTY(bool WordUpper READ wordUpper WRITE setWordUpper)
    Q_PROPERTY(int MarginLeft READ marginLeft WRITE setMarginLeft)
    Q_PROPERTY(int MarginRight READ marginRight WRITE setMarginRight)
    Q_PROPERTY(int MarginTop READ marginTop WRITE setMarginTop)

public:
    enum class TextAlignment { Left, Right, Center };
    Q_ENUM(TextAlignment)
    enum class TextLayout { Top, Center, Bottom };
    Q_ENUM(TextLayout)

    // What the line draws once the switches are applied: brackets only with
    // ShowBracket, dots only with ShowRootDot, texts upper-cased with WordUpper.
    struct Content {
        QString bracket1;
        std::array<QString, 5> texts;
        std::array<QString, 4> dots;
        QString bracket2;
    };

    // The three fonts of a line at one trial size.
    struct Fonts {
        QFont text;
        QFont bracket;
        QFont dot;
    };

    // One run of text drawn in one font and colour.
    struct Piece {
        enum Kind { Bracket, Text, Root, Dot };
        Kind kind;
        QString text;
        qreal x;
        qreal baseline;
    };
    struct Accent {
        int index;          // into the five texts joined
        qreal centre;       // horizontal centre of that character
        QPointF markOrigin; // where "´" is drawn (text origin: left, baseline)
    };
    // Where everything of the line goes.
    struct Placement {
        Fonts fonts;
        QRectF textRect; // the whole run, dots included
        QList<Piece> pieces;
        QList<Accent> accents;
    };

    explicit MarkupLabel(QWidget* parent = nullptr);

    QColor fontColor() const { return m_fontColor; }
    QFont bracketFont() const { return m_bracketFont; }
    QColor bracketFontColor() const { return m_bracketFontColor; }
    QString bracketText1() const { return m_bracketText1; }
    QString bracketText2() const { return m_bracketText2; }
    QString accentText() const { return m_accentText; }
    QString text1() const { return m_texts[0]; }
    QString text2() const { return m_texts[1]; }
    QString text3() const { return m_texts[2]; }
    QString text4() const { return m_texts[3]; }
    QString text5() const { return m_texts[4]; }
    QString rootDot1() const { return m_dots[0]; }
    QString rootDot2() const { return m_dots[1]; }
    QString rootDot3() const { return m_dots[2]; }
    QString rootDot4() const { return m_dots[3]; }
    QColor backColor() const { return m_backColor; }
    QColor rootTextColor() const { return m_rootTextColor; }
    QColor rootDotColor() const { return m_rootDotColor; }
    TextAlignment alignment() const { return m_alignment; }
    TextLayout layout() const { return m_layout; }
    bool transparent() const { return m_transparent; }
    bool showRootDot() const { return m_showRootDot; }
    bool showBracket() const { return m_showBracket; }
    bool showAccent() const { return m_showAccent; }
    bool showWordText() const { return m_showWordText; }
    bool wordUpper() const { return m_wordUpper; }
    int marginLeft() const { return m_marginLeft; }
    int marginRight() const { return m_marginRight; }
    int marginTop() const { return m_marginTop; }

    void setFontColor(const QColor& v) { assign(m_fontColor, v); }
    void setBracketFont(const QFont& v) { assign(m_bracketFont, v); }
    void setBracketFontColor(const QColor& v) { assign(m_bracketFontColor, v); }
    void setBracketText1(const QString& v) { assign(m_bracketText1, v); }
    void setBracketText2(const QString& v) { assign(m_bracketText2, v); }
    void setAccentText(const QString& v) { assign(m_accentText, v); }
    void setText1(const QString& v) { assign(m_texts[0], v); }
    void setText2(const QString& v) { assign(m_texts[1], v); }
    void setText3(const QString& v) { assign(m_texts[2], v); }
    void setText4(const QString& v) { assign(m_texts[3], v); }
    void setText5(const QString& v) { assign(m_texts[4], v); }
    void setRootDot1(const QString& v) { assign(m_dots[0], v); }
    void setRootDot2(const QString& v) { assign(m_dots[1], v); }
    void setRootDot3(const QString& v) { assign(m_dots[2], v); }
    void setRootDot4(const QString& v) { assign(m_dots[3], v); }
    void setBackColor(const QColor& v) { assign(m_backColor, v); }
    void setRootTextColor(const QColor& v) { assign(m_rootTextColor, v); }
    void setRootDotColor(const QColor& v) { assign(m_rootDotColor, v); }
    void setAlignment(TextAlignment v) { assign(m_alignment, v); }
    void setLayout(TextLayout v) { assign(m_layout, v); }
    void setTransparent(bool v) { assign(m_transparent, v); }
    void setShowRootDot(bool v) { assign(m_showRootDot, v); }
    void setShowBracket(bool v) { assign(m_showBracket, v); }
    void setShowAccent(bool v) { assign(m_showAccent, v); }
    void setShowWordText(bool v) { assign(m_showWordText, v); }
    void setWordUpper(bool v) { assign(m_wordUpper, v); }
    void setMarginLeft(int v) { assign(m_marginLeft, v); }
    void setMarginRight(int v) { assign(m_marginRight, v); }
    void setMarginTop(int v) { assign(m_marginTop, v); }

    // The word line's five texts and four dots at once.
    void setWordParts(const WordParts& parts);
    // Empties the brackets, texts, dots and stress positions.
    void clearTexts();

    Content content() const;
    // The fonts of the line when its main font has `pointSize` points: the
    // bracket font shrinks by as many points as the main font, the dots are
    // drawn at half the main size.
    Fonts fontsAt(int pointSize) const;
    // The width of the whole run in those fonts, dots included.
    qreal contentWidth(const Content& content, const Fonts& fonts) const;
    // Starting at the font's own size, one point less while the run is wider
    // than `available`; never below one point.
    int fittedPointSize(const Content& content, qreal available) const;
    // Everything placed for the line's current size.
    Placement placement() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    template <typename T> void assign(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        update();
    }
    QList<Accent> placeAccents(const Content& content, const QList<Piece>& pieces,
                               const Fonts& fonts, qreal baseline) const;
    QColor colourOf(Piece::Kind kind) const;

    QColor m_fontColor{Qt::white};
    QFont m_bracketFont;
    QColor m_bracketFontColor{Qt::white};
    QString m_bracketText1;
    QString m_bracketText2;
    QString m_accentText;
    std::array<QString, 5> m_texts;
    std::array<QString, 4> m_dots;
    QColor m_backColor{Qt::black};
    QColor m_rootTextColor{Qt::red};
    QColor m_rootDotColor{125, 100, 50};
    TextAlignment m_alignment = TextAlignment::Left;
    TextLayout m_layout = TextLayout::Top;
    bool m_transparent = false;
    bool m_showRootDot = true;
    bool m_showBracket = true;
    bool m_showAccent = false;
    bool m_showWordText = true;
    bool m_wordUpper = false;
    int m_marginLeft = 0;
    int m_marginRight = 0;
    int m_marginTop = 0;
    bool m_pressed = false;
};
