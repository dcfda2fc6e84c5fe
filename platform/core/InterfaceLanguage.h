#pragma once
// The language of what the platform shows besides the programs' own language files: the
// texts of Qt's own dialogs and buttons, and the texts of our layers (data errors, refused
// filters, media and shutdown failures). The index is that of language.ini: 0 simplified,
// 1 traditional Chinese.
#include <QString>

// Installs Qt's translation and our layers' texts for the language, in place of those of
// an earlier call. Needs the application object.
void SetInterfaceLanguage(int languageIndex);

// A text of our layers in the interface language; the English text itself while no
// language is set (as in a test that sets none). Arguments (%1, %2) are filled in afterwards,
// so an engine's own detail keeps its wording.
QString LayerText(const char* source);
