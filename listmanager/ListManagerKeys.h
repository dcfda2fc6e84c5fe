#pragma once
// The key tables of the list manager's forms, and every MESSAGE key it shows, so that a test
// can check them against both language files. The handler that shows a message gives its
// order, joints, caption and icon; the message list only names the keys.
#include "LanguageKeyTable.h"

const LanguageKeyTable& MainFormKeyTable(); // TMainForm
const LanguageKeyTable& SetTimeKeyTable();  // TForm_SetTime
const LanguageKeyTable& CautionKeyTable();  // TForm_Caution

const QStringList& ListManagerMessageKeys();
