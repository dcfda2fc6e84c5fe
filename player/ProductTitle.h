#pragma once
// The player's product title in the script of the interface language: the main window's
// caption, the application title, the tray hint and the title a second start looks for.
#include <QString>
#include <cstdint>

inline const QString kProductTitleSimplified = QStringLiteral("VeskorLumarra");
inline const QString kProductTitleTraditional = QStringLiteral("VeskorLumarra");

// 0: simplified script; any other index: traditional script.
inline QString ProductTitle(uint8_t languageIndex)
{
    return languageIndex == 0 ? kProductTitleSimplified : kProductTitleTraditional;
}
