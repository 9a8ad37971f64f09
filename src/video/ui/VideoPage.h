#pragma once

#include <QWidget>

// The video page 视频: recording the card as a lesson video.
class VideoPage : public QWidget {
    Q_OBJECT
public:
    explicit VideoPage(QWidget* parent = nullptr);
};
