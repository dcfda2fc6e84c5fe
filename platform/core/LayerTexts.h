#pragma once
// The texts of our layers in both Chinese forms, keyed by their English text as the code
// writes it (see LayerText).

struct LayerTextEntry {
    const char* source;
    const char* simplified;
    const char* traditional;
};

// Every entry, in no particular order.
const LayerTextEntry* LayerTextTable(int* count);

// The text in the form of the language index (0 simplified, 1 traditional); null when the
// table has no such text.
const char* LayerTranslation(const char* source, int languageIndex);
