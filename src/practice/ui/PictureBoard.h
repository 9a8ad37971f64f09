#pragma once

#include <QPixmap>
#include <QWidget>

// A game board with a picture drawn tiled behind whatever it holds. A
// double click on the empty board asks for another picture.
class PictureBoard : public QWidget {
    Q_OBJECT
public:
    explicit PictureBoard(QWidget* parent = nullptr);
    // Loads the picture at path; an empty path or a file that does not load
    // leaves the board plain.
    void setPicture(const QString& path);
    QString picturePath() const { return m_path; }
    bool hasPicture() const { return !m_picture.isNull(); }

Q_SIGNALS:
    void doubleClicked();
    void pressed(QPoint pos, Qt::MouseButton button);
    void hovered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString m_path;
    QPixmap m_picture;
};
