#pragma once

#include <QColor>
#include <QObject>
#include <QProgressBar>

class QParallelAnimationGroup;
class CircularProgress;

// The animated values of the ring; every change repaints the ring.
class CircularProgressDelegate : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qreal dashOffset WRITE setDashOffset READ dashOffset)
    Q_PROPERTY(qreal dashLength WRITE setDashLength READ dashLength)
    Q_PROPERTY(int angle WRITE setAngle READ angle)

public:
    explicit CircularProgressDelegate(CircularProgress *progress);

    void setDashOffset(qreal offset);
    qreal dashOffset() const { return m_dashOffset; }

    void setDashLength(qreal length);
    qreal dashLength() const { return m_dashLength; }

    void setAngle(int angle);
    int angle() const { return m_angle; }

private:
    CircularProgress *m_progress = nullptr;
    qreal m_dashOffset = 0.0;
    qreal m_dashLength = 89.0;
    int m_angle = 0;
};

// A ring that paints itself: a spinning dash while the progress is indeterminate,
// a static arc of the bar's value otherwise.
class CircularProgress : public QProgressBar
{
    Q_OBJECT
    Q_PROPERTY(qreal lineWidth WRITE setLineWidth READ lineWidth)
    Q_PROPERTY(int size WRITE setSize READ size)
    Q_PROPERTY(QColor color WRITE setColor READ color)

public:
    // The value of progressType that draws the spinning dash.
    static constexpr int Indeterminate = 1;

    explicit CircularProgress(QWidget *parent = nullptr);

    void setProgressType(int type);
    int progressType() const { return m_progressType; }

    void setUseThemeColors(bool value);
    bool useThemeColors() const { return m_useThemeColors; }

    void setLineWidth(qreal width);
    qreal lineWidth() const { return m_lineWidth; }

    // The ring's diameter in pixels (the widget's own size stays QWidget::size()).
    void setSize(int size);
    int size() const { return m_size; }

    void setColor(const QColor &color);
    QColor color() const;

    CircularProgressDelegate *delegate() const { return m_delegate; }

    // The animation runs from construction on; an owner that hides the ring for long pauses
    // it meanwhile, so that an unseen ring does not wake the program sixty times a second.
    void setAnimationPaused(bool paused);
    bool animationPaused() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintDisabled();
    void paintIndeterminate();
    void paintValueArc();

    CircularProgressDelegate *m_delegate = nullptr;
    QParallelAnimationGroup *m_animation = nullptr;
    int m_progressType = Indeterminate;
    QColor m_color;
    qreal m_lineWidth = 10.0;
    int m_size = 180;
    bool m_useThemeColors = true;
};
