/*
 * Turns a data-layer refusal into text for the operator: a duplicate key on playad.index or
 * slot.id becomes message B51 or B52 in the given language, and anything else keeps the layer's
 * own message.
 */
#include "DataErrorText.h"

#include "DataGridBinding.h"
#include "MessageText.h"

QString DataErrorText(const DataError& error, uint8_t languageIndex)
{
    if (error.cause() == DataError::Cause::DuplicateKey) {
        if (error.key() == QLatin1String("playad.index"))
            return GetMessageText(QStringLiteral("B51"), languageIndex);
        if (error.key() == QLatin1String("slot.id"))
            return GetMessageText(QStringLiteral("B52"), languageIndex);
    }
    return error.message();
}

void ShowDataError(const DataError& error, uint8_t languageIndex)
{
    ShowDefaultErrorBox(DataErrorText(error, languageIndex));
}
