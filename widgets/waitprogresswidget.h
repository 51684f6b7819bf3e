#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class CircularProgress;
class QLabel;
class QTimer;

// A translucent layer over its parent window with the ring and a text; it hides itself
// and reports failure when the operation takes longer than the limit given to start().
class WaitProgressWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WaitProgressWidget(QWidget *parent = nullptr);

    void setText(const QString &text);
    void setTextColor(const QString &color);
    void setBackgroundColor(const QColor &color);

    void start(int ms);
    void stop(bool isOk);

signals:
    void sig_finished(bool isOk);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void onLimit();
    void coverParent();

    QWidget *m_parent = nullptr;
    CircularProgress *m_progress = nullptr;
    QLabel *m_label = nullptr;
    QTimer *m_timer = nullptr;
};
