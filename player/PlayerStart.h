#pragma once
// The player's start: one running player per user, from the first moment of the process. A
// second start finds the first one's main window by its title in either script, says so,
// brings that window to the top and ends.
#include "ProductTitle.h"
#include "SingleInstance.h"

#include <QString>

inline const QString kAlreadyRunningSimplified = QStringLiteral("VeskorLumarra已经运行！");
inline const QString kAlreadyRunningTraditional = QStringLiteral("VeskorLumarra已經運行！");
inline const QString kAlreadyRunningCaption = QStringLiteral("警告");

// True when another player runs: the warning was shown and its window asked to the top.
bool RefuseSecondStart(const QString& simplifiedTitle = kProductTitleSimplified,
                       const QString& traditionalTitle = kProductTitleTraditional,
                       const QString& key = QString::fromLatin1(kTopLevelWindowKey));

// Claims the player's place for this process before any form is made, so that a second start
// is refused also while this one still shows its language chooser; until the main window is
// published on `instance`, the title it is made with answers. False when another player holds
// the place: the warning was shown and its window asked to the top. When no place can be had
// at all the player runs without the rule, as a warning on the standard error says.
bool ClaimPlayerStart(SingleInstance& instance,
                      const QString& simplifiedTitle = kProductTitleSimplified,
                      const QString& traditionalTitle = kProductTitleTraditional);

// The application's box for an error that escaped the start; an empty message for anything
// that was not an exception.
void ShowExceptionBox(const QString& message);
