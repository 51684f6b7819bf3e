#include "widgets/circularprogress.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPen>
#include <QPropertyAnimation>
#include <QVector>

namespace {

const QColor kThemeColor(37, 177, 218);
const QColor kTrackColor(165, 165, 165);
const QColor kDisabledColor(186, 186, 186);

// One full turn of the dash animation.
constexpr int kCycleMs = 2050;

QPen ringPen(qreal width, const QColor &color)
{
    QPen pen(color);
    pen.setCapStyle(Qt::RoundCap);
    pen.setWidthF(width);
    return pen;
}

} // namespace

CircularProgressDelegate::CircularProgressDelegate(CircularProgress *progress)
    : QObject(progress), m_progress(progress)
{
}

void CircularProgressDelegate::setDashOffset(qreal offset)
{
    m_dashOffset = offset;
    m_progress->update();
}

void CircularProgressDelegate::setDashLength(qreal length)
{
    m_dashLength = length;
    m_progress->update();
}

void CircularProgressDelegate::setAngle(int angle)
{
    m_angle = angle;
    m_progress->update();
}

CircularProgress::CircularProgress(QWidget *parent)
    : QProgressBar(parent), m_delegate(new CircularProgressDelegate(this)),
      m_animation(new QParallelAnimationGroup(this))
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);

    auto *length = new QPropertyAnimation(m_delegate, "dashLength", m_animation);
    length->setEasingCurve(QEasingCurve::InOutQuad);
    length->setStartValue(0.1);
    length->setKeyValueAt(0.15, 0.2);
    length->setKeyValueAt(0.6, 20.0);
    length->setKeyValueAt(0.7, 20.0);
    length->setEndValue(20.0);
    length->setDuration(kCycleMs);

    auto *offset = new QPropertyAnimation(m_delegate, "dashOffset", m_animation);
    offset->setEasingCurve(QEasingCurve::InOutSine);
    offset->setStartValue(0.0);
    offset->setKeyValueAt(0.15, 0.0);
    offset->setKeyValueAt(0.6, -7.0);
    offset->setKeyValueAt(0.7, -7.0);
    offset->setEndValue(-25.0);
    offset->setDuration(kCycleMs);

    auto *angle = new QPropertyAnimation(m_delegate, "angle", m_animation);
    angle->setStartValue(0);
    angle->setEndValue(719);
    angle->setDuration(kCycleMs);

    m_animation->addAnimation(length);
    m_animation->addAnimation(offset);
    m_animation->addAnimation(angle);
    m_animation->setLoopCount(-1);
    m_animation->start();
}

void CircularProgress::setAnimationPaused(bool paused)
{
    if (paused && m_animation->state() == QAbstractAnimation::Running)
        m_animation->pause();
    else if (!paused && m_animation->state() == QAbstractAnimation::Paused)
        m_animation->resume();
}

bool CircularProgress::animationPaused() const
{
    return m_animation->state() == QAbstractAnimation::Paused;
}

void CircularProgress::setProgressType(int type)
{
    m_progressType = type;
    update();
}

void CircularProgress::setUseThemeColors(bool value)
{
    m_useThemeColors = value;
    update();
}

void CircularProgress::setLineWidth(qreal width)
{
    m_lineWidth = width;
    update();
    updateGeometry();
}

void CircularProgress::setSize(int size)
{
    m_size = size;
    update();
    updateGeometry();
}

void CircularProgress::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QColor CircularProgress::color() const
{
    if (!m_useThemeColors && m_color.isValid())
        return m_color;
    return kThemeColor;
}

QSize CircularProgress::sizeHint() const
{
    const int side = static_cast<int>(m_size + m_lineWidth + 8);
    return QSize(side, side);
}

void CircularProgress::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)

    if (!isEnabled())
        paintDisabled();
    else if (m_progressType == Indeterminate)
        paintIndeterminate();
    else
        paintValueArc();
}

void CircularProgress::paintDisabled()
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(ringPen(m_lineWidth, kDisabledColor));

    const QPointF c = QRectF(rect()).center();
    painter.drawLine(c + QPointF(-20, -20), c + QPointF(20, 20));
    painter.drawLine(c + QPointF(20, -20), c + QPointF(-20, 20));
}

void CircularProgress::paintIndeterminate()
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2, height() / 2);
    painter.rotate(m_delegate->angle());

    const int radius = m_size / 2;
    QPen pen = ringPen(m_lineWidth, kTrackColor);
    painter.setPen(pen);
    painter.drawEllipse(QPoint(0, 0), radius, radius);

    // The pattern is in pen widths, scaled with the ring so the dash keeps its share
    // of the circle whatever the diameter.
    const QVector<qreal> pattern{m_size * m_delegate->dashLength() / 50,
                                 static_cast<qreal>(30 * m_size / 50)};
    pen.setColor(color());
    pen.setDashPattern(pattern);
    pen.setDashOffset(m_size * m_delegate->dashOffset() / 50);
    painter.setPen(pen);
    painter.drawEllipse(QPoint(0, 0), radius, radius);
}

void CircularProgress::paintValueArc()
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF ring((width() - m_size) / 2.0, (height() - m_size) / 2.0, m_size, m_size);
    QPen pen = ringPen(m_lineWidth, kTrackColor);
    painter.setPen(pen);
    painter.drawEllipse(ring);

    // A range of zero width (busy bar) or a value below it (reset bar) shows the track only.
    const qreal range = static_cast<qreal>(maximum()) - minimum();
    if (range <= 0 || value() < minimum())
        return;
    const qreal share = (static_cast<qreal>(value()) - minimum()) / range;
    if (share <= 0)
        return;

    // From twelve o'clock, clockwise.
    QPainterPath arc;
    arc.arcMoveTo(ring, 90);
    arc.arcTo(ring, 90, -360 * share);
    pen.setColor(color());
    painter.setPen(pen);
    painter.drawPath(arc);
}
