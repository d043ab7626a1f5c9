#include "ui/look/pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace korvessa::ui {

QPixmap scenePicture(QRect part, qreal devicePixelRatio, QColor wash) {
    QSvgRenderer renderer(QStringLiteral(":/pictures/desert_town.svg"));
    // A view box the size of the part wanted keeps the scene at one picture pixel per pixel.
    renderer.setViewBox(part);
    const QRectF target(QPointF(0, 0), QSizeF(part.size()));
    QPixmap picture(part.size() * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, target);
    if (wash.alpha() > 0) {
        painter.fillRect(target, wash);
    }
    return picture;
}

} // namespace korvessa::ui
