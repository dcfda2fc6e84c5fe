#pragma once
// TForm2, the play window the audience sees: a black video panel with an optional background
// picture, and a caption strip at the bottom or the top in which the rolling caption scrolls.
// Created hidden right after the main window; playback shows it and puts the players' video
// into the video panel. Every unit of TForm2 is named PlayWindow*: PlayWindow.cpp builds it,
// PlayWindowHandlers.cpp and PlayWindowBackground.cpp hold its handlers.
#include "CaptionPace.h"
#include "Picture.h"

#include <QWidget>
#include <cstdint>

class MediaPlayer;
class QFrame;
class QLabel;
class TForm1;
class Timer;

class TForm2 : public QWidget {
    Q_OBJECT
public:
    // mainForm: the main window, which owns this window and which it reports to (its players,
    // its check marks, Stop). The main window runs FormCreate (the background picture) after
    // its own start-up.
    explicit TForm2(TForm1* mainForm = nullptr);

    void FormCreate();
    void tmr1Timer();
    void FormKeyPress(int key);
    void FormClose();
    void FormResize();

    // ---- what playback calls ----
    // Hides the caption strip and its label and stops the scroll timer.
    void HideCaption();
    // Puts the caption label just outside the strip on the right, shows both and starts the
    // scroll timer. The label takes the size of its text first.
    void StartCaption();
    // Shows the strip and the label where the label stands and starts the scroll timer.
    void ResumeCaption();
    // Writes the caption text into the label (sized to the text).
    void SetCaptionText(const QString& text);
    // Puts a player's video into the video panel, over the rectangle (0, 0, play-window width,
    // play-window height).
    void ShowPlayerVideo(MediaPlayer* player);

    // Full screen on: bounds saved, no frame, the whole screen. Off: sizeable frame, normal
    // state, the saved bounds.
    void EnterFullScreen();
    void LeaveFullScreen();

    // Loads a picture into img1; false when it cannot be read.
    bool LoadPicture(const QString& fileName, QString* error = nullptr);

    TForm1* Form1 = nullptr;
    QFrame* pnl1;        // video panel: the players draw here
    QFrame* pnl_font;    // caption strip
    Timer* tmr1;         // scroll timer
    QLabel* lbl_font;    // caption text inside the strip
    QLabel* img1;        // background picture inside the video panel
    Picture img1Picture; // the picture img1 shows, at its own size

    int8_t FScrollCount = 0;
    CaptionPace FCaptionPace; // the caption moves by the time since its timer started
    int32_t FSavedWidth = 0;
    int32_t FSavedHeight = 0;
    int32_t FSavedTop = 0;
    int32_t FSavedLeft = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitPicture();
};
