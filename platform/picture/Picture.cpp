// A picture as read from a file: a raster image, or a drawing rendered at the size it is shown.
#include "Picture.h"

#include <QPainter>
#include <QSvgRenderer>

Picture::Picture(QImage image) : image_(std::move(image))
{
}

Picture Picture::fromSvg(const QByteArray& svg)
{
    auto drawing = std::make_shared<QSvgRenderer>(svg);
    Picture picture;
    // A renderer that cannot parse the document or has no area is dropped, so both members stay
    // empty and isNull reports true.
    if (drawing->isValid() && !drawing->defaultSize().isEmpty())
        picture.drawing_ = std::move(drawing);
    return picture;
}

bool Picture::isNull() const
{
    return image_.isNull() && !drawing_;
}

QSize Picture::size() const
{
    return drawing_ ? drawing_->defaultSize() : image_.size();
}

QImage Picture::fittedInto(const QSize& area) const
{
    if (isNull() || area.isEmpty())
        return {};
    if (!drawing_)
        return image_.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Proportions kept: a 200×100 drawing in a 50×50 area renders at 50×25 rather than filling the
    // area.
    const QSize fitted = size().scaled(area, Qt::KeepAspectRatio);
    // An extreme proportion can round one side down to zero, and an empty size yields a null
    // image.
    if (fitted.isEmpty())
        return {};
    QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing_->render(&painter, QRectF(QPointF(0, 0), QSizeF(fitted)));
    return image;
}
