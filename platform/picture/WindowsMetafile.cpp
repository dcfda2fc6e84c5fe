// The plain metafile through libwmf: its SVG device plays the records into a stream in memory,
// and two faults of that device are mended in the document it writes. The library's headers
// define short macro names (U8, U16, ...) that clash with Qt's, so they come after every other
// header.
#include "WindowsMetafile.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>

#include <libwmf/api.h>
#include <libwmf/svg.h>

namespace {

// Owns the library's handle; everything the library allocated goes with it.
class WmfSession {
public:
    WmfSession()
    {
        wmfAPI_Options options{};
        options.function = wmf_svg_function;
        // Faults the library counts as harmless (a record it does not know) are passed over,
        // as its own converters do; its messages on stderr are left out: a failure is reported
        // by what it returns.
        const unsigned long flags =
            WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmf_api_create(&api_, flags, &options) != wmf_E_None && api_) {
            wmf_api_destroy(api_);
            api_ = nullptr;
        }
    }
    ~WmfSession()
    {
        if (api_)
            wmf_api_destroy(api_);
    }
    WmfSession(const WmfSession&) = delete;
    WmfSession& operator=(const WmfSession&) = delete;

    wmfAPI* api() const { return api_; }

private:
    wmfAPI* api_ = nullptr;
};

// A text of the metafile as it stands in its record: UTF-8 when it reads as such, otherwise
// in the ANSI code page of the Chinese desktop (936, of which GB 18030 is the superset).
QString MetafileText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("GB18030");
    return ansi(bytes);
}

// The device's document, mended so that it reads as SVG and draws what the records draw:
// - a bitmap's <image> carries both its place (x, y, width, height) and a transform that moves
//   it there once more, which puts it far off the page: the transform goes;
// - a text goes into the document as the record's bytes: characters of markup ("&", "<")
//   spoil the whole document, and bytes of another code page are no UTF-8. It is written as
//   the text it is, in UTF-8 with markup escaped.
QByteArray MendedSvg(const QByteArray& written)
{
    // Byte for byte, so that a text's bytes can be taken back as they were.
    QString document = QString::fromLatin1(written);
    static const QRegularExpression imageTransform(
        QStringLiteral(R"re((<image\s[^>]*?)\s+transform="matrix\([^)]*\)")re"));
    document.replace(imageTransform, QStringLiteral("\\1"));

    static const QRegularExpression text(QStringLiteral(R"re((<text\s[^>]*>)(.*?)(</text>))re"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QString mended;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : text.globalMatch(document)) {
        mended += QStringView(document).mid(done, match.capturedStart(2) - done);
        mended += MetafileText(match.captured(2).toLatin1()).toHtmlEscaped();
        done = match.capturedEnd(2);
    }
    mended += QStringView(document).mid(done);
    return mended.toUtf8();
}

} // namespace

std::optional<QByteArray> WindowsMetafileToSvg(const QByteArray& metafile)
{
    WmfSession session;
    wmfAPI* api = session.api();
    if (!api)
        return std::nullopt;
    // The library reads the bytes in place and never writes them.
    QByteArray bytes = metafile;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(bytes.data()), bytes.size())
        != wmf_E_None)
        return std::nullopt;
    wmfD_Rect bounds;
    float width = 0, height = 0;
    if (wmf_scan(api, 0, &bounds) != wmf_E_None || wmf_size(api, &width, &height) != wmf_E_None
        || !(width >= 1 && height >= 1 && width < 1e9f && height < 1e9f))
        return std::nullopt; // no area, or none that the document's size can hold

    wmf_svg_t* device = WMF_SVG_GetData(api);
    device->out = wmf_stream_create(api, nullptr); // nullptr: a stream in memory
    if (!device->out)
        return std::nullopt;
    device->Description = const_cast<char*>("");
    device->bbox = bounds;
    // The document's size sets the picture's proportions; it is drawn at the size it is shown.
    device->width = static_cast<unsigned int>(std::ceil(width));
    device->height = static_cast<unsigned int>(std::ceil(height));
    device->flags |= WMF_SVG_INLINE_IMAGES;
    const bool played = wmf_play(api, 0, &bounds) == wmf_E_None;

    char* svg = nullptr;
    unsigned long length = 0;
    wmf_stream_destroy(api, device->out, &svg, &length); // the text stays the library's
    device->out = nullptr;
    if (!played || !svg)
        return std::nullopt;
    return MendedSvg(QByteArray(svg, static_cast<qsizetype>(length)));
}
