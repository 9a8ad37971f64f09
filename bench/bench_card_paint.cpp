// Painting the word card: four markup lines on a 1024 × 300 panel, drawn into
// an image the way the screen and the lesson video get them. Each iteration
// paints the whole card once, fitting every line afresh.
#include "common/WordParts.h"
#include "common/ui/FontConvert.h"
#include "common/ui/MarkupLabel.h"
#include "settings/FontValue.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

// Parses the font text once and gives the same font and colour to both the plain text and the
// bracket text, so a line that needs a different bracket colour must set it after this call, as
// the meanings line does.
void setLineFont(MarkupLabel& line, const char* value) {
    const FontSpec spec = TextToFont(QString::fromUtf8(value));
    line.setFont(toQFont(spec));
    line.setFontColor(toQColor(spec.color));
    line.setBracketFont(toQFont(spec));
    line.setBracketFontColor(toQColor(spec.color));
}

// The card with its default fonts and colours and the heights 24, 60 and 24
// of 153, the root meanings taking the rest.
struct Card {
    // The panel is declared before the four labels, so it is built first and is already there when
    // each label takes its address as parent.
    QWidget panel;
    MarkupLabel phonetic{&panel};
    MarkupLabel word{&panel};
    MarkupLabel meanings{&panel};
    MarkupLabel rootMeanings{&panel};
    QImage image{1024, 300, QImage::Format_RGB32};

    // With the 300-pixel image, integer division gives h1 = 7200 / 153 = 47, h2 = 18000 / 153 =
    // 117 and h3 = 47, and the root meanings line takes the remaining 89, so the four rows always
    // add up to the full height.
    Card() {
        const int w = image.width();
        const int h = image.height();
        const int h1 = h * 24 / 153;
        const int h2 = h * 60 / 153;
        const int h3 = h * 24 / 153;
        panel.resize(w, h);
        phonetic.setGeometry(0, 0, w, h1);
        word.setGeometry(0, h1, w, h2);
        meanings.setGeometry(0, h1 + h2, w, h3);
        rootMeanings.setGeometry(0, h1 + h2 + h3, w, h - h1 - h2 - h3);
        // Every line first gets the shared defaults (transparent, centred, brackets hidden); the
        // steps after the loop override them line by line, so they must stay after it.
        for (MarkupLabel* line : {&phonetic, &word, &meanings, &rootMeanings}) {
            line->setTransparent(true);
            line->setAlignment(MarkupLabel::TextAlignment::Center);
            line->setLayout(MarkupLabel::TextLayout::Center);
            line->setShowBracket(false);
        }
        // Only the root meanings line sits at the bottom of its row; this overrides the centred
        // layout the loop just set.
        rootMeanings.setLayout(MarkupLabel::TextLayout::Bottom);

        setLineFont(phonetic, "(0,Times New Roman,10,255,255,255,-)");
        phonetic.setShowBracket(true);
        setLineFont(word, "(0,Times New Roman,36,0,250,0,B)");
        word.setRootTextColor(QColor(255, 0, 0));
        word.setRootDotColor(QColor(125, 100, 50));
        word.setShowAccent(true);
        setLineFont(meanings, "(0,Times New Roman,11,255,255,255,-)");
        // Set after setLineFont, which would otherwise overwrite it with the line's own white.
        meanings.setBracketFontColor(QColor(0, 255, 0));
        meanings.setShowBracket(true);
        setLineFont(rootMeanings, "(0,Times New Roman,11,128,128,128,-)");
    }

    // Sets the texts only; painting is left to paint(), so a benchmark can set them once and time
    // the drawing alone.
    void show(const QString& text, const QString& root, const QString& root2, const QString& stress,
              const QString& sex, const QString& meaning, const QString& rootMeaning) {
        word.setWordParts(SplitWordParts(text, root, root2));
        word.setAccentText(stress);
        phonetic.setBracketText1(QStringLiteral("["));
        phonetic.setText3(stress);
        phonetic.setBracketText2(QStringLiteral("]"));
        meanings.setBracketText1(sex);
        meanings.setText3(meaning);
        rootMeanings.setText3(rootMeaning);
    }

    // The labels are transparent, and rendering with DrawChildren but without DrawWindowBackground
    // leaves the panel's background undrawn, so this black fill is what shows behind the text.
    void paint() {
        image.fill(Qt::black);
        panel.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    }
};

void BM_PaintCard(benchmark::State& state) {
    // The texts are set before the loop, so only painting is timed.
    Card card;
    card.show(QStringLiteral("предоставление"), QStringLiteral("став"), QStringLiteral("ени"),
              QStringLiteral("8"), QStringLiteral("中"),
              QStringLiteral("提供，给予，让与；授予（权利）"),
              QStringLiteral("став 放，立；ени 名词后缀"));
    for (auto _ : state) {
        card.paint();
        // Reading the image's bits after each paint keeps the rendering from being optimised away.
        benchmark::DoNotOptimize(card.image.constBits());
    }
}
BENCHMARK(BM_PaintCard)->Unit(benchmark::kMillisecond);

// A phrase far too wide for the card: the word line shrinks from 36 points
// one point at a time before it is drawn.
void BM_PaintCardLongPhrase(benchmark::State& state) {
    Card card;
    card.show(QStringLiteral("достопримечательность достопримечательности Москвы"),
              QStringLiteral("прим"), QStringLiteral("ность"), QStringLiteral("10,-3"),
              QStringLiteral("阴"), QStringLiteral("名胜古迹，值得注意的事物；莫斯科的名胜"),
              QStringLiteral("прим 注意；ность 名词后缀"));
    for (auto _ : state) {
        card.paint();
        benchmark::DoNotOptimize(card.image.constBits());
    }
}
BENCHMARK(BM_PaintCardLongPhrase)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is built, so the widgets are created and painted without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Exits with 1 if any command-line argument is left that neither Qt nor the benchmark library
    // consumed.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
