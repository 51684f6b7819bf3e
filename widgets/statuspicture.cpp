#include "widgets/statuspicture.h"

#include <QLabel>
#include <QPixmap>

void showStatusPicture(QLabel *label, const QString &name)
{
    if (!label)
        return;
    const QPixmap picture(QStringLiteral(":/icon/%1.png").arg(name));
    // An empty picture cannot be scaled (Qt warns); shown as it is, it blanks the label.
    if (picture.isNull()) {
        label->setPixmap(picture);
        return;
    }
    label->setPixmap(picture.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}
