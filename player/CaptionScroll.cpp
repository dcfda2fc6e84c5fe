/*
 * Stateless rules for the rolling caption: where the label goes next, which text an item shows,
 * and what the strip does after settings change. The label's left edge and pass count come back in
 * CaptionStep for the next call.
 */
#include "CaptionScroll.h"

namespace {
CaptionStep OneStep(int left, int width, int stripLeft, int stripWidth, int8_t count, int8_t cycles)
{
    CaptionStep step{left - 1, count, false};
    // Still reaching into the strip: left 10, width 50, stripLeft 0 gives 9 + 50 > 0, so it only
    // moves.
    if (step.left + width > stripLeft)
        return step;
    step.left = stripLeft + stripWidth;
    // Without a pass limit the count is never touched, so it cannot overflow int8_t.
    if (cycles > 0) {
        ++step.count;
        if (step.count >= cycles) {
            step.finished = true;
            // Back to 0, so a restarted scroll counts its passes afresh.
            step.count = 0;
        }
    }
    return step;
}
} // namespace

CaptionStep ScrollCaption(int left, int width, int stripLeft, int stripWidth, int8_t count,
                          int8_t cycles, int pixels)
{
    CaptionStep step{left, count, false};
    // Stops on the finishing step and drops the leftover pixels; pixels 0 or below returns the
    // input unchanged.
    for (int i = 0; i < pixels && !step.finished; ++i)
        step = OneStep(step.left, width, stripLeft, stripWidth, step.count, cycles);
    return step;
}

QString ItemCaptionText(const std::optional<QString>& ad, const QString& extra,
                        bool extraForEveryItem)
{
    if (!ad)
        return extraForEveryItem ? extra : QString();
    return *ad + extra;
}

bool CaptionShown(const QString& text, bool captionsOn)
{
    return captionsOn && !text.trimmed().isEmpty();
}

QString ReplaceExtraCaption(const QString& caption, int oldExtraLength, const QString& newExtra)
{
    // Clamped at 0: an old length longer than the caption leaves just newExtra.
    return caption.left(qMax(0, static_cast<int>(caption.size()) - oldExtraLength)) + newExtra;
}

CaptionAfterApply CaptionAfterApplying(const QString& caption, const QString& extra,
                                       bool extraForEveryItem, bool playing)
{
    // Equal lengths mean the caption holds nothing but the extra text.
    const bool extraOnly = caption.size() == extra.size();
    if (extraOnly && !extraForEveryItem)
        return CaptionAfterApply::Hide;
    return playing ? CaptionAfterApply::Show : CaptionAfterApply::Keep;
}

QString FontStyleText(bool bold, bool italic)
{
    QString style = bold ? QStringLiteral("1") : QStringLiteral("0");
    if (italic)
        style += u'2';
    return style;
}

StoredFontStyle ParseFontStyle(const QString& stored)
{
    StoredFontStyle style;
    style.bold = stored.contains(u'1');
    style.italic = stored.contains(u'2');
    style.changes = style.bold || style.italic;
    return style;
}
