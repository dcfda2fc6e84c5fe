#pragma once
// TForm3, the progress window of the play-list writer: a bar from 0 to 1000 in a small window
// without border icons or buttons, on top of the others and centred on the screen. The writer
// makes one for each run, sets its caption and bar, and destroys it at the end.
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

    QProgressBar* pb1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<uint8_t()> language_;
};
