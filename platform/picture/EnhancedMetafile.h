#pragma once
// The enhanced metafile (EMF), turned into an SVG document by Debian's libemf2svg.
#include <QByteArray>

#include <optional>

// The drawing of an enhanced metafile as SVG; nothing when the records cannot be read to
// their end. EMF+ records are left to the plain records that such a file carries beside them.
std::optional<QByteArray> EnhancedMetafileToSvg(const QByteArray& metafile);
