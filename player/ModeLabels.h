#pragma once
// How a play mode labels the boxes of the item playing (grp4) and the next item (grp5) on the
// play page, and which of the two media folders it uses.
#include "PlayMode.h"

// Texts are indexes into FInfoText; -1 leaves the label's text as it is.
struct ModeLabels {
    int grp4Caption;
    int grp5Caption;
    int lbl11Text; // -1 when hidden
    bool lbl11Shown;
    bool lblMTimeShown;
    int lbl9Text;
    bool lbl9Shown;
    bool lblNTimeShown;
    bool idShown;        // Label1, lbl_ID
    bool nextIdShown;    // Label2, lbl_Nid
    bool timedFolder;    // lbledt3, btn_Open enabled
    bool rotationFolder; // lbledt_cycle, btn_Open1 enabled
};
ModeLabels ModeLabelsFor(PlayMode playMode); // mode 1's for Unset
