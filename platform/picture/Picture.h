#pragma once
// A picture as read from a file: a raster image, or a drawing (a metafile) that is drawn afresh
// at the size it is shown, so that it stays sharp however large it is shown.
#include <QByteArray>
#include <QImage>
#include <QSize>

#include <memory>

class QSvgRenderer;

class Picture {
public:
    Picture() = default;
    explicit Picture(QImage image);
    // A drawing given as an SVG document; a null picture when Qt SVG cannot read it or it has
    // no area.
    static Picture fromSvg(const QByteArray& svg);

    bool isNull() const;
    // Its own size in pixels.
    QSize size() const;
    // The picture as large as fits into `area` with its proportions kept. What a drawing leaves
    // untouched stays transparent, as a metafile draws only what its records draw.
    QImage fittedInto(const QSize& area) const;

private:
    QImage image_;
    std::shared_ptr<QSvgRenderer> drawing_;
};
