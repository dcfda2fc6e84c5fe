#pragma once
// The key tables of the player's forms, and every MESSAGE key it shows, so that a test can
// check them against both language files.
#include "LanguageKeyTable.h"

const LanguageKeyTable& PlayerMainFormKeyTable();  // TForm1
const LanguageKeyTable& LanguageChooserKeyTable(); // TForm_Language, the first start

const QStringList& PlayerMessageKeys();
