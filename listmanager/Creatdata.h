#pragma once
// TForm3, the progress window of the play-list writer: a bar from 0 to 1000 in a small window
// without border icons or buttons, on top of the others and centred on the screen. The writer
// makes one for each run, sets its caption and bar, and destroys it at the end.
//
// A window manager that draws a title bar draws its buttons on it too, whatever the window
// asks (openbox always gives a titled window a close box), so the window takes no decoration
// from it and draws its own single border and its caption above the client area.
#include <QWidget>
#include <cstdint>
#include <functional>

class QProgressBar;

class TForm3 : public QWidget {
    Q_OBJECT
public:
    // language gives the main window's FLanguage when the window is shown.
    explicit TForm3(std::function<uint8_t()> language, QWidget* owner = nullptr);

    // The caption by language: simplified or traditional; another index leaves it.
    void FormShow();

    // Sets the bar and lets the window draw it, since the writer does not return to the
    // event loop until it has finished.
    void SetProgress(int position);

    // The client area (353 x 39, the bar in it) inside the border, under the caption.
    QRect ClientArea() const;

    QProgressBar* pb1;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int captionHeight() const;

    std::function<uint8_t()> language_;
};
