// The enhanced metafile through libemf2svg: the records are checked from the header to the
// end-of-file record, then drawn into an SVG document in memory.
#include "EnhancedMetafile.h"

#include <cstdlib>
#include <emf2svg.h>

std::optional<QByteArray> EnhancedMetafileToSvg(const QByteArray& metafile)
{
    // The converter looks at the next record's type before it finds that a damaged file has
    // ended, a few bytes past the data: a copy with zeros after its end keeps that look inside
    // memory of ours. It is given the file's own length.
    constexpr qsizetype kSlack = 16;
    QByteArray records = metafile;
    records.append(kSlack, '\0');

    generatorOptions options{};
    options.svgDelimiter = true; // a whole document, not only its elements
    char* svg = nullptr;
    size_t length = 0;
    const int drawn =
        emf2svg(records.data(), static_cast<size_t>(metafile.size()), &svg, &length, &options);
    std::optional<QByteArray> result;
    if (drawn && svg)
        result = QByteArray(svg, static_cast<qsizetype>(length));
    std::free(svg);
    return result;
}
