/*
 * Looks up texts of the MESSAGE section, joins them, and shows them in a box through the dialogs
 * service, keeping the composed text in the caller's messageText.
 */
#include "MessageText.h"

#include "LanguageText.h"

QString GetMessageText(const QString& key, uint8_t languageIndex)
{
    // Every missing key gives kMessageReadError, so a message made of two missing keys shows that
    // text twice.
    return GetLanguageText(QStringLiteral("MESSAGE"), key, kMessageReadError, kMessageBuffer,
                           languageIndex);
}

QString ComposeMessageText(const QStringList& keys, const QString& joint, uint8_t languageIndex)
{
    QStringList texts;
    for (const QString& key : keys)
        texts << GetMessageText(key, languageIndex);
    // An empty key list gives an empty text.
    return texts.join(joint);
}

MessageAnswer ShowKeyedMessage(const KeyedMessage& message, uint8_t languageIndex,
                               QString& messageText, QWidget* owner)
{
    // messageText is set before the box opens, so the caller's copy holds the text for as long as
    // the box is shown.
    messageText = ComposeMessageText(message.keys, message.joint, languageIndex);
    // An empty captionKey uses fixedCaption; any other key is looked up like a message text and
    // falls back to the read-error text.
    const QString caption = message.captionKey.isEmpty()
                                ? message.fixedCaption
                                : GetMessageText(message.captionKey, languageIndex);
    MessageBoxRequest request;
    request.text = messageText;
    request.caption = caption;
    request.icon = message.icon;
    request.buttons = message.buttons;
    request.defaultButton = message.defaultButton;
    request.topmost = message.topmost;
    request.owner = owner;
    return dialogs().messageBox(request);
}
