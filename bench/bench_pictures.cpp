// Showing a word's pictures on the picture page: four 1600 x 1200 JPEG
// photos read from the picture folder (warm cache), decoded straight at the
// size their slots show them and placed on the panel. For comparison the
// same four decoded at full size and scaled afterwards.
#include "enrichment/CheckedPicture.h"
#include "enrichment/PictureSlots.h"
#include "enrichment/PictureStore.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// A photo-like picture: gradients, shapes and a little grain, so that the
// JPEG is about as large as a camera photo of that size (the counter
// "bytes" gives the four files' size).
QImage photo(int seed) {
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 1600, 1200);
    g.setColorAt(0, QColor::fromHsv(seed * 70 % 360, 120, 220));
    g.setColorAt(1, QColor::fromHsv((seed * 70 + 150) % 360, 200, 90));
    p.fillRect(image.rect(), g);
    QRandomGenerator rng(seed);
    for (int i = 0; i < 400; ++i) {
        p.setBrush(QColor::fromRgb(rng.generate()));
        p.setPen(Qt::NoPen);
        p.drawEllipse(rng.bounded(1600), rng.bounded(1200), rng.bounded(200), rng.bounded(200));
    }
    p.end();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int n = int(rng.bounded(7)) - 3;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                           qBound(0, qBlue(c) + n, 255));
        }
    }
    return image;
}

struct Word {
    Word() {
        if (!dir.isValid())
            std::abort();
        const PictureStore s = store();
        for (int n = 1; n <= 4; ++n) {
            const CheckedPicture jpeg = CheckPicture(photo(n));
            if (!jpeg.ok() || !s.write(n, jpeg.jpeg))
                std::abort();
        }
    }
    PictureStore store() const {
        return PictureStore(dir.filePath(QStringLiteral("WordImage")), QStringLiteral("собака"),
                            QStringLiteral("собака"));
    }
    QTemporaryDir dir;
};

const Word& word() {
    static const Word instance;
    return instance;
}

void BM_LoadAndFitFourPictures(benchmark::State& state) {
    const PictureStore store = word().store();
    qint64 total = 0;
    for (int n = 1; n <= 4; ++n)
        total += store.read(n).size();
    state.counters["bytes"] = double(total);
    for (auto _ : state) {
        PictureSlots slots_;
        std::array<QByteArray, 4> bytes;
        for (int n = 1; n <= 4; ++n)
            bytes[n - 1] = store.read(n);
        slots_.load(bytes);
        for (int n = 1; n <= 4; ++n) {
            const QImage shown = DecodeFittedPicture(slots_.picture(n));
            benchmark::DoNotOptimize(SlotGeometry(n, shown.size(), 1000, 6));
        }
    }
}
BENCHMARK(BM_LoadAndFitFourPictures)->Unit(benchmark::kMillisecond);

void BM_FullDecodeThenScale(benchmark::State& state) {
    const PictureStore store = word().store();
    for (auto _ : state) {
        for (int n = 1; n <= 4; ++n) {
            const QImage full = QImage::fromData(store.read(n));
            benchmark::DoNotOptimize(full.scaled(FittedPictureSize(full.size()),
                                                 Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }
}
BENCHMARK(BM_FullDecodeThenScale)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The image format plugins are found through the application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
