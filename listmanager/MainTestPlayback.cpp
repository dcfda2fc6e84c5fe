// The test playback of the selected file, one handler per page (automatic, manual, rotation)
// over the one hidden media player MTest. A running test is told by the captions: the button
// that started it says "stop this test", the other two say "stop testing"; pressing any of the
// three stops it and gives all three their idle caption again.
#include "Main.h"

#include "DefaultErrorReport.h"
#include "MediaPlayer.h"
#include "TimedListPage.h"

#include <QPushButton>

namespace {

void RunTestPlayback(TMainForm& f, QPushButton* own, FileListBox* files)
{
    const std::array<QPushButton*, 3> buttons = {f.btn_autotest, f.btn_manualtest, f.btn_ordertest};
    MediaPlayer& player = *f.MTest;
    if (own->text() != f.FInfoText[3]) {
        if (player.mode() != MediaMode::NotReady) {
            player.stop();
            player.close();
        }
        for (QPushButton* button : buttons)
            button->setText(f.FInfoText[3]);
        return;
    }
    const QString path = files->FileName();
    if (path.isEmpty()) {
        ShowKeyedMessage(PageMessage({QStringLiteral("B16")}, {}, {}, MessageIcon::Error),
                         f.FLanguage, f.FMessageText);
        return;
    }
    own->setText(f.FInfoText[4]);
    if (player.mode() == MediaMode::Playing) {
        player.stop();
        player.close();
    }
    player.setFileName(path);
    player.open();
    player.play();
    for (QPushButton* button : buttons)
        if (button != own)
            button->setText(f.FInfoText[5]);
}

} // namespace

void TMainForm::btn_autotestClick()
{
    ReportingErrors([&] { RunTestPlayback(*this, btn_autotest, fllst1); });
}

void TMainForm::btn_manualtestClick()
{
    ReportingErrors([&] { RunTestPlayback(*this, btn_manualtest, fllst2); });
}

void TMainForm::btn_ordertestClick()
{
    ReportingErrors([&] { RunTestPlayback(*this, btn_ordertest, fllst3); });
}
