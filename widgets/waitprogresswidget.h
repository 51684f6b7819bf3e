#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class CircularProgress;
class QLabel;
class QTimer;

// A translucent layer over its parent window with the ring and a text; it hides itself
// and reports failure when the operation takes longer than the limit given to start().
// While it is shown nothing in the window under it takes the mouse or the keyboard (a focused
// button would otherwise take Space, a shortcut its key); other windows, such as the boxes of
// the operation, keep theirs.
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
    // A key or shortcut event meant for the covered window.
    bool isKeyForCoveredWindow(QObject *watched, QEvent *event) const;

    QWidget *m_parent = nullptr;
    CircularProgress *m_progress = nullptr;
    QLabel *m_label = nullptr;
    QTimer *m_timer = nullptr;
};
