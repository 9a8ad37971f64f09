#include "video/ui/VideoControls.h"

#include "common/Clock.h"
#include "common/FileLookup.h"
#include "common/Prompter.h"
#include "learning/AutoPlay.h"
#include "learning/ui/WordCardPanel.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "sound/Pronunciation.h"
#include "sound/SoundPlayer.h"
#include "video/FrameRecorder.h"
#include "video/SoundMixer.h"
#include "video/VideoFormulas.h"
#include "video/VideoWriter.h"
#include "video/WavFile.h"
#include "video/ui/AudioRecorder.h"
#include "video/ui/CardCamera.h"
#include "video/ui/CornerFrame.h"
#include "video/ui/OptionDlg.h"
#include "video/ui/VideoPage.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMediaDevices>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <thread>

namespace {

const QString kProgramSound = QStringLiteral("程序声音");

// The card's resizes show in Label19.
class ResizeWatcher : public QObject {
public:
    ResizeWatcher(QObject* parent, std::function<void()> onResize)
        : QObject(parent), m_onResize(std::move(onResize)) {}
    // Passes the event on to the base class, so the card still receives its resize while Label19
    // is refreshed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            m_onResize();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onResize;
};

} // namespace

// The clock is created in the initializer list because ScreenCam and SoundLog keep a reference to
// it. chooseSaveFile and audioInputs are public function members, so the file dialog and the
// device list can be swapped out.
VideoControls::VideoControls(Context context, TimerFactory& timers, QObject* parent)
    : QObject(parent), m_c(std::move(context)), m_clock(std::make_unique<SystemClock>()) {
    m_cam = std::make_unique<ScreenCam>(timers, *m_clock);
    m_audio = std::make_unique<AudioRecorder>();
    m_log = std::make_unique<SoundLog>(*m_clock);
    // Returns an empty string when the dialog is cancelled, which MP4SaveClick treats as no save.
    // The default suffix turns a name typed without an extension into .avi, so it passes the
    // extension check.
    chooseSaveFile = [this](const QString& folder) {
        QFileDialog dialog(m_page, QString(), folder, QStringLiteral("AVI File (*.avi)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("avi"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().first()
                   : QString();
    };
    audioInputs = [] { return QMediaDevices::audioInputs(); };

    LessonRecording::Hooks h;
    h.listEmpty = [this] { return m_c.listEmpty(); };
    h.soundChecked = [this] { return m_c.Sound_Chk && m_c.Sound_Chk->isChecked(); };
    h.soundSourceReady = [this] { return soundSourceReady(); };
    h.stopAutoPlay = [this] { m_c.autoPlay->StopAutoPlay(); };
    h.startAutoPlay = [this] { m_c.autoPlay->StartAutoPlay(); };
    // Saves the card's level-frame option so that endRecordingLook can put it back. The two hooks
    // only work as a pair, in that order.
    h.beginRecordingLook = [this] {
        CardOptions o = m_c.card->options();
        m_savedLevelFrame = o.showWordLevelFrame;
        o.showWordLevelFrame = m_page && m_page->CHK_RecWordLevel->isChecked();
        m_c.card->setOptions(o);
    };
    h.endRecordingLook = [this] {
        CardOptions o = m_c.card->options();
        o.showWordLevelFrame = m_savedLevelFrame;
        m_c.card->setOptions(o);
    };
    h.showTitleCard = [this] {
        ShowTitleCard(*m_c.card, m_c.languageName ? m_c.languageName() : QString(),
                      m_c.state->WordListName, QDateTime::currentDateTime());
    };
    h.endTitleCard = [this] { EndTitleCard(*m_c.card); };
    h.showCurrentWord = [this] { m_c.showCurrentWord(); };
    h.startCamera = [this] { return startCamera(); };
    h.stopCamera = [this] { stopCamera(); };
    h.startSound = [this] { startSound(); };
    h.stopSound = [this] { stopSound(); };
    h.playLogo = [this] { playLogo(); };
    // Seconds per word become milliseconds for the recorder, for example 3 s gives 3000.
    h.stepTimeMs = [this] { return m_c.autoPlay->secondsPerWord() * 1000; };
    m_recording = std::make_unique<LessonRecording>(timers, *m_c.prompter, h);
    // Auto-play stopping or reaching the end of the list is what lets LessonRecording end a
    // recording. Its recordingChanged signal then updates the buttons.
    connect(m_c.autoPlay, &AutoPlayController::stopped, m_recording.get(),
            &LessonRecording::autoPlayStopped);
    connect(m_c.autoPlay, &AutoPlayController::endOfListReached, m_recording.get(),
            &LessonRecording::endOfListReached);
    connect(m_recording.get(), &LessonRecording::recordingChanged, this,
            &VideoControls::setButtons);

    connect(m_cam.get(), &ScreenCam::statusChanged, this,
            [this](double ms, int frames, int skipped) {
                if (m_page)
                    m_page->Label14->setText(CaptureStatusText(ms, frames, skipped));
            });
    connect(m_cam.get(), &ScreenCam::captureFailed, this, [this] {
        // Once a recording: a box per frame would stop the learner's work.
        if (!m_captureErrorShown) {
            // The flag is cleared again in startCamera, so each recording can show this warning
            // once.
            m_captureErrorShown = true;
            m_c.prompter->warning(QStringLiteral("Error"),
                                  QStringLiteral("Error capturing a frame!"));
        }
    });
    connect(m_audio.get(), &AudioRecorder::levelChanged, this, [this](int level, qint64 ms) {
        if (!m_page)
            return;
        m_page->AudioLevel->setValue(level);
        m_page->Position->setText(RecordedTimeText(ms));
    });
    // Ticks every 100 ms while program sound is being logged. It is started in startSound and
    // stopped in stopSound.
    m_positionTimer = new QTimer(this);
    m_positionTimer->setInterval(100);
    connect(m_positionTimer, &QTimer::timeout, this, [this] {
        if (m_page)
            m_page->Position->setText(RecordedTimeText(m_log->elapsedMs()));
    });
}

// A running recording is stopped first, while the members its hooks use still exist. Then the
// frame file is finished and any mixing thread is joined. The callback that thread posts checks a
// QPointer, so it does nothing once this object is gone.
VideoControls::~VideoControls() {
    if (m_recording->isRecording())
        m_recording->STOPClick();
    if (m_frames)
        m_frames->finish();
    if (m_mixThread.joinable())
        m_mixThread.join();
}

// Both paths are empty until the first startCamera creates the temporary folder.
QString VideoControls::videoFile() const {
    return m_temp ? m_temp->filePath(QStringLiteral("~vstream.avi")) : QString();
}

QString VideoControls::soundFile() const {
    return m_temp ? m_temp->filePath(QStringLiteral("~astream.wav")) : QString();
}

void VideoControls::attachPage(VideoPage* page) {
    m_page = page;
    VideoPage* p = page;
    connect(p->RecordMP4, &QPushButton::clicked, this, &VideoControls::RecordMP4Click);
    connect(p->STOP, &QPushButton::clicked, this, &VideoControls::STOPClick);
    connect(p->MP4Save, &QPushButton::clicked, this, &VideoControls::MP4SaveClick);
    connect(p->Option, &QPushButton::clicked, this, &VideoControls::OptionClick);
    connect(p->BBtn_VideoSave, &QToolButton::clicked, this, &VideoControls::BBtn_VideoSaveClick);
    connect(p->Video_Grp, &QButtonGroup::idClicked, this, &VideoControls::Video_GrpClick);
    connect(p->FormatWav, &QComboBox::activated, this, &VideoControls::FormatWavChange);
    connect(p->AudioInput, &QComboBox::activated, this, &VideoControls::AudioInputChange);
    connect(p->AudioVolume, &QSlider::valueChanged, this, &VideoControls::AudioVolumeChangedValue);
    // The button index picks the nudge: 0 shrinks the height, 1 grows it, 3 widens the window and
    // 2 narrows it.
    const QList<QToolButton*> nudges = {p->SpeedButtonUP, p->SpeedButton11, p->SpeedButton12,
                                        p->SpeedButton13};
    for (int i = 0; i < nudges.size(); ++i)
        connect(nudges.at(i), &QToolButton::clicked, this, [this, i] { nudge(i); });
    // The watcher belongs to this object, not to the card, and stays installed as the card's event
    // filter.
    m_c.card->installEventFilter(new ResizeWatcher(this, [this] { updateArea(); }));
    updateArea();

    // The stored choices; what cannot be applied is left unchosen.
    const VideoKeys keys =
        ReadVideoKeys(IniFile(m_c.state->AppDir + QStringLiteral("Quorvel.ini")));
    // A stored index of 1 selects program sound, and any other value selects the recording line.
    m_line = keys.index == 1 ? 1 : 0;
    (m_line == 1 ? p->VolumeLine_Rb : p->RecordLine_Rb)->setChecked(true);
    fillInputs();
    p->FormatWav->clear();
    p->FormatWav->addItems(PcmFormatNames());
    // A stored input or format index past the end of its list leaves nothing chosen, so
    // soundSourceReady reports false until the learner picks one.
    p->AudioInput->setCurrentIndex(keys.AudioInput < p->AudioInput->count() ? keys.AudioInput : -1);
    p->FormatWav->setCurrentIndex(keys.FormatWav < kPcmFormatCount ? keys.FormatWav : -1);
    p->AudioVolume->setValue(qBound(0, keys.AudioVolume, 100));
    setButtons(m_recording->isRecording());
}

void VideoControls::fillInputs() {
    if (!m_page)
        return;
    m_page->AudioInput->clear();
    if (m_line == 1) {
        m_inputs.clear();
        m_page->AudioInput->addItem(kProgramSound);
        return;
    }
    m_inputs = audioInputs ? audioInputs() : QList<QAudioDevice>();
    for (const QAudioDevice& d : std::as_const(m_inputs))
        m_page->AudioInput->addItem(d.description());
}

// Switching lines rebuilds the input list and the format list. The format row is kept. If none was
// chosen, kDefaultPcmFormat - 1 is used, because the rows start at 0 while format numbers start at
// 1.
void VideoControls::Video_GrpClick(int line) {
    m_line = line == 1 ? 1 : 0;
    fillInputs();
    if (m_page->AudioInput->count() > 4)
        m_page->AudioInput->setCurrentIndex(4);
    const int format = m_page->FormatWav->currentIndex();
    m_page->FormatWav->clear();
    m_page->FormatWav->addItems(PcmFormatNames());
    m_page->FormatWav->setCurrentIndex(format >= 0 ? format : kDefaultPcmFormat - 1);
}

void VideoControls::FormatWavChange() {}

// Changing the input applies the slider's volume to the recorder again.
void VideoControls::AudioInputChange() {
    AudioVolumeChangedValue();
}

void VideoControls::AudioVolumeChangedValue() {
    if (m_page)
        m_audio->setVolume(m_page->AudioVolume->value());
}

// Stores the line, format row, input row and volume in the ini file in AppDir. If writing fails,
// the message shows only the file's path.
void VideoControls::BBtn_VideoSaveClick() {
    VideoKeys k;
    k.index = m_line;
    k.FormatWav = m_page->FormatWav->currentIndex();
    k.AudioInput = m_page->AudioInput->currentIndex();
    k.AudioVolume = m_page->AudioVolume->value();
    IniFile ini(m_c.state->AppDir + QStringLiteral("Quorvel.ini"));
    if (!WriteVideoKeys(ini, k))
        m_c.prompter->error(QStringLiteral("错误"), ini.path());
}

// An invalid row, or no page, gives a default-constructed device.
QAudioDevice VideoControls::chosenInput() const {
    const int i = m_page ? m_page->AudioInput->currentIndex() : -1;
    return i >= 0 && i < m_inputs.size() ? m_inputs.at(i) : QAudioDevice();
}

// Turns the row into a format number starting at 1, with 0 meaning none chosen. For example, row
// 10 gives format 11.
int VideoControls::chosenFormat() const {
    const int i = m_page ? m_page->FormatWav->currentIndex() : -1;
    return i >= 0 ? i + 1 : 0;
}

// Both a format and an input must be chosen. Program sound needs no device check, while a
// recording line also needs the device to accept the chosen PCM format.
bool VideoControls::soundSourceReady() const {
    if (!m_page || chosenFormat() == 0 || m_page->AudioInput->currentIndex() < 0)
        return false;
    if (m_line == 1)
        return true;
    return AudioRecorder::canRecord(chosenInput(), PcmFormatByNumber(chosenFormat()));
}

// Save is offered only when no recording is running, the last one produced a video and no sound
// track is still being mixed.
void VideoControls::setButtons(bool recording) {
    if (!m_page)
        return;
    m_page->STOP->setEnabled(recording);
    m_page->RecordMP4->setEnabled(!recording);
    m_page->Option->setEnabled(!recording);
    m_page->GroupBox2->setEnabled(!recording);
    m_page->MP4Save->setEnabled(!recording && m_hasRecording && !m_mixing);
}

void VideoControls::updateArea() {
    if (m_page)
        m_page->Label19->setText(AreaText(m_c.card->height(), m_c.card->width()));
}

// For the height, this walks up from the card's parent to the first widget that sits directly in a
// splitter. That pane gets the change and the next pane loses the same amount, so the total stays
// the same. For example, a card of 200 that a nudge makes 210 gives +10 and -10. When the card's
// pane is the last one, nothing moves. Width nudges resize the whole window instead.
void VideoControls::nudge(int button) {
    QWidget* card = m_c.card;
    if (button <= 1) {
        const int height =
            button == 0 ? NudgeHeightDown(card->height()) : NudgeHeightUp(card->height());
        const int delta = height - card->height();
        // The card's part of the window's splitter gives or takes the pixels.
        for (QWidget* w = card->parentWidget(); w; w = w->parentWidget()) {
            if (auto* splitter = qobject_cast<QSplitter*>(w->parentWidget())) {
                QList<int> sizes = splitter->sizes();
                const int i = splitter->indexOf(w);
                if (i >= 0 && i + 1 < sizes.size()) {
                    sizes[i] += delta;
                    sizes[i + 1] -= delta;
                    splitter->setSizes(sizes);
                }
                break;
            }
        }
    } else {
        // The card spans the window: the window takes or gives the width.
        QWidget* window = card->window();
        const int grow = button == 3 ? NudgeWidthGrow(card->width(), 0, 0).windowGrow
                                     : -NudgeWidthShrinkNav(card->width(), 0);
        window->resize(window->width() + grow, window->height());
    }
    updateArea();
}

// An exception from starting a recording becomes an error box here instead of passing into Qt's
// event loop.
void VideoControls::RecordMP4Click() {
    try {
        m_recording->RecordMP4Click();
    } catch (const std::exception& e) {
        m_c.prompter->error(QStringLiteral("Error"), QString::fromUtf8(e.what()));
    }
}

void VideoControls::STOPClick() {
    m_recording->STOPClick();
}

bool VideoControls::startCamera() {
    // A new recording: the last one's files go with their folder.
    m_hasRecording = false;
    // Replacing the temporary folder removes the previous recording's video and sound files.
    m_temp = std::make_unique<QTemporaryDir>();
    if (!m_temp->isValid()) {
        m_c.prompter->warning(QStringLiteral("Error"), QStringLiteral("Error Creating AVI file") +
                                                           QLatin1Char('\n') +
                                                           m_temp->errorString());
        return false;
    }
    m_captureErrorShown = false;
    if (m_page)
        m_page->Label14->setText(QStringLiteral("状态:"));
    const bool pointer = m_page && m_page->CHK_recordCursor->isChecked();
    CamSettings& s = m_cam->settings();
    s.recordPointer = pointer;
    // The test grab gives the frame size the compressor is chosen for. An empty image stops the
    // start before any file is made.
    const QImage test = GrabCard(m_c.card, false);
    if (test.isNull()) {
        m_c.prompter->warning(QStringLiteral("Error"), QStringLiteral("Error capturing a frame!"));
        return false;
    }
    // The limit is the screen's size in device pixels, or 8192 square when the card has no screen.
    // expandedTo keeps it at least as large as the grabbed frame.
    QSize limit(8192, 8192);
    if (QScreen* screen = m_c.card->screen())
        limit = (QSizeF(screen->size()) * screen->devicePixelRatio()).toSize();
    m_frames = std::make_unique<FrameRecorder>(4, false);
    // Each failed start with a non-default compressor asks whether to retry with the default one.
    // A yes also stores the default in the camera settings for later recordings. A failure with
    // the default compressor ends with a warning.
    for (;;) {
        const CompressorChoice choice =
            ChooseCompressor(s.video.compressor, test.size(), limit.expandedTo(test.size()));
        VideoSettings video = s.video;
        video.compressor = choice.name;
        if (m_frames->start(videoFile(), video, choice.size))
            break;
        if (choice.name == DefaultCompressorName()) {
            m_c.prompter->warning(QStringLiteral("Error"),
                                  QStringLiteral("Error Creating AVI file") + QLatin1Char('\n') +
                                      m_frames->error());
            return false;
        }
        if (!m_c.prompter->question(
                QStringLiteral("Notice"),
                QStringLiteral("Error recording AVI file using current compressor. Use default "
                               "compressor? ")))
            return false;
        s.video.compressor = DefaultCompressorName();
    }
    // The corner frame is created once, as a child of the card, and follows the camera's grabbing
    // signal from then on.
    if (s.showFrame) {
        if (!m_frame) {
            m_frame = new CornerFrame(m_c.card);
            connect(m_cam.get(), &ScreenCam::grabbing, m_frame, &CornerFrame::setGrabbing);
        }
        m_frame->follow();
    }
    // The grab and offer lambdas hold raw pointers, so the card and the frame recorder must
    // outlive the capture. stopCamera stops the camera before finishing the file.
    QWidget* card = m_c.card;
    FrameRecorder* frames = m_frames.get();
    return m_cam->StartRecording(
        [card, pointer] { return GrabCard(card, pointer); },
        [frames](const QImage& image, qint64 n) { return frames->offer(image, n); });
}

void VideoControls::stopCamera() {
    m_cam->Stop();
    if (m_frame)
        m_frame->hide();
    // Only a successfully finished file makes m_hasRecording true, and that is what enables Save.
    const bool ok = m_frames && m_frames->finish();
    m_hasRecording = ok;
    if (!ok && m_frames)
        m_c.prompter->warning(QStringLiteral("Error"), QStringLiteral("Error Creating AVI file") +
                                                           QLatin1Char('\n') + m_frames->error());
    setButtons(false);
}

void VideoControls::startSound() {
    const PcmFormat format = PcmFormatByNumber(chosenFormat());
    if (m_line == 0) {
        m_audio->start(chosenInput(), format, soundFile(), m_page->AudioVolume->value());
        return;
    }
    // What the program plays is noted and mixed afterwards.
    m_log->start();
    m_logPlayer = std::make_unique<LoggingSoundPlayer>(*m_log, m_c.player());
    SpeechServer* word = m_c.wordSpeech ? m_c.wordSpeech() : nullptr;
    SpeechServer* meaning = m_c.meaningSpeech ? m_c.meaningSpeech() : nullptr;
    m_logWord = word
                    ? std::make_unique<LoggingSpeechServer>(*m_log, SoundChannel::WordSpeech, *word)
                    : nullptr;
    m_logMeaning =
        meaning
            ? std::make_unique<LoggingSpeechServer>(*m_log, SoundChannel::MeaningSpeech, *meaning)
            : nullptr;
    m_c.pronunciation->setPlayer(m_logPlayer.get());
    m_c.pronunciation->setSpeech(m_logWord.get(), m_logMeaning.get());
    m_positionTimer->start();
}

void VideoControls::stopSound() {
    if (m_line == 0 || !m_log->isOn()) {
        m_audio->stop();
        if (m_page)
            m_page->AudioLevel->setValue(0);
        return;
    }
    m_positionTimer->stop();
    m_soundLength = m_log->elapsedMs();
    m_log->stop();
    m_c.pronunciation->setPlayer(m_c.player());
    SpeechServer* word = m_c.wordSpeech ? m_c.wordSpeech() : nullptr;
    SpeechServer* meaning = m_c.meaningSpeech ? m_c.meaningSpeech() : nullptr;
    m_c.pronunciation->setSpeech(word, meaning);
    // The track is mixed on a worker (speech is rendered to files there);
    // the save waits for it.
    m_mixing = true;
    setButtons(false);
    if (m_page)
        m_page->Label14->setText(m_page->Label14->text() + QStringLiteral("  (正在合成声音…)"));
    // Everything the worker needs is copied or captured here, so it never touches this object's
    // members. Only the speech server pointers are shared.
    const QList<SoundEvent> events = m_log->events();
    const PcmFormat format = PcmFormatByNumber(chosenFormat());
    const QString wav = soundFile();
    const QString work = m_temp->filePath(QStringLiteral("speech"));
    QDir().mkpath(work);
    const qint64 length = m_soundLength;
    QPointer<VideoControls> self(this);
    // Assigning to a thread that is still joinable would end the program with std::terminate, so a
    // previous mix is waited for first.
    if (m_mixThread.joinable())
        m_mixThread.join();
    m_mixThread = std::thread([self, events, format, wav, work, length, word, meaning] {
        SoundMixer mixer(
            work, [word, meaning](SoundChannel channel, const QString& text, const QString& path) {
                SpeechServer* s = channel == SoundChannel::MeaningSpeech ? meaning : word;
                if (s)
                    s->SpeakToFile(text, path);
            });
        WriteWavFile(wav, format, mixer.mix(events, format, length));
        // The finish runs on the GUI thread through qApp. It re-enables Save, restores the capture
        // status text and announces the finished track.
        QMetaObject::invokeMethod(qApp, [self] {
            if (!self)
                return;
            self->m_mixing = false;
            self->setButtons(self->m_recording->isRecording());
            if (self->m_page)
                self->m_page->Label14->setText(CaptureStatusText(self->m_cam->msPerFrame(),
                                                                 self->m_cam->framesWritten(),
                                                                 self->m_cam->skippedFrames()));
            Q_EMIT self->soundTrackReady();
        });
    });
}

// While the log is running, the logo goes through the logging player so it ends up in the mixed
// track. A missing file or player means no logo, and playback errors are ignored.
void VideoControls::playLogo() {
    const QString logo = findFileNoCase(m_c.state->AppDir + QStringLiteral("Sound/blank/Logo.mp3"));
    SoundPlayer* player = m_log->isOn() ? m_logPlayer.get() : m_c.player();
    if (!logo.isEmpty() && player) {
        try {
            PlaySoundFile(*player, logo);
        } catch (const std::exception&) {
            // The logo is a greeting only.
        }
    }
}

// Ignored while there is no video or the track is still mixing. The sound file is passed only when
// the recording had sound and the WAV exists. Otherwise the empty path joins the video alone.
void VideoControls::MP4SaveClick() {
    if (!m_hasRecording || m_mixing)
        return;
    const QString path = chooseSaveFile(m_c.state->JanWord.VideoDirectory);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().compare(QLatin1String("avi"), Qt::CaseInsensitive) != 0) {
        m_c.prompter->error(QStringLiteral("Error"), QStringLiteral("Extension must be AVI"));
        return;
    }
    QString why;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = JoinVideoAndSound(
        videoFile(),
        m_recording->withSound() && QFileInfo::exists(soundFile()) ? soundFile() : QString(), path,
        &why);
    QApplication::restoreOverrideCursor();
    if (!ok)
        m_c.prompter->error(QStringLiteral("Error"),
                            QStringLiteral("Error Creating AVI file") + QLatin1Char('\n') + why);
}

// The compressor list is read fresh each time. Accepted settings replace the camera's and take
// effect at the next startCamera.
void VideoControls::OptionClick() {
    const QList<VideoCompressor> compressors = EnumerateCompressors();
    OptionDlg dialog(compressors, m_cam->settings(), m_page);
    if (dialog.exec() == QDialog::Accepted)
        m_cam->settings() = dialog.chosen(m_cam->settings());
}
