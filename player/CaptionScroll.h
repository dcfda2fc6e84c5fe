#pragma once
// The rules of the rolling caption that need no window: one scroll step of the caption label,
// the text an item's caption shows, the caption after new caption settings are applied, and
// the stored font style.
#include <QString>
#include <cstdint>
#include <optional>

// One step of the caption label inside its strip: the label moves one pixel to the left; once
// it has left the strip on the left it enters again from the right, and that completes a pass.
struct CaptionStep {
    int left = 0;          // the label's new left edge
    int8_t count = 0;      // passes completed since the count was last reset
    bool finished = false; // the passes are done: hide the strip and stop scrolling
};

// left and width are the label's, stripLeft and stripWidth the strip's; cycles 0 (or below)
// scrolls without end. A label already past the left edge (its text got shorter while it was
// out of sight) counts as having left, so that it always comes back. With pixels above 1 the
// label takes that many steps at once (a tick that came late); it stops at the step that
// finishes its passes.
CaptionStep ScrollCaption(int left, int width, int stripLeft, int stripWidth, int8_t count,
                          int8_t cycles, int pixels = 1);

// The caption text of an item whose own caption is ad (nothing: null in the list): ad
// directly followed by the extra text; without an own caption the extra text alone when it is
// shown for every item, else nothing.
QString ItemCaptionText(const std::optional<QString>& ad, const QString& extra,
                        bool extraForEveryItem);

// Whether a caption text starts scrolling: captions are on and it is not blank.
bool CaptionShown(const QString& text, bool captionsOn);

// The caption shown once the extra text changes from one of oldExtraLength characters to
// newExtra: the first (length - oldExtraLength) characters are kept and newExtra appended.
QString ReplaceExtraCaption(const QString& caption, int oldExtraLength, const QString& newExtra);

// What the caption strip does after the caption settings are applied with captions on.
enum class CaptionAfterApply { Hide, Show, Keep };
// caption: the caption now shown (after ReplaceExtraCaption); extra: the new extra text;
// extraForEveryItem: rb4 checked; playing: one of the players reports the mode playing.
CaptionAfterApply CaptionAfterApplying(const QString& caption, const QString& extra,
                                       bool extraForEveryItem, bool playing);

// [Caution] FontStyle for a font: "0", "1" when bold, then "2" appended when italic.
QString FontStyleText(bool bold, bool italic);

// [Caution] FontStyle: bold when it holds "1", italic when it holds "2"; when it holds
// neither the style is left as it was (changes is false).
struct StoredFontStyle {
    bool changes = false;
    bool bold = false;
    bool italic = false;
};
StoredFontStyle ParseFontStyle(const QString& stored);
