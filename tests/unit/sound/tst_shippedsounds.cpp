// The sounds and the meaning rules every new data folder gets, checked in a
// data folder seeded from what the program embeds: the formats the exports
// join them in, the pause lengths, the spelling letters, and effect files
// that play.
#include "settings/DataFolder.h"
#include "settings/IniFile.h"
#include "sound/MeaningRules.h"
#include "sound/Mp3Encoder.h"
#include "sound/Mp3Info.h"

#include "fakes/FakePrompter.h"

#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <algorithm>

namespace {

const QString kFormat2 = QStringLiteral("32kBPS, 16kHz, Mono");
// One frame of the default format: 576 samples at 16 kHz.
constexpr int kFrameMs = 36;

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool endsWithTag(const QByteArray& bytes) {
    return bytes.size() > 128 && bytes.mid(bytes.size() - 128, 3) == "TAG";
}

// The parts of a RIFF/WAVE file a player needs, read chunk by chunk.
struct Wave {
    bool riff = false;
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    QByteArray data;
};

Wave readWave(const QByteArray& bytes) {
    Wave w;
    if (bytes.size() < 12 || bytes.left(4) != "RIFF" || bytes.mid(8, 4) != "WAVE" ||
        qFromLittleEndian<quint32>(bytes.constData() + 4) != quint32(bytes.size() - 8))
        return w;
    w.riff = true;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const auto size = qsizetype(qFromLittleEndian<quint32>(bytes.constData() + at + 4));
        const char* body = bytes.constData() + at + 8;
        if (at + 8 + size > bytes.size())
            return Wave{};
        if (id == "fmt " && size >= 16) {
            w.format = qFromLittleEndian<quint16>(body);
            w.channels = qFromLittleEndian<quint16>(body + 2);
            w.sampleRate = int(qFromLittleEndian<quint32>(body + 4));
            w.bits = qFromLittleEndian<quint16>(body + 14);
        } else if (id == "data") {
            w.data = QByteArray(body, size);
        }
        at += 8 + size + (size & 1);
    }
    return w;
}

qint16 sampleAt(const Wave& w, qsizetype i) {
    return qFromLittleEndian<qint16>(w.data.constData() + 2 * i);
}

QString sorted(QString text) {
    std::sort(text.begin(), text.end());
    return text;
}

} // namespace

class TestShippedSounds : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_appDir;
    FakePrompter m_prompter;

    QString sound(const QString& name) const { return m_appDir + QStringLiteral("Sound/") + name; }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_appDir = m_dir.path() + u'/';
        QCOMPARE(PrepareDataFolder(m_appDir), QString());
    }

    // The pause files are silence of the named length in the default speech
    // format, untagged: the exports join them whole between speech files.
    void pauseFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ms");
        const int lengths[] = {500, 1000, 2000, 3000, 4000, 5000};
        for (int i = 0; i < 6; ++i) {
            const QString name = QStringLiteral("Blank%1.mp3").arg(i);
            QTest::newRow(qPrintable(name)) << name << lengths[i];
        }
    }
    void pauseFiles() {
        QFETCH(QString, name);
        QFETCH(int, ms);
        const QString path = sound(QStringLiteral("blank/") + name);
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
        QCOMPARE(Mp3ShortInfo(path), kFormat2);
        QCOMPARE(Mp3ShortInfo(path), Mp3Formats().at(DefaultMp3Format).name);
        const int duration = Mp3DurationMs(path, m_prompter);
        QVERIFY2(qAbs(duration - ms) <= kFrameMs, qPrintable(QString::number(duration)));
        QVERIFY(!endsWithTag(readAll(path)));
        QVERIFY(QFileInfo(path).isWritable());
    }

    // What the exports look at before they join: six pause files, and one
    // format in the pause folder, the logo's included.
    void pauseFolder() {
        QCOMPARE(CountBlankFiles(m_appDir), 6);
        QCOMPARE(DistinctMp3Infos(sound(QStringLiteral("blank/")), 5), kFormat2);
        QCOMPARE(CountMp3Files(sound(QStringLiteral("blank"))), 7);
    }

    // The logo opens every exported file without its last 128 bytes, and
    // those bytes, its tag, close every finished one.
    void logo() {
        const QString path = sound(QStringLiteral("blank/Logo.mp3"));
        const QByteArray bytes = readAll(path);
        QVERIFY(endsWithTag(bytes));
        QVERIFY(bytes.sliced(bytes.size() - 125).startsWith("Quorvel"));
        QCOMPARE(Mp3ShortInfo(path), kFormat2);
        const int duration = Mp3DurationMs(path, m_prompter);
        QVERIFY2(duration >= 800 && duration <= 3000, qPrintable(QString::number(duration)));
    }

    // Each spelling voice has every Russian and Latin letter and the two
    // digraphs (each shown as "@"), untagged, in the default format; more
    // than 20 files, so the export offers the voice.
    void spellingFolders_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("male") << QStringLiteral("SpellM");
        QTest::newRow("female") << QStringLiteral("SpellF");
    }
    void spellingFolders() {
        QFETCH(QString, folder);
        const QString dir = sound(folder);
        const QString russian = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
        const QString latin = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        QCOMPARE(russian.size(), 33);
        QCOMPARE(sorted(SpellLetters(dir)), sorted(russian + latin + QStringLiteral("@@")));
        QCOMPARE(CountMp3Files(dir), 61);
        for (const QString& name : QDir(dir).entryList(QDir::Files)) {
            const QString path = dir + u'/' + name;
            QCOMPARE(Mp3ShortInfo(path), kFormat2);
            QVERIFY2(!endsWithTag(readAll(path)), qPrintable(name));
            const int duration = Mp3DurationMs(path, m_prompter);
            QVERIFY2(duration >= 150 && duration <= 1500,
                     qPrintable(name + u' ' + QString::number(duration)));
        }
    }

    // The two folders are two voices, not one voice twice.
    void spellingVoicesDiffer() {
        for (const char* letter : {"а", "b", "ъ"}) {
            const QString name = QString::fromUtf8(letter) + QStringLiteral(".mp3");
            QVERIFY2(readAll(sound(QStringLiteral("SpellM/") + name)) !=
                         readAll(sound(QStringLiteral("SpellF/") + name)),
                     letter);
        }
    }

    // The effect sounds: 16-bit PCM WAV that Qt plays, short, audible, not
    // clipped, starting and ending near silence so that they do not click.
    void effects_data() {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"SetLearnLevel.wav", "BSound.wav", "SelectImage.wav", "RemoveImage.wav",
              "Complete.wav", "Victory.wav", "Click.wav", "wrong.wav", "error.wav", "Water.wav"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void effects() {
        QFETCH(QString, name);
        const QString path = sound(name);
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
        const Wave w = readWave(readAll(path));
        QVERIFY(w.riff);
        QCOMPARE(w.format, 1);
        QCOMPARE(w.channels, 1);
        QCOMPARE(w.bits, 16);
        QVERIFY(w.sampleRate >= 16000);
        const qsizetype count = w.data.size() / 2;
        const double seconds = double(count) / w.sampleRate;
        QVERIFY2(seconds >= 0.1 && seconds <= 1.5, qPrintable(QString::number(seconds)));

        int peak = 0;
        for (qsizetype i = 0; i < count; ++i)
            peak = std::max(peak, qAbs(int(sampleAt(w, i))));
        QVERIFY2(peak > 32768 / 4, qPrintable(QString::number(peak)));
        QVERIFY2(peak < 32767 * 9 / 10, qPrintable(QString::number(peak)));
        QVERIFY(qAbs(sampleAt(w, 0)) < 330);
        QVERIFY(qAbs(sampleAt(w, count - 1)) < 330);

        QSoundEffect effect;
        effect.setSource(QUrl::fromLocalFile(path));
        QTRY_VERIFY(effect.status() != QSoundEffect::Loading &&
                    effect.status() != QSoundEffect::Null);
        QCOMPARE(effect.status(), QSoundEffect::Ready);
    }

    // The rules file is read as the program reads settings, and shortens
    // meanings as promised in it.
    void meaningRules_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("meaning");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("ru: bracketed part") << "Russian"
                                            << "走(路)"
                                            << "走";
        QTest::newRow("ru: further meanings") << "Russian"
                                              << "打，击‖敲打"
                                              << "打，击";
        QTest::newRow("ru: every kind of bracket") << "Russian"
                                                   << "〈口〉说（话）[阳]【转】讲<旧>"
                                                   << "说讲";
        QTest::newRow("ru: labels and placeholders") << "Russian"
                                                     << "несов. 告诉 кому-л. что-л."
                                                     << " 告诉 某人 某事";
        QTest::newRow("ru: semicolons kept") << "Russian"
                                             << "岸；海岸"
                                             << "岸；海岸";
        QTest::newRow("ru: slash") << "Russian"
                                   << "他/她"
                                   << "他、她";
        QTest::newRow("en: parts of speech") << "English"
                                             << "n. 书 v. 预订"
                                             << " 书  预订";
        QTest::newRow("en: placeholders") << "English"
                                          << "告诉sb.sth."
                                          << "告诉某人某事";
        QTest::newRow("en: pron. is not n.") << "English"
                                             << "pron. 他"
                                             << " 他";
    }
    void meaningRules() {
        QFETCH(QString, section);
        QFETCH(QString, meaning);
        QFETCH(QString, spoken);
        MeaningRules rules;
        QVERIFY(LoadMeaningRules(m_appDir, section, rules));
        QCOMPARE(ShortMeaning(meaning, rules), spoken);
    }

    void meaningRulesFileIsUtf16() {
        IniFile ini(m_appDir + QStringLiteral("WordSetup.ini"));
        QCOMPARE(ini.encoding(), IniFile::Encoding::Utf16LE);
    }
};

QTEST_GUILESS_MAIN(TestShippedSounds)
#include "tst_shippedsounds.moc"
