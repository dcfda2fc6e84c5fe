#pragma once
// A copy of a media player's paused picture, painted by Qt over the display rectangle while
// the player's sink draws for the window the player moves to next (MediaPlayer::setNextDisplay).
#include <QImage>
#include <QWidget>

class MediaStillPicture : public QWidget {
    Q_OBJECT
public:
    explicit MediaStillPicture(QWidget* parent);
    void setPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
