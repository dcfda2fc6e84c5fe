/*
 * Turns the maintenance command's tab-separated standard output into the interface's Chinese
 * messages. linesOf picks out every line of one kind and returns the fields that follow the kind.
 * ReportedFault reads the first fault line into one sentence that names the file. ReportedRepair
 * builds a multi-line summary of a repair from the recovered, table, unread and left-out lines.
 * Both return an empty string when the report has nothing of their kind, and callers read that as
 * nothing to show.
 */
#include "CommandReport.h"

#include <QDir>
#include <QStringList>

namespace quarsel {

namespace {

const QString kInUse = QStringLiteral("数据库文件正被其他程序使用，请关闭该程序后重试：");
const QString kReadOnly =
    QStringLiteral("文件所在的位置只能读取（只读介质，或没有写入权限），无法在此写入：");
const QString kNoSpace = QStringLiteral("磁盘空间不足，无法写入：");
const QString kUnreadable = QStringLiteral("无法读取数据库文件：");
const QString kUnwritable = QStringLiteral("无法写入文件：");
const QString kRecovered =
    QStringLiteral("数据库已损坏。原文件未作改动，能读出的数据已恢复到新文件：");
const QString kTableRows = QStringLiteral("表 %1：恢复 %2 行");
const QString kTablePartial = QStringLiteral("（有部分数据已无法读出）");
const QString kTableUnread = QStringLiteral("表 %1：无法逐行读出，其中的数据未能恢复");
const QString kLeftOut =
    QStringLiteral("损坏文件中以下对象的定义无法使用，未在新文件中建立：");

// The name of a kind of object of a database's list of tables, as the operator reads it.
QString kindName(const QString& type)
{
    if (type == QLatin1String("table"))
        return QStringLiteral("表");
    if (type == QLatin1String("index"))
        return QStringLiteral("索引");
    if (type == QLatin1String("view"))
        return QStringLiteral("视图");
    if (type == QLatin1String("trigger"))
        return QStringLiteral("触发器");
    // An unknown type is passed through unchanged, so a new kind still shows, in the command's own
    // word.
    return type;
}

// The fields of every line of the report that starts with kind.
QList<QStringList> linesOf(const QString& report, const QString& kind)
{
    QList<QStringList> lines;
    // SkipEmptyParts drops blank lines, including the one after a trailing newline. A line counts
    // only with the kind plus at least one field, and takeFirst removes the kind, so every list
    // returned holds at least one field; e.g. "table\tSongs\t120\twhole" under kind "table" gives
    // {Songs, 120, whole}.
    for (const QString& line : report.split(u'\n', Qt::SkipEmptyParts)) {
        QStringList fields = line.split(u'\t');
        if (fields.size() >= 2 && fields.takeFirst() == kind)
            lines.append(fields);
    }
    return lines;
}

} // namespace

QString ReportedFault(const QString& report)
{
    const QList<QStringList> faults = linesOf(report, QStringLiteral("fault"));
    // Only the first fault line is read. A fault without a file, or with a cause not listed below,
    // yields empty, which callers take as no fault.
    if (faults.isEmpty() || faults.first().size() < 2)
        return QString();
    const QString& cause = faults.first()[0];
    // The path is shown with the platform's own separators, backslashes on Windows.
    const QString file = QDir::toNativeSeparators(faults.first()[1]);
    if (cause == QLatin1String("in-use"))
        return kInUse + file;
    if (cause == QLatin1String("read-only"))
        return kReadOnly + file;
    if (cause == QLatin1String("no-space"))
        return kNoSpace + file;
    if (cause == QLatin1String("unreadable"))
        return kUnreadable + file;
    if (cause == QLatin1String("unwritable"))
        return kUnwritable + file;
    return QString();
}

QString ReportedRepair(const QString& report)
{
    const QList<QStringList> recovered = linesOf(report, QStringLiteral("recovered"));
    // The recovered line is what marks a repair; without it, any table lines are ignored.
    if (recovered.isEmpty())
        return QString();
    QString text = kRecovered + u'\n' + QDir::toNativeSeparators(recovered.first()[0]) + u'\n';
    QStringList unread;
    // A table named by an unread line is shown as not recovered, even when it also has a table
    // line, and its row count is then left out.
    for (const QStringList& table : linesOf(report, QStringLiteral("unread")))
        unread.append(table[0]);
    for (const QStringList& table : linesOf(report, QStringLiteral("table"))) {
        // Table lines need name, row count and whole or partial; shorter ones are skipped.
        if (table.size() < 3)
            continue;
        if (unread.contains(table[0])) {
            text += u'\n' + kTableUnread.arg(table[0]);
            continue;
        }
        // E.g. the line "table Songs 120 partial" adds 表 Songs：恢复 120 行 followed by the partial
        // note.
        text += u'\n' + kTableRows.arg(table[0], table[1]);
        if (table[2] == QLatin1String("partial"))
            text += kTablePartial;
    }
    const QList<QStringList> leftOut = linesOf(report, QStringLiteral("left-out"));
    // The heading is added once, and only when at least one object was left out; value(1) gives an
    // empty name when a line has none.
    if (!leftOut.isEmpty())
        text += QStringLiteral("\n\n") + kLeftOut;
    for (const QStringList& entry : leftOut)
        text += u'\n' + kindName(entry[0]) + u' ' + entry.value(1);
    return text;
}

} // namespace quarsel
