/*
 * Renders the tray picture by drawing SVG resources onto a transparent square, and bundles several
 * sizes into one icon. renderTrayPicture chooses the sources from the look's kind, drawSource
 * turns fractional rectangles into device pixels, and trayIcon calls renderTrayPicture once for
 * each size.
 */
#include "widgets/traypicture.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

// Draws the SVG source `name` into `target` (fractions of the square).
void drawSource(QPainter &painter, const QString &name, const QRectF &target, int side)
{
    QSvgRenderer renderer(QStringLiteral(":/iconsrc/%1.svg").arg(name));
    // A missing or unreadable source draws nothing and leaves its area transparent.
    if (!renderer.isValid())
        return;
    renderer.render(&painter, QRectF(target.x() * side, target.y() * side, target.width() * side,
                                     target.height() * side));
}

} // namespace

QImage renderTrayPicture(const TrayLook &look, int logicalSize, qreal devicePixelRatio)
{
    // The side is counted in device pixels: a logicalSize of 24 at ratio 1.5 gives 36, and qMax
    // keeps at least one pixel for a zero or negative size.
    const int side = qMax(1, qRound(logicalSize * devicePixelRatio));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The strip's pictures are 1.42 times as wide as high: across the whole width they
        // fill the lower 70 % of the square; the network type sits above the bars on the left.
        const QRectF bars(0.0, 0.30, 1.0, 0.70);
        switch (look.kind) {
        case TrayLook::Kind::NoDevice:
            drawSource(painter, QStringLiteral("tray_no_device"), QRectF(0, 0, 1, 1), side);
            break;
        case TrayLook::Kind::SimLocked:
            drawSource(painter, QStringLiteral("tray_sim_locked"), QRectF(0, 0, 1, 1), side);
            break;
        case TrayLook::Kind::Updating:
            drawSource(painter, QStringLiteral("tray_updating"), QRectF(0, 0, 1, 1), side);
            break;
        case TrayLook::Kind::NoService:
            drawSource(painter, QStringLiteral("out_of_range"), QRectF(0.0, 0.15, 1.0, 0.70), side);
            break;
        case TrayLook::Kind::Signal:
            // Levels outside 1 to 5 are clamped, so level 0 draws Lenel1 and level 7 draws Lenel5.
            drawSource(painter, QStringLiteral("Lenel%1").arg(qBound(1, look.level, 5)), bars,
                       side);
            if (look.networkType == QLatin1String("4G")
                || look.networkType == QLatin1String("5G")) {
                // The rectangle starts a little left of and above the square, so the image clips
                // the edges of the network-type picture.
                drawSource(painter, QStringLiteral("%1_communication").arg(look.networkType),
                           QRectF(-0.04, -0.02, 0.66, 0.465), side);
            }
            break;
        }
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QIcon trayIcon(const TrayLook &look)
{
    QIcon icon;
    // Each size is rendered at ratio 1.
    for (const int size : {16, 22, 24, 32, 44, 48, 64, 96})
        icon.addPixmap(QPixmap::fromImage(renderTrayPicture(look, size)));
    return icon;
}
