#pragma once
// Opening a web page in the desktop's browser. Nothing is checked or reported: the command
// is given and the program goes on.
#include <QString>

// The maker's web address, shown as the About box's link.
inline const QString kMakerWebAddress = QStringLiteral("http://www.veskor.com/");
inline const QString kMakerWebAddressText = QStringLiteral("www.veskor.com");

void OpenWebPage(const QString& address);
