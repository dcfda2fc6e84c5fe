#pragma once
// TForm2, the play window the audience sees: a black video panel with an optional background
// picture, and a caption strip at the bottom or the top in which the rolling caption scrolls.
// Created hidden right after the main window; showing it and scrolling belong to playback.
#include <QWidget>
#include <cstdint>

class QFrame;
class QLabel;
class Timer;

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QFrame* pnl1;     // video panel: the players draw here
    QFrame* pnl_font; // caption strip
    Timer* tmr1;      // scroll timer
    QLabel* lbl_font; // caption text inside the strip
    QLabel* img1;     // background picture inside the video panel

    int8_t FScrollCount = 0;
    int32_t FSavedWidth = 0;
    int32_t FSavedHeight = 0;
    int32_t FSavedTop = 0;
    int32_t FSavedLeft = 0;
};
