#pragma once
// The drawing of the metafile fixtures tests/data/picture/back.wmf and back.emf (made by
// make_metafiles.py there): a 2:1 page, white, with a red rectangle in the middle, a blue
// square near the top left corner and a green bitmap on the right. A picture drawn upside
// down, mirrored, squeezed or off its place, or without its bitmap, shows the wrong colour at
// one of the spots below.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <gtest/gtest.h>

inline QString MetafileFixture(const QString& name)
{
    return QStringLiteral(TEST_DATA_DIR "/picture/") + name;
}

struct MetafileSpot {
    double x, y; // fractions of the page's width and height
    QColor colour;
    const char* what;
};

inline const MetafileSpot kMetafileSpots[] = {
    {0.50, 0.50, Qt::red, "the middle of the red rectangle"},
    {0.30, 0.30, Qt::red, "the red rectangle's top left part"},
    {0.125, 0.25, Qt::blue, "the blue square, top left"},
    {0.875, 0.70, Qt::green, "the green bitmap, right"},
    {0.875, 0.25, Qt::white, "the page, top right (blue here: mirrored)"},
    {0.125, 0.75, Qt::white, "the page, bottom left (blue here: upside down)"},
    {0.50, 0.10, Qt::white, "the page above the rectangle"},
    {0.90, 0.90, Qt::white, "the page, bottom right"},
};

// Whether the image shows the fixture's drawing filling `page` (its pixels): every spot within
// a small distance of its colour, as smoothing and the screen's depth allow.
inline void ExpectMetafileDrawing(const QImage& image, const QRect& page)
{
    ASSERT_FALSE(page.isEmpty());
    for (const MetafileSpot& spot : kMetafileSpots) {
        const QPoint at(page.left() + int(spot.x * page.width()),
                        page.top() + int(spot.y * page.height()));
        const QColor seen = image.pixelColor(at);
        const int distance = std::abs(seen.red() - spot.colour.red())
                             + std::abs(seen.green() - spot.colour.green())
                             + std::abs(seen.blue() - spot.colour.blue());
        EXPECT_LT(distance, 24) << spot.what << " at " << at.x() << "," << at.y() << " is "
                                << seen.name().toStdString() << ", not "
                                << spot.colour.name().toStdString();
    }
}
