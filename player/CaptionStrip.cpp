/*
 * Moves a caption strip between the top and bottom of the vertical box layout it shares with a
 * panel, and reads and sets panel background and caption text colours through the palette and the
 * style sheet.
 */
#include "CaptionStrip.h"

#include <QBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace {
QBoxLayout* StripLayout(const QWidget* strip)
{
    QWidget* area = strip->parentWidget();
    return area ? qobject_cast<QBoxLayout*>(area->layout()) : nullptr;
}
} // namespace

void AlignStrip(QWidget* strip, bool top)
{
    QBoxLayout* layout = StripLayout(strip);
    // When there is no box layout, or the strip already sits where asked, nothing moves.
    if (!layout || StripAtTop(strip) == top)
        return;
    layout->removeWidget(strip);
    // After the removal count() is the number of remaining items, so a false top appends the strip
    // last.
    layout->insertWidget(top ? 0 : layout->count(), strip);
}

bool StripAtTop(const QWidget* strip)
{
    const QBoxLayout* layout = StripLayout(strip);
    // A strip alone in its layout never counts as at the top.
    return layout && layout->count() > 1 && layout->indexOf(strip) == 0;
}

QColor PanelColor(const QWidget* panel)
{
    return panel->palette().color(QPalette::Window);
}

void SetPanelColor(QWidget* panel, const QColor& color)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, color);
    panel->setPalette(palette);
}

QColor LabelColor(const QLabel* label)
{
    // The rule matches "color:" only at the start or after a ';', so a background-color entry is
    // not read as the text colour.
    static const QRegularExpression colorRule(QStringLiteral("(?:^|;)\\s*color:\\s*([^;]+)"));
    const QRegularExpressionMatch match = colorRule.match(label->styleSheet());
    return match.hasMatch() ? QColor(match.captured(1).trimmed())
                            : label->palette().color(QPalette::WindowText);
}

void SetLabelColor(QLabel* label, const QColor& color)
{
    // This replaces the whole style sheet: red gives "color: #ff0000; background: transparent",
    // which LabelColor reads back as #ff0000.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent").arg(color.name()));
}
