/*
 * Builds the video options dialog from a list of compressors and the camera's current CamSettings,
 * then reads the edited values back through chosen(). Each slider holds a track position, not the
 * setting itself. The VideoFormulas converters turn stored values into positions when the dialog
 * opens, and turn positions back into milliseconds, frames per second or quality when the labels
 * update or chosen() runs. The caller runs exec() and calls chosen() only after an accept. The
 * dialog itself never writes settings.
 */
#include "video/ui/OptionDlg.h"

#include "video/VideoFormulas.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {
// Every slider goes through this helper, so each one gets an object name that it can be found by
// and an inclusive range, with no value set yet.
QSlider* slider(QWidget* parent, const char* name, int low, int high) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(low, high);
    return s;
}
} // namespace

OptionDlg::OptionDlg(const QList<VideoCompressor>& compressors, const CamSettings& current,
                     QWidget* parent)
    : QDialog(parent), m_compressors(compressors) {
    setObjectName(QStringLiteral("OptionDlg"));
    setWindowTitle(QStringLiteral("视频选项"));

    // Each item shows the description and carries the name as item data, but chosen() looks the
    // name up in m_compressors by row index, so the combo rows must stay in the list's order.
    ComboBoxCompressor = new QComboBox(this);
    ComboBoxCompressor->setObjectName(QStringLiteral("ComboBoxCompressor"));
    for (const VideoCompressor& c : compressors)
        ComboBoxCompressor->addItem(c.description, c.name);
    // The list opens on the first compressor, as the camera's choice is
    // made anew each time.
    ComboBoxCompressor->setCurrentIndex(compressors.isEmpty() ? -1 : 0);
    // FFmpeg's encoders have no about or configuration boxes of their own.
    ButtonAbout = new QPushButton(QStringLiteral("关于(&A)"), this);
    ButtonAbout->setObjectName(QStringLiteral("ButtonAbout"));
    ButtonAbout->setEnabled(false);
    ButtonConfig = new QPushButton(QStringLiteral("配置(&C)"), this);
    ButtonConfig->setObjectName(QStringLiteral("ButtonConfig"));
    ButtonConfig->setEnabled(false);

    TrackBarQuality = slider(this, "TrackBarQuality", 0, 100);
    LabelQuality = new QLabel(this);
    LabelQuality->setObjectName(QStringLiteral("LabelQuality"));
    // The record and playback tracks both run from 1 to 1000. FrameTimeFromTrack and FpsFromTrack
    // decide the values shown, and the two end labels in grid row 4 mark the record track's ends.
    TrackBarRecord = slider(this, "TrackBarRecord", 1, 1000);
    LabelRecord = new QLabel(this);
    LabelRecord->setObjectName(QStringLiteral("LabelRecord"));
    TrackBarPlayback = slider(this, "TrackBarPlayback", 1, 1000);
    LabelPlayback = new QLabel(this);
    LabelPlayback->setObjectName(QStringLiteral("LabelPlayback"));
    EditKeyFrames = new QLineEdit(this);
    EditKeyFrames->setObjectName(QStringLiteral("EditKeyFrames"));
    // The validator limits typing to 1..1000, but the field can still be left empty. chosen()
    // keeps the old key-frame interval in that case.
    EditKeyFrames->setValidator(new QIntValidator(1, 1000, EditKeyFrames));
    EditKeyFrames->setMaximumWidth(60);

    connect(TrackBarQuality, &QSlider::valueChanged, this,
            [this](int v) { LabelQuality->setText(QString::number(v)); });
    connect(TrackBarRecord, &QSlider::valueChanged, this, [this](int v) {
        LabelRecord->setText(QStringLiteral("%1 ms").arg(FrameTimeFromTrack(v)));
    });
    connect(TrackBarPlayback, &QSlider::valueChanged, this, [this](int v) {
        LabelPlayback->setText(QStringLiteral("%1 fps").arg(FpsFromTrack(v)));
    });
    // Stored values are turned into track positions, and the slider clamps any position outside
    // its range.
    TrackBarQuality->setValue(TrackFromQuality(current.video.quality));
    TrackBarRecord->setValue(TrackFromFrameTime(current.frameTimeMs));
    TrackBarPlayback->setValue(TrackFromFps(current.video.fps));
    EditKeyFrames->setText(QString::number(current.video.keyFrameEvery));
    LabelQuality->setText(QString::number(TrackBarQuality->value()));
    LabelRecord->setText(QStringLiteral("%1 ms").arg(FrameTimeFromTrack(TrackBarRecord->value())));
    LabelPlayback->setText(QStringLiteral("%1 fps").arg(FpsFromTrack(TrackBarPlayback->value())));

    // A four-column grid: captions in column 0, sliders spanning columns 1-2 and the live value
    // labels in column 3.
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("压缩程序"), this), 0, 0);
    g->addWidget(ComboBoxCompressor, 0, 1, 1, 3);
    auto* boxes = new QHBoxLayout;
    boxes->addStretch(1);
    boxes->addWidget(ButtonAbout);
    boxes->addWidget(ButtonConfig);
    g->addLayout(boxes, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("质量"), this), 2, 0);
    g->addWidget(TrackBarQuality, 2, 1, 1, 2);
    g->addWidget(LabelQuality, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("录制"), this), 3, 0);
    g->addWidget(TrackBarRecord, 3, 1, 1, 2);
    g->addWidget(LabelRecord, 3, 3);
    g->addWidget(new QLabel(QStringLiteral("1 毫秒/帧"), this), 4, 1);
    auto* minute = new QLabel(QStringLiteral(" 1 分钟/帧"), this);
    minute->setAlignment(Qt::AlignRight);
    g->addWidget(minute, 4, 2);
    g->addWidget(new QLabel(QStringLiteral("回放"), this), 5, 0);
    g->addWidget(TrackBarPlayback, 5, 1, 1, 2);
    g->addWidget(LabelPlayback, 5, 3);
    auto* keys = new QHBoxLayout;
    keys->addWidget(new QLabel(QStringLiteral("设定关键帧每"), this));
    keys->addWidget(EditKeyFrames);
    keys->addWidget(new QLabel(QStringLiteral("帧"), this));
    keys->addStretch(1);
    g->addLayout(keys, 6, 0, 1, 4);
    // Columns 1 and 2 stretch equally, so the sliders widen together and the two range labels
    // under the record track stay at its ends.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);

    // The buttons have custom captions, but their roles make accepted and rejected fire, so exec()
    // returns Accepted only for 确定.
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addWidget(buttons);
}

// Starts from the caller's settings, so any field this dialog does not show is kept as it was.
// With no row chosen (-1, as with an empty list), the compressor is kept. A key-frame text that
// does not parse or is zero, such as "" or "0", keeps the old interval. Quality, frame time and
// fps are always overwritten from the tracks, so they come back as the converters round them.
CamSettings OptionDlg::chosen(const CamSettings& current) const {
    CamSettings s = current;
    const int item = ComboBoxCompressor->currentIndex();
    if (item >= 0 && item < m_compressors.size())
        s.video.compressor = m_compressors.at(item).name;
    s.video.quality = QualityFromTrack(TrackBarQuality->value());
    bool ok = false;
    const int keys = EditKeyFrames->text().toInt(&ok);
    if (ok && keys > 0)
        s.video.keyFrameEvery = keys;
    s.frameTimeMs = FrameTimeFromTrack(TrackBarRecord->value());
    s.video.fps = FpsFromTrack(TrackBarPlayback->value());
    return s;
}
