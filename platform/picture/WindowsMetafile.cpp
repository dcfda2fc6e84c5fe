// The plain metafile through libwmf: its SVG device plays the records into a stream in memory.
// The library's headers define short macro names (U8, U16, ...) that clash with Qt's, so they
// come after every other header.
#include "WindowsMetafile.h"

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
        // Records the player does not know are passed over, as the library's own converters
        // do; its messages on stderr are left out: a failure is reported by what it returns.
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
    return QByteArray(svg, static_cast<qsizetype>(length));
}
