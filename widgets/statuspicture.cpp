#include "widgets/statuspicture.h"

#include <QLabel>
#include <QPixmap>
#include <QVariant>

void showStatusPicture(QLabel *label, const QString &name)
{
    if (!label)
        return;
    // The strip is refreshed every second: a picture already shown at this size is not loaded,
    // scaled and repainted again.
    const QString shown =
        QStringLiteral("%1@%2x%3").arg(name).arg(label->width()).arg(label->height());
    if (label->property(kStatusPictureProperty).toString() == shown
        && (name == kBlankPicture || !label->pixmap(Qt::ReturnByValue).isNull())) {
        return;
    }
    label->setProperty(kStatusPictureProperty, shown);
    const QPixmap picture(QStringLiteral(":/icon/%1.png").arg(name));
    // An empty picture cannot be scaled (Qt warns); shown as it is, it blanks the label.
    if (picture.isNull()) {
        label->setPixmap(picture);
        return;
    }
    label->setPixmap(picture.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}
