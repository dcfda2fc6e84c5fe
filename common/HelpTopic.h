#pragma once
// Showing a topic of the help file help.chm in the help viewer.
#include <QString>
#include <cstdint>

// Starts the help viewer on the topic (a page inside the help file, "filename.htm") and
// returns at once; false when the viewer could not be started.
bool ShowHelpTopic(const QString& helpFile, const QString& topic);

// The list manager's help command: help.chm of the program folder; when it is missing the
// operator locates it in an open dialog (not remembered). A cancelled dialog gives message B14,
// a viewer that cannot be started B3 and B31, both under caption A245 with the error icon,
// composed into messageText (the main window's FMessageText).
inline const QString kListManagerHelpTopic = QStringLiteral("filename.htm");
void ShowHelpLocatingFile(const QString& topic, uint8_t languageIndex, QString& messageText,
                          int systemMajorVersion);
