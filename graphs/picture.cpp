/*
 * Makes the white square the graphs are drawn in and maps its pixels back to samples.
 */
#include "picture.h"

#include <QPainter>

QImage GRAPH_WhitePicture(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    if (image.isNull()) {
        return image;
    }
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(0, 0, PICTURE_SIZE, PICTURE_SIZE, QColor::fromRgb(COLOUR_WHITE));
    return image;
}

int GRAPH_SampleAt(int pixel) {
    if (pixel < 0 || pixel > PICTURE_LAST) {
        return -1;
    }
    // Pixels 200 and 201 both give sample 100.
    return pixel / 2;
}
