#pragma once
// The media both programs accept, and the open-dialog filter that offers them: all supported
// files, video, audio, then one entry per type. The same text fills the file-type boxes of
// the list pages.
#include <QString>
#include <QStringList>

// "text|masks|text|masks|..." in the form of the designs' dialog filters.
QString MediaFileTypesFilter();
// The mask of all supported files: "*.mpg;*.mpeg;...".
QString MediaFileTypesMask();

struct FilterEntry {
    QString text;
    QString mask;
};
// A dialog filter split into its entries.
QList<FilterEntry> SplitDialogFilter(const QString& filter);
