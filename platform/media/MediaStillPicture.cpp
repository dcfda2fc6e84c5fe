/*
 * Keeps its own copy of the picture and paints it stretched over the whole widget, or paints black
 * until a picture is set.
 */
#include "MediaStillPicture.h"

#include <QPainter>

MediaStillPicture::MediaStillPicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The widget paints every pixel itself, so Qt draws no background under it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MediaStillPicture::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void MediaStillPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (picture_.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(rect(), picture_);
}
