#pragma once
// Writes a key table section by section, in the order the form reads it.
#include "LanguageKeyTable.h"

class KeyTableBuilder {
public:
    // Following rows read this section with this buffer unless a row says otherwise.
    KeyTableBuilder& section(const char* name, int bufferSize)
    {
        section_ = QString::fromLatin1(name);
        bufferSize_ = bufferSize;
        return *this;
    }

    KeyTableBuilder& row(const char* key, const QStringList& targets, const char* defaultText,
                         int bufferSize = 0)
    {
        table_.push_back({section_, QString::fromLatin1(key), QString::fromUtf8(defaultText),
                          bufferSize > 0 ? bufferSize : bufferSize_, targets, -1});
        return *this;
    }

    // A row read from the file of one language whatever the language in force.
    KeyTableBuilder& fixedRow(const char* key, const QStringList& targets, const char* defaultText,
                              int fixedLanguage)
    {
        row(key, targets, defaultText);
        table_.back().fixedLanguage = fixedLanguage;
        return *this;
    }

    LanguageKeyTable take() { return std::move(table_); }

private:
    LanguageKeyTable table_;
    QString section_;
    int bufferSize_ = 0;
};
