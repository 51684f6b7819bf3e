#include "widgets/waitprogresswidget.h"

#include "widgets/circularprogress.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QTimer>
#include <QVBoxLayout>

WaitProgressWidget::WaitProgressWidget(QWidget *parent)
    : QWidget(parent), m_parent(parent), m_progress(new CircularProgress(this)),
      m_label(new QLabel(this)), m_timer(new QTimer(this))
{
    // The owner always sets its own text before showing the overlay.
    m_label->setText(QStringLiteral("正在升级，请稍等..."));
    m_label->setStyleSheet(QStringLiteral("color:#000000;"));
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSize(10);
    font.setWeight(60);
    font.setPixelSize(16);
    m_label->setFont(font);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    setAutoFillBackground(true);
    QColor backdrop(165, 165, 165);
    backdrop.setAlphaF(0.6);
    setBackgroundColor(backdrop);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_progress, 2, Qt::AlignCenter);
    layout->addWidget(m_label, 1);

    // The limit ends one wait: it never fires twice for one start().
    m_timer->setObjectName(QStringLiteral("limitTimer"));
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &WaitProgressWidget::onLimit);

    if (m_parent)
        m_parent->installEventFilter(this);
    hide();
    // The ring turns only while the overlay is shown.
    m_progress->setAnimationPaused(true);
}

void WaitProgressWidget::setText(const QString &text)
{
    m_label->setText(text);
    update();
}

void WaitProgressWidget::setTextColor(const QString &color)
{
    m_label->setStyleSheet(QStringLiteral("color:") + color + QStringLiteral(";"));
    update();
}

void WaitProgressWidget::setBackgroundColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(color));
    setPalette(pal);
    update();
}

void WaitProgressWidget::start(int ms)
{
    m_timer->start(ms);
    show();
}

void WaitProgressWidget::stop(bool isOk)
{
    m_timer->stop();
    hide();
    emit sig_finished(isOk);
}

bool WaitProgressWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_parent && event->type() == QEvent::Resize && !isHidden())
        coverParent();
    if (isKeyForCoveredWindow(watched, event)) {
        // Accepted: a shortcut override taken here lets no shortcut of the window fire.
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool WaitProgressWidget::isKeyForCoveredWindow(QObject *watched, QEvent *event) const
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        break;
    default:
        return false;
    }
    return !isHidden() && watched->isWidgetType()
           && static_cast<QWidget *>(watched)->window() == window();
}

void WaitProgressWidget::showEvent(QShowEvent *event)
{
    coverParent();
    m_progress->setAnimationPaused(false);
    // The keyboard goes to the focused widget, wherever the mouse is: the window's keys are
    // taken away for as long as the overlay shows.
    qApp->installEventFilter(this);
    QWidget::showEvent(event);
}

void WaitProgressWidget::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    m_progress->setAnimationPaused(true);
    QWidget::hideEvent(event);
}

void WaitProgressWidget::onLimit()
{
    // A wait that was already ended by hiding the overlay has nothing left to report.
    if (isHidden())
        return;
    m_timer->stop();
    hide();
    emit sig_finished(false);
}

void WaitProgressWidget::coverParent()
{
    if (!m_parent)
        return;
    setFixedSize(m_parent->size());
    raise();
}
