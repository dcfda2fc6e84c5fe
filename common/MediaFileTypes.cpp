/*
 * Builds the masks and the open-dialog filter of the supported media from two fixed extension
 * lists, video first and then audio, and splits such a filter back into text and mask pairs.
 */
#include "MediaFileTypes.h"

namespace {

const QStringList& VideoTypes()
{
    static const QStringList types = {"mpg", "mpeg", "wmv", "avi", "dat", "vcr"};
    return types;
}

const QStringList& AudioTypes()
{
    static const QStringList types = {"mp3", "wma", "cda", "mdi"};
    return types;
}

QString MaskOf(const QStringList& types)
{
    QStringList masks;
    for (const QString& type : types)
        masks << QStringLiteral("*.") + type;
    // For example {"mp3","wma"} gives "*.mp3;*.wma".
    return masks.join(u';');
}

} // namespace

QString MediaFileTypesMask()
{
    return MaskOf(VideoTypes() + AudioTypes());
}

QString MediaFileTypesFilter()
{
    QStringList parts;
    parts << QStringLiteral("所有支持的媒体文件") << MediaFileTypesMask();
    parts << QStringLiteral("视频文件") << MaskOf(VideoTypes());
    parts << QStringLiteral("音频文件") << MaskOf(AudioTypes());
    for (const QString& type : VideoTypes() + AudioTypes()) {
        // Each type gets its own entry after the three group entries; for example "mp3" gives the
        // text "MP3文件(*.mp3)" and the mask "*.mp3".
        parts << type.toUpper() + QStringLiteral("文件(*.") + type + QStringLiteral(")");
        parts << QStringLiteral("*.") + type;
    }
    return parts.join(u'|');
}

QList<FilterEntry> SplitDialogFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QList<FilterEntry> entries;
    // Parts are taken two at a time, so a trailing text without a mask is dropped: "a|*.x|b" gives
    // one entry.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries.append({parts[i], parts[i + 1]});
    return entries;
}
