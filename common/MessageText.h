#pragma once
// Message texts (section MESSAGE of the language files) and the message boxes composed from
// them: one to three texts joined by a fixed joint, a caption from another MESSAGE key (A245
// for most) or a built-in caption, an icon, buttons, and as a rule on top of other windows.
#include "Dialogs.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

// What every message key falls back to when the language file lacks it.
inline const QString kMessageReadError = QStringLiteral("读取信息内容出现错误！");
// The general caption key of both programs.
inline const QString kGeneralCaptionKey = QStringLiteral("A245");

// The text of a message key in the language of the index (the main windows' GetMessageText).
QString GetMessageText(const QString& key, uint8_t languageIndex);

// The texts of the keys in order, joined by joint ("\n\n" a new paragraph, "\n" a new line).
QString ComposeMessageText(const QStringList& keys, const QString& joint, uint8_t languageIndex);

struct KeyedMessage {
    QStringList keys;                        // message keys, in the order shown
    QString joint = QStringLiteral("\n\n");  // between two texts
    QString captionKey = kGeneralCaptionKey; // MESSAGE key of the caption; empty: fixedCaption
    QString fixedCaption;                    // a caption built into the program
    MessageIcon icon = MessageIcon::Error;
    MessageButtons buttons = MessageButtons::Ok;
    int defaultButton = 0;
    bool topmost = true;
};

// Composes the message into messageText (the main window's FMessageText, which keeps the box
// being shown), then shows it owned by owner (none in the list manager) and returns the answer.
MessageAnswer ShowKeyedMessage(const KeyedMessage& message, uint8_t languageIndex,
                               QString& messageText, QWidget* owner = nullptr);
