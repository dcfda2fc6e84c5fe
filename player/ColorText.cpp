/*
 * Converts between QColor and colour text. The sixteen names are tried first, without regard to
 * case; other text is read as a decimal or '$'-hexadecimal number with red in the low byte.
 */
#include "ColorText.h"

#include <array>

namespace {
struct NamedColor {
    const char* name;
    QRgb rgb;
};
constexpr std::array<NamedColor, 16> kNamedColors{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x800000},
    {"clGreen", 0x008000},
    {"clOlive", 0x808000},
    {"clNavy", 0x000080},
    {"clPurple", 0x800080},
    {"clTeal", 0x008080},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0xFF0000},
    {"clLime", 0x00FF00},
    {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0x00FFFF},
    {"clWhite", 0xFFFFFF},
}};

QColor FromBgr(quint32 value)
{
    // Red comes from the low byte and blue from the third, so 0x0000FF gives QColor(255, 0, 0).
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
} // namespace

std::optional<QColor> StringToColor(const QString& text)
{
    const QString t = text.trimmed();
    for (const NamedColor& c : kNamedColors)
        if (t.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return QColor::fromRgb(c.rgb);
    bool ok = false;
    const quint32 value = t.startsWith(u'$') ? t.mid(1).toUInt(&ok, 16) : t.toUInt(&ok, 10);
    // Text that is not a number, or a number above 0xFFFFFF, gives nothing.
    if (!ok || value > 0xFFFFFF)
        return std::nullopt;
    return FromBgr(value);
}

QString ColorToString(const QColor& color)
{
    // rgb() is opaque on both sides, so alpha is ignored and a listed colour always comes back as
    // its name.
    for (const NamedColor& c : kNamedColors)
        if (QColor::fromRgb(c.rgb).rgb() == color.rgb())
            return QString::fromLatin1(c.name);
    const quint32 bgr =
        quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
    // Other colours are packed as BGR and padded to eight hex digits: QColor(1, 2, 3) gives
    // "$00030201", which StringToColor reads back as the same colour.
    return QStringLiteral("$") + QString::number(bgr, 16).rightJustified(8, u'0').toUpper();
}
