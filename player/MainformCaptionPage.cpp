// The caption page of the main window: its live preview, the apply that saves the caption
// settings, and the transfer of the caption style into the play window.
#include "Mainform.h"

#include "CaptionScroll.h"
#include "CaptionStrip.h"
#include "Clock.h"
#include "ColorText.h"
#include "Dialogs.h"
#include "MediaPlayer.h"
#include "OptionFile.h"
#include "PlayWindow.h"
#include "Timer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

// Wires the caption page's controls to their handlers, dropping each signal's arguments. Only the
// first position radio is connected: its toggled signal fires both when it is checked and when it
// is unchecked, so switching to the other radio also reruns the alignment. tmr_font is driven
// through its OnTimer callback rather than a Qt signal.
void TForm1::ConnectCaptionPage()
{
    connect(pgc1, &QTabWidget::currentChanged, this, [this] { pgc1Change(pgc1); });
    tmr_font->OnTimer = [this] { tmr_fontTimer(); };
    connect(rg_positionItem0, &QRadioButton::toggled, this,
            [this] { rg_positionClick(rg_position); });
    connect(chk3, &QCheckBox::toggled, this, [this] { chk3Click(chk3); });
    connect(btn1, &QPushButton::clicked, this, [this] { btn1Click(btn1); });
    connect(clrbx1, &QComboBox::currentIndexChanged, this, [this] { clrbx1Change(clrbx1); });
    connect(trckbr1, &QSlider::valueChanged, this, [this] { trckbr1Change(trckbr1); });
    connect(lbledt5, &QLineEdit::textChanged, this, [this] { lbledt5Change(lbledt5); });
    connect(btn_background, &QPushButton::clicked, this,
            [this] { btn_backgroundClick(btn_background); });
}

// ---------------------------------------------------------------- preview

void TForm1::pgc1Change(QObject*)
{
    // Leaving the font tab stops the preview timer, so the preview never scrolls while hidden.
    if (pgc1->currentWidget() != ts_font) {
        tmr_font->setEnabled(false);
        return;
    }
    lbl_font->adjustSize();
    // The label starts just past the panel's right edge, so the preview scrolls in from the right.
    lbl_font->move(pnl4->x() + pnl4->width(), lbl_font->y());
    // The panel stays one pixel taller than the label; btn1Click keeps the same rule after a font
    // change.
    pnl4->setFixedHeight(lbl_font->height() + 1);
    SetPanelColor(pnl4, clrbx1->currentData().value<QColor>());
    // Setting the edit's text can fire lbledt5Change, which copies it into the label. The check
    // below then overrides the label only when the text is not blank.
    lbledt5->setText(FExtraSubtitle);
    rg_positionClick(rg_position);
    if (!lbledt5->text().trimmed().isEmpty()) {
        lbl_font->setText(lbledt5->text());
        lbl_font->adjustSize();
    }
    QFont font = lbl_font->font();
    // The font family comes from the saved option, not from the font dialog, so unsaved dialog
    // choices are lost when the tab is shown again.
    font.setFamily(ReadOption(OptionKeys::CautionFontName));
    lbl_font->setFont(font);
    lbl_font->adjustSize();
    // The pace is restarted before the timer is enabled, so the first tick counts from this
    // moment.
    FPreviewPace.start(currentClock().monotonicMs());
    tmr_font->setEnabled(true);
}

void TForm1::tmr_fontTimer()
{
    // The number of pixels to move is asked of FPreviewPace from the monotonic time and the
    // current interval. ScrollCaption then computes the label's next left edge from the label's
    // and panel's positions and widths.
    const int pixels = FPreviewPace.due(currentClock().monotonicMs(), tmr_font->interval());
    const CaptionStep step =
        ScrollCaption(lbl_font->x(), lbl_font->width(), pnl4->x(), pnl4->width(), 0, 0, pixels);
    lbl_font->move(step.left, lbl_font->y());
}

void TForm1::rg_positionClick(QObject*)
{
    // The strip is aligned by whether the first position radio is unchecked, which is the same
    // choice btn2Click saves as CautionPosition "1".
    AlignStrip(pnl4, !rg_positionItem0->isChecked());
}

void TForm1::chk3Click(QObject*)
{
    // A checked chk3 turns captions off (btn2Click saves FSubtitleEnabled as its inverse), so the
    // two extra-text choices are disabled while it is checked.
    rb3->setEnabled(!chk3->isChecked());
    rb4->setEnabled(!chk3->isChecked());
}

void TForm1::btn1Click(QObject*)
{
    const std::optional<QFont> font = dialogs().chooseFont(lbl_font->font(), this);
    // A cancelled dialog leaves the label's font and the panel's height unchanged.
    if (!font)
        return;
    lbl_font->setFont(*font);
    lbl_font->adjustSize();
    pnl4->setFixedHeight(lbl_font->height() + 1);
}

void TForm1::clrbx1Change(QObject*)
{
    // Each colour combo entry carries its QColor as item data.
    SetPanelColor(pnl4, clrbx1->currentData().value<QColor>());
}

void TForm1::trckbr1Change(QObject*)
{
    // The slider value becomes the preview timer's interval. btn2Click saves it as CautionSpeed,
    // and TransferCaptionStyle copies the interval into the play window's timer.
    tmr_font->setInterval(trckbr1->value());
}

void TForm1::lbledt5Change(QObject*)
{
    // The label follows every edit of the text, including a blank one.
    lbl_font->setText(lbledt5->text());
    lbl_font->adjustSize();
}

// ---------------------------------------------------------------- apply

void TForm1::TransferCaptionStyle()
{
    // With no play window there is nothing to restyle.
    if (!Form2)
        return;
    Form2->tmr1->setInterval(tmr_font->interval());
    AlignStrip(Form2->pnl_font, StripAtTop(pnl4));
    Form2->pnl_font->setFixedHeight(pnl4->height());
    SetPanelColor(Form2->pnl_font, PanelColor(pnl4));
    Form2->lbl_font->setFont(lbl_font->font());
    SetLabelColor(Form2->lbl_font, LabelColor(lbl_font));
    Form2->lbl_font->adjustSize();
    // The play window's label is placed just past its panel's right edge at y 1, so it scrolls in
    // again with the new style.
    Form2->lbl_font->move(Form2->pnl_font->x() + Form2->pnl_font->width(), 1);
}

bool TForm1::AnyPlayerPlaying() const
{
    // Null players are skipped. The result is true as soon as any one of the three is in Playing
    // mode.
    for (const MediaPlayer* player : {mp1, mp2, IMP})
        if (player && player->mode() == MediaMode::Playing)
            return true;
    return false;
}

void TForm1::btn2Click(QObject*)
{
    // The page's choices are saved as option strings. Flags are written as "1" or "0";
    // CautionShowAddition is "0" when rb3 is checked.
    FSubtitleEnabled = !chk3->isChecked();
    WriteOption(OptionKeys::CautionUse,
                FSubtitleEnabled ? QStringLiteral("1") : QStringLiteral("0"));
    WriteOption(OptionKeys::CautionPosition,
                rg_positionItem1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    WriteOption(OptionKeys::CautionBackGround, ColorToString(PanelColor(pnl4)));
    WriteOption(OptionKeys::CautionSpeed, QString::number(trckbr1->value()));
    FScrollCycles = static_cast<int8_t>(csedt_cycles->value());
    WriteOption(OptionKeys::CautionCycles, QString::number(csedt_cycles->value()));
    WriteOption(OptionKeys::CautionText, lbledt5->text());
    WriteOption(OptionKeys::CautionShowAddition,
                rb3->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    // The length of the old extra text has to be taken before FExtraSubtitle is overwritten.
    // ReplaceExtraCaption receives it together with the new text.
    const int oldExtraLength = static_cast<int>(FExtraSubtitle.size());
    FExtraSubtitle = lbledt5->text().trimmed();

    const QFont font = lbl_font->font();
    WriteOption(OptionKeys::CautionFontName, font.family());
    // Fonts here are chosen by family and the script of the text, not by a character set:
    // the default character set says so.
    WriteOption(OptionKeys::CautionCharset, QStringLiteral("1"));
    // QFontInfo gives the point size of the font actually matched. QFont::pointSize would return
    // -1 for a font sized in pixels.
    WriteOption(OptionKeys::CautionFontSize, QString::number(QFontInfo(font).pointSize()));
    WriteOption(OptionKeys::CautionFontColor, ColorToString(LabelColor(lbl_font)));
    WriteOption(OptionKeys::CautionFontStyle, FontStyleText(font.bold(), font.italic()));

    // The options are saved even when no play window exists.
    if (!Form2)
        return;
    // With captions off, the style is not transferred and the caption is only hidden.
    if (!FSubtitleEnabled) {
        Form2->HideCaption();
        return;
    }
    TransferCaptionStyle();
    const QString caption =
        ReplaceExtraCaption(Form2->lbl_font->text(), oldExtraLength, FExtraSubtitle);
    Form2->SetCaptionText(caption);
    // Whether the new caption is hidden, resumed or left as it is depends on the caption, the
    // extra text, rb4 and whether any player is playing. Keep leaves the current visibility
    // untouched.
    switch (CaptionAfterApplying(caption, FExtraSubtitle, rb4->isChecked(), AnyPlayerPlaying())) {
    case CaptionAfterApply::Hide:
        Form2->HideCaption();
        break;
    case CaptionAfterApply::Show:
        Form2->ResumeCaption();
        break;
    case CaptionAfterApply::Keep:
        break;
    }
}
