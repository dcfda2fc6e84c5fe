#pragma once
// The computations behind the list settings of the main window: which option boxes a play
// mode enables, the [Option] Play text, how a mode relabels the item boxes of the play page,
// the names of the system actions and the pending-action note of status panel 1, and the
// caption font style stored in [Caution] FontStyle.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

// The four option boxes in their order: chk1, chk2, chk_time, chk_random.
using OptionBoxStates = std::array<bool, 4>;

// The boxes a play mode (1 to 5) enables; all disabled for any other number.
OptionBoxStates OptionBoxesEnabledFor(int playMode);

// [Option] Play from the boxes that are enabled and checked: "1" or "0", "2" or "0", "3" or
// "0", "4" or "0".
QString PlayOptionsText(const OptionBoxStates& enabledAndChecked);

// Whether the stored [Option] Play value asks for box i (0 to 3): its digit anywhere in it.
bool PlayOptionRequested(const QString& stored, int box);

// How a play mode labels the boxes of the item playing (grp4) and the next item (grp5).
// Texts are indexes into FInfoText; -1 leaves the label's text as it is.
struct ModeLabels {
    int grp4Caption;
    int grp5Caption;
    int lbl11Text;    // -1 when hidden
    bool lbl11Shown;
    bool lblMTimeShown;
    int lbl9Text;
    bool lbl9Shown;
    bool lblNTimeShown;
    bool idShown;      // Label1, lbl_ID
    bool nextIdShown;  // Label2, lbl_Nid
    bool timedFolder;  // lbledt3, btn_Open enabled
    bool rotationFolder; // lbledt_cycle, btn_Open1 enabled
};
ModeLabels ModeLabelsFor(int playMode); // 1 to 5

// The name of a system action code: FStatusText entries 3 to 7 for codes 0 to 4, the digits
// of any other number.
QString SystemActionName(const QString& code, const QStringList& statusTexts);

// Status panel 1 at start-up from [Option] End, Date, Time and Schedule (each already read):
// the end-of-list action when End is set, else the dated action when it still lies ahead.
QString PendingActionNote(const QString& end, const QString& date, const QString& time,
                          const QString& schedule, const QDateTime& now,
                          const QStringList& statusTexts);

// [Caution] FontStyle: bold when it holds "1", italic when it holds "2"; when it holds
// neither the style is left as it was (changes is false).
struct StoredFontStyle {
    bool changes = false;
    bool bold = false;
    bool italic = false;
};
StoredFontStyle ParseFontStyle(const QString& stored);
