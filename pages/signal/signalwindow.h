#pragma once

#include <QDialog>

#include <optional>

class PageHost;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QwtPlot;
struct SignalSample;

// The Signal window: RSRP, SINR and RSRQ of the signal history over the chosen span (5 min,
// 1 h, 24 h), no-service periods and the radio mode as bands on the time axis, the latest
// values large with their quality word, and the CSV export of the span shown. It reads only
// the history (no command of its own) and redraws when a reading joins it. Empty, it says
// why: no device, no service, no reading yet.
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

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildUi();
    void retranslate();
    void drawPlots(const QVector<SignalSample> &samples, qint64 fromMs, qint64 toMs);
    void showLatest(const std::optional<SignalSample> &latest);
    QString emptyReason() const;

    PageHost &host;
    QComboBox *spanCombo = nullptr;
    QLabel *spanLabel = nullptr;
    QLabel *latestValues = nullptr;
    QLabel *qualityWord = nullptr;
    QLabel *emptyText = nullptr;
    QPushButton *exportButton = nullptr;
    QStackedWidget *stack = nullptr;
    QwtPlot *plots[3] = {};
};
