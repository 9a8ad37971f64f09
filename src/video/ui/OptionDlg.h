#pragma once

#include "video/ScreenCam.h"
#include "video/VideoWriter.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// 视频选项: the compressor, its quality and key frames, the frame time and
// the playback rate. Opens on the camera's values; 确定 hands back the new
// ones, 取消 nothing.
class OptionDlg : public QDialog {
    Q_OBJECT
public:
    OptionDlg(const QList<VideoCompressor>& compressors, const CamSettings& current,
              QWidget* parent = nullptr);

    // What 确定 stores.
    CamSettings chosen(const CamSettings& current) const;

    QComboBox* ComboBoxCompressor;
    QPushButton* ButtonAbout;
    QPushButton* ButtonConfig;
    QSlider* TrackBarQuality;
    QLabel* LabelQuality;
    QSlider* TrackBarRecord;
    QLabel* LabelRecord;
    QSlider* TrackBarPlayback;
    QLabel* LabelPlayback;
    QLineEdit* EditKeyFrames;

private:
    QList<VideoCompressor> m_compressors;
};
