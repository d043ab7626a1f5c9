#include "ui/pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace korvessa::ui {

QPixmap scenePicture(QSize size, qreal devicePixelRatio, QColor wash) {
    QSvgRenderer renderer(QStringLiteral(":/pictures/desert_town.svg"));
    // A view box the size of the part wanted keeps the scene at one picture pixel per pixel.
    const QRectF part(QPointF(0, 0), QSizeF(size));
    renderer.setViewBox(part);
    QPixmap picture(size * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, part);
    if (wash.alpha() > 0) {
        painter.fillRect(part, wash);
    }
    return picture;
}

} // namespace korvessa::ui
