#include "video/ui/VideoPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

VideoPage::VideoPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Video_TS"));
    auto* row = new QHBoxLayout;
    for (const char* caption : {"开始录制", "停止录制", "视频选项"}) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setEnabled(false);
        row->addWidget(b);
    }
    row->addStretch(1);
    auto* status = new QLabel(this);
    status->setObjectName(QStringLiteral("VideoStatus_Lab"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(status);
    layout->addStretch(1);
}
