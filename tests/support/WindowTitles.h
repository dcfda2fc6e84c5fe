#pragma once
// The titles of every window on the X display the test runs on, as xwininfo lists them: how a
// test sees the windows of another program, its message boxes included.
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

inline QStringList WindowTitles()
{
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!tree.waitForFinished(10000))
        return {};
    static const QRegularExpression named(QStringLiteral(R"re(^\s*0x[0-9a-f]+ "(.*)":)re"),
                                          QRegularExpression::MultilineOption);
    QStringList titles;
    const QString listing = QString::fromUtf8(tree.readAllStandardOutput());
    for (const QRegularExpressionMatch& m : named.globalMatch(listing))
        titles << m.captured(1);
    return titles;
}
