#pragma once
// Key tables: which texts of the language files a form reads, in the order it reads them, the
// built-in default of each (the simplified text shown when the file lacks the key), its
// lookup buffer, and what it sets. A form's ApplyLanguage walks its table in order and puts
// each text into every target of the row, whatever state the control is in.
//
// Targets name what a row sets:
//   "name"          the caption or text of the control with that object name
//   "name.label"    the label of an edit with its own label
//   "name.itemN"    item N of a radio group
//   "name.hint"     the hint of a control
//   "name.titleN"   the title of column N of a grid
//   "FInfoText[N]"  entry N of a kept-text array (FInfoText, FStatusText, FLabelText), or a
//                   kept text of its own ("FCounterText")
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

struct LanguageKeyRow {
    QString section;
    QString key;
    QString defaultText;
    int bufferSize = 0;
    QStringList targets;
    // -1: the language in force; 0 or 1: always that language's file (each language names
    // itself in its own script in both languages).
    int fixedLanguage = -1;
};

using LanguageKeyTable = std::vector<LanguageKeyRow>;

// The text of one row in the given language.
QString LookUpKeyRow(const LanguageKeyRow& row, uint8_t languageIndex);

// Looks up every row in order and hands each text to apply(row, text).
template <class Apply>
void ApplyKeyTable(const LanguageKeyTable& table, uint8_t languageIndex, Apply&& apply)
{
    for (const LanguageKeyRow& row : table)
        apply(row, LookUpKeyRow(row, languageIndex));
}

// The table of the about box, which both programs show. Each program declares its own.
const LanguageKeyTable& AboutBoxKeyTable(); // TAboutBox
