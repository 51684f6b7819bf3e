#include "widgets/statusstrip.h"

#include "widgets/statuspicture.h"

#include <QDynamicPropertyChangeEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QVariant>

namespace {

// A label of the strip: a fixed size for a picture, or a minimum size for the operator name.
QLabel *stripLabel(QWidget *parent, const char *name, QSize size, bool fixed)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumSize(size);
    if (fixed)
        label->setMaximumSize(size);
    return label;
}

} // namespace

StatusStrip::StatusStrip(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setStyleSheet(QStringLiteral(
        "QFrame#statusFrame { background-color: rgb(30,42,54); border-radius: 4px; }"));

    m_simStatus = stripLabel(this, "label_SIMStatus", QSize(80, 50), true);
    m_connectMode = stripLabel(this, "label_ConnectMode", QSize(71, 50), true);
    m_level = stripLabel(this, "label_Level", QSize(71, 50), true);
    m_operatorName = stripLabel(this, "label_operatorName", QSize(160, 50), false);
    m_temperature = stripLabel(this, "label_temperature", QSize(103, 50), true);
    m_powerMode = stripLabel(this, "label_PowerMdoeIndication", QSize(61, 50), true);

    // A click on the signal picture opens the Signal window (the filter is installed below).
    m_level->setCursor(Qt::PointingHandCursor);

    // The operator name comes from the network: text, never markup. It is drawn on the strip's
    // dark background.
    m_operatorName->setTextFormat(Qt::PlainText);
    QPalette palette = m_operatorName->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_operatorName->setPalette(palette);

    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("statusLayout"));
    layout->addWidget(m_simStatus);
    layout->addWidget(m_connectMode);
    layout->addWidget(m_level);
    layout->addWidget(m_operatorName);
    layout->addStretch();
    layout->addWidget(m_temperature);
    layout->addWidget(m_powerMode);

    // showStatusPicture keeps the name of the picture on its label: a change of it is a change
    // of the strip. The filter also takes the clicks on the signal picture.
    for (QLabel *label : {m_simStatus, m_connectMode, m_level, m_temperature, m_powerMode})
        label->installEventFilter(this);
}

QString StatusStrip::pictureName(const QLabel *label)
{
    if (!label)
        return QString();
    const QString shown = label->property(kStatusPictureProperty).toString();
    return shown.left(shown.indexOf(QLatin1Char('@')));
}

bool StatusStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName()
               == kStatusPictureProperty) {
        emit pictureChanged();
    } else if (watched == m_level && event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        emit signalPictureClicked();
    }
    return QFrame::eventFilter(watched, event);
}

void StatusStrip::clear()
{
    m_operatorName->setText(QString());
    for (QLabel *label : {m_temperature, m_level, m_simStatus, m_connectMode, m_powerMode})
        showStatusPicture(label, kBlankPicture);
}

