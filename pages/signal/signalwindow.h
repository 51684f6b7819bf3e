#pragma once

#include "device/readchain.h"
#include "device/signalcsv.h"

#include <QDialog>
#include <QTimer>

#include <optional>

class PageHost;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QHideEvent;
class QwtPlot;

// The Signal window: RSRP, SINR and RSRQ of the signal history over the chosen span (5 min,
// 1 h, 24 h), no-service periods and the radio mode as bands on the time axis, the latest
// values large with their quality word, a readout of the time and values under the mouse, and
// the CSV export of the span shown. It redraws when a reading joins the history. Its only
// command is live mode's, for aiming the antenna: while Live is on and the window open it asks
// AT^HCSQ? once a second on the host's channel and adds each reading to the history; it goes
// off when the window closes or the device leaves. Empty, it says why: no device, no service,
// no reading yet.
class SignalWindow : public QDialog
{
    Q_OBJECT

public:
    explicit SignalWindow(PageHost &host, QWidget *parent = nullptr);
    ~SignalWindow() override;

    // The spans offered, in seconds: 5 min, 1 h, 24 h.
    static const int kSpans[3];
    void setSpanIndex(int index);
    // Draws the span ending now again (also after a language switch).
    void refresh();
    // Asks for a file name through the prompt seam and writes the span shown as CSV; false
    // when the user cancelled or the file could not be written (the user is told).
    bool exportCsv();
    // Live mode: on only while the window is shown and the device is open.
    void setLive(bool on);
    bool isLive() const { return liveTimer.isActive(); }
    // Its timer, for a hold while an operation or a box has the device (app/timerhold.h).
    QTimer *liveReadTimer() { return &liveTimer; }

protected:
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void retranslate();
    void drawPlots(const QVector<SignalSample> &samples, qint64 fromMs, qint64 toMs);
    void showLatest(const std::optional<SignalSample> &latest);
    QString emptyReason() const;
    // One live reading: AT^HCSQ? queued on the host's channel, into the history.
    void readLive();
    // The readout for the time under the mouse on a plot (ms since the epoch), or none.
    void showCursor(std::optional<double> msecs);
    QString valuesText(const SignalSample &sample) const;
    // The check box turned the kept history on or off: the setting and the history follow.
    void keepOnDiskToggled(bool on);

    PageHost &host;
    QComboBox *spanCombo = nullptr;
    QLabel *spanLabel = nullptr;
    QLabel *latestValues = nullptr;
    QLabel *qualityWord = nullptr;
    QLabel *emptyText = nullptr;
    QPushButton *exportButton = nullptr;
    QPushButton *liveButton = nullptr;
    QCheckBox *keepOnDisk = nullptr;
    QLabel *cursorReadout = nullptr;
    QTimer liveTimer;
    ReadChain liveChain;
    QVector<SignalSample> shown; // the samples of the span drawn last
    QStackedWidget *stack = nullptr;
    QwtPlot *plots[3] = {};
};
