#pragma once
// The plain Windows metafile (WMF, placeable or not), turned into an SVG document by Debian's
// libwmf.
#include <QByteArray>

#include <optional>

// The drawing of a plain metafile as SVG, bitmaps included in the document; nothing when its
// records cannot be read.
std::optional<QByteArray> WindowsMetafileToSvg(const QByteArray& metafile);
