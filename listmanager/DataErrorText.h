#pragma once
// What a refusal of the data layer tells the operator: a code that another row already holds
// is named in the list manager's own words (a start that the timed list has already, a slot
// whose day and end another slot has), in the interface language; any other refusal in the
// layer's own words.
#include "DataError.h"

#include <cstdint>

QString DataErrorText(const DataError& error, uint8_t languageIndex);

// The program's default error box with that text.
void ShowDataError(const DataError& error, uint8_t languageIndex);

// Runs a step of a handler; a refusal of the data layer reaches the error box and ends it.
template <typename Work>
void Guarded(uint8_t languageIndex, Work work)
{
    try {
        work();
    } catch (const DataError& error) {
        ShowDataError(error, languageIndex);
    }
}
