/*
 * Shows the signal history over the chosen span (5 minutes, 1 hour or 24 hours, ending now) as
 * three plots, RSRP, SINR and RSRQ. Each plot has an LTE curve, an NR curve, and shaded bands
 * where the radio mode is not LTE. refresh pulls the span's samples from the host's SignalHistory,
 * updates the latest-values line and the quality word, and then either draws the plots or shows a
 * text saying why there is nothing to draw. It runs on a span change, on a language change, and on
 * each sampleAdded while the window is visible. Live mode reads the signal once a second through
 * liveChain and adds each parsed reading to the history, which then redraws through sampleAdded.
 * Mouse moves over a plot canvas reach eventFilter, which asks showCursor for the reading nearest
 * the pointer among the samples last drawn.
 */
#include "pages/signal/signalwindow.h"

#include "device/signalcsv.h"
#include "pages/common/pagehost.h"
#include "pages/common/programsettings.h"
#include "pages/common/prompt.h"
#include "pages/common/signalhistory.h"
#include "widgets/statusstrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <qwt_date.h>
#include <qwt_date_scale_draw.h>
#include <qwt_date_scale_engine.h>
#include <qwt_picker_machine.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_picker.h>
#include <qwt_plot_zoneitem.h>
#include <qwt_scale_draw.h>

using Answers::RadioMode;

// Spans in seconds: 300, 3600 and 86400. They are indexed by spanCombo's current index, so their
// order must match the item texts set in retranslate.
const int SignalWindow::kSpans[3] = {5 * 60, 60 * 60, 24 * 60 * 60};

namespace {

// One plot: the LTE value and the NR value of a quantity.
struct Quantity
{
    // A pointer to a member of SignalValues, so that addCurves can read one optional field from
    // every sample.
    std::optional<double> Answers::SignalValues::*lte;
    std::optional<double> Answers::SignalValues::*nr;
};
// The order matches the y-axis titles in retranslate (RSRP, SINR, RSRQ), since drawPlots pairs
// kQuantities[i] with plots[i].
const Quantity kQuantities[3] = {
    {&Answers::SignalValues::lteRsrpDbm, &Answers::SignalValues::nrRsrpDbm},
    {&Answers::SignalValues::lteSinrDb, &Answers::SignalValues::nrSinrDb},
    {&Answers::SignalValues::lteRsrqDb, &Answers::SignalValues::nrRsrqDb},
};

const QColor kLteColor(0x1f, 0x5f, 0xbf);
const QColor kNrColor(0xe0, 0x6c, 0x00);

// These are translucent fills (alpha 70 or 45), so the curves and grid stay visible through a
// band; the hues match the legend set in retranslate.
QColor bandColor(RadioMode mode)
{
    switch (mode) {
    case RadioMode::NoService:
        return QColor(0xd0, 0x30, 0x30, 70);
    case RadioMode::Nr5gNsa:
        return QColor(0x30, 0xa0, 0x50, 45);
    case RadioMode::Nr5gSa:
        return QColor(0x80, 0x40, 0xc0, 45);
    // LTE gets no band: drawPlots skips zone items for it, and the transparent colour is only the
    // fallthrough.
    case RadioMode::Lte:
        break;
    }
    return QColor(Qt::transparent);
}

// The runs of samples that carry the value: one curve each, so that a gap stays a gap.
void addCurves(QwtPlot *plot, const QVector<SignalSample> &samples,
               std::optional<double> Answers::SignalValues::*value, const QColor &color)
{
    // Collects consecutive points that have a value; a sample without one ends the run. Example:
    // values 1, 2, none, 3 give one curve of two points and one single-point curve.
    QVector<QPointF> run;
    const auto flush = [&] {
        if (run.isEmpty())
            return;
        // The curve is attached to, and owned by, the plot; the next drawPlots removes and deletes
        // it through detachItems.
        auto *curve = new QwtPlotCurve;
        curve->setPen(color, 2);
        // A long run (the 24-hour span) is drawn without antialiasing, its points that fall
        // on one pixel filtered out: it would cost more than a frame otherwise.
        const bool dense = run.size() > 2000;
        // 2000 points is about 33 minutes of once-a-second live readings, so only the 24-hour span
        // usually crosses it.
        curve->setRenderHint(QwtPlotItem::RenderAntialiased, !dense);
        curve->setPaintAttribute(QwtPlotCurve::FilterPoints, dense);
        curve->setSamples(run);
        // A single point drawn in the default line style would leave nothing visible, so it is
        // drawn as a dot.
        if (run.size() == 1)
            curve->setStyle(QwtPlotCurve::Dots);
        curve->attach(plot);
        run.clear();
    };
    for (const SignalSample &s : samples) {
        const std::optional<double> &v = s.reading.values.*value;
        if (!v) {
            flush();
            continue;
        }
        // The x value is milliseconds since the epoch, the same unit as the axis scale set in
        // drawPlots and the value eventFilter passes to showCursor.
        run << QPointF(QwtDate::toDouble(s.timeUtc), *v);
    }
    flush();
}

// The vertical line that follows the mouse over a plot; the values are in the readout.
class CursorLine : public QwtPlotPicker
{
public:
    // The picker is always on and uses a tracker state machine, so the dashed vertical line
    // follows the mouse without any button pressed. Its QObject parent is the canvas, which owns
    // it.
    explicit CursorLine(QWidget *canvas)
        : QwtPlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::VLineRubberBand,
                        QwtPicker::AlwaysOn, canvas)
    {
        setStateMachine(new QwtPickerTrackerMachine);
        setRubberBandPen(QPen(QColor(0x60, 0x60, 0x60), 1, Qt::DashLine));
    }

protected:
    // Returns an empty text so that no tracker label is painted next to the line; the values
    // appear in cursorReadout instead.
    QwtText trackerTextF(const QPointF &) const override { return QwtText(); }
};

QString number(double value, const QString &unit)
{
    // Uses the current locale's number format, e.g. -95.5 and "dBm" give "-95.5 dBm" in English
    // and "-95,5 dBm" in German.
    return QStringLiteral("%1 %2").arg(QLocale().toString(value), unit);
}

} // namespace

SignalWindow::SignalWindow(PageHost &pageHost, QWidget *parent)
    : QDialog(parent), host(pageHost), liveChain(pageHost.channel())
{
    setObjectName(QStringLiteral("signalWindow"));
    buildUi();
    retranslate();
    liveTimer.setInterval(1000);
    // Each timeout sends one reading; readLive stops the timer itself when the channel closes or
    // the window hides.
    connect(&liveTimer, &QTimer::timeout, this, &SignalWindow::readLive);
    // While the window is hidden, samples still go into the history but nothing is redrawn.
    connect(&host.signalHistory(), &SignalHistory::sampleAdded, this, [this] {
        if (isVisible())
            refresh();
    });
    refresh();
}

SignalWindow::~SignalWindow() = default;

void SignalWindow::buildUi()
{
    auto *top = new QHBoxLayout;
    spanLabel = new QLabel(this);
    spanCombo = new QComboBox(this);
    spanCombo->setObjectName(QStringLiteral("spanCombo"));
    // These are three placeholder items whose texts retranslate fills in; index 1 (1 hour) is the
    // initial span.
    spanCombo->addItems({QString(), QString(), QString()});
    spanCombo->setCurrentIndex(1);
    exportButton = new QPushButton(this);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    liveButton = new QPushButton(this);
    liveButton->setObjectName(QStringLiteral("liveButton"));
    liveButton->setCheckable(true);
    top->addWidget(spanLabel);
    top->addWidget(spanCombo);
    top->addStretch();
    top->addWidget(liveButton);
    top->addWidget(exportButton);

    latestValues = new QLabel(this);
    latestValues->setObjectName(QStringLiteral("latestValues"));
    QFont big = latestValues->font();
    big.setPixelSize(22);
    big.setBold(true);
    latestValues->setFont(big);
    qualityWord = new QLabel(this);
    qualityWord->setObjectName(QStringLiteral("qualityWord"));
    qualityWord->setFont(big);
    auto *latest = new QHBoxLayout;
    latest->addWidget(latestValues);
    latest->addStretch();
    latest->addWidget(qualityWord);

    auto *plotPage = new QWidget(this);
    auto *plotLayout = new QVBoxLayout(plotPage);
    plotLayout->setContentsMargins(0, 0, 0, 0);
    // The loop variable is a reference so that each new plot is stored in the plots array.
    for (QwtPlot *&plot : plots) {
        plot = new QwtPlot(plotPage);
        plot->setCanvasBackground(Qt::white);
        auto *timeScale = new QwtDateScaleDraw(Qt::LocalTime);
        timeScale->setDateFormat(QwtDate::Second, QStringLiteral("hh:mm:ss"));
        timeScale->setDateFormat(QwtDate::Minute, QStringLiteral("hh:mm"));
        timeScale->setDateFormat(QwtDate::Hour, QStringLiteral("hh:mm"));
        plot->setAxisScaleDraw(QwtPlot::xBottom, timeScale);
        // The three time axes line up: the value axes take the same width.
        plot->axisScaleDraw(QwtPlot::yLeft)->setMinimumExtent(48);
        plot->setAxisScaleEngine(QwtPlot::xBottom, new QwtDateScaleEngine(Qt::LocalTime));
        plot->setMinimumHeight(120);
        // Mouse tracking makes the canvas send move events with no button pressed; the event
        // filter then turns them into cursor readouts.
        plot->canvas()->setMouseTracking(true);
        plot->canvas()->installEventFilter(this);
        new CursorLine(plot->canvas());
        plotLayout->addWidget(plot);
    }
    emptyText = new QLabel(this);
    emptyText->setObjectName(QStringLiteral("emptyText"));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setWordWrap(true);
    // Page 0 holds the plots and page 1 the empty text; refresh relies on this order with
    // setCurrentIndex(0).
    stack = new QStackedWidget(this);
    stack->addWidget(plotPage);
    stack->addWidget(emptyText);

    cursorReadout = new QLabel(this);
    cursorReadout->setObjectName(QStringLiteral("cursorReadout"));
    cursorReadout->setTextFormat(Qt::PlainText);

    keepOnDisk = new QCheckBox(this);
    keepOnDisk->setObjectName(QStringLiteral("keepOnDisk"));
    // The box is set before its toggled signal is connected further down, so this initial state
    // does not call keepOnDiskToggled.
    keepOnDisk->setChecked(host.signalHistory().keptOnDisk());
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(cursorReadout, 1);
    bottom->addWidget(keepOnDisk);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(latest);
    layout->addWidget(stack, 1);
    layout->addLayout(bottom);
    resize(760, 620);

    connect(spanCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { refresh(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportCsv(); });
    connect(liveButton, &QPushButton::toggled, this, &SignalWindow::setLive);
    connect(keepOnDisk, &QCheckBox::toggled, this, &SignalWindow::keepOnDiskToggled);
}

void SignalWindow::retranslate()
{
    setWindowTitle(tr("Signal"));
    spanLabel->setText(tr("Span:"));
    spanCombo->setItemText(0, tr("5 minutes"));
    spanCombo->setItemText(1, tr("1 hour"));
    spanCombo->setItemText(2, tr("24 hours"));
    exportButton->setText(tr("Export CSV..."));
    liveButton->setText(tr("Live"));
    keepOnDisk->setText(tr("Keep on disk (30 days)"));
    keepOnDisk->setToolTip(tr("Also writes every reading to a CSV file a day in the "
                              "program's folder %1; files older than 30 days are removed.")
                               .arg(QDir::toNativeSeparators(SignalHistory::diskFolder())));
    liveButton->setToolTip(tr("Reads the signal once a second while on: turn or move the "
                              "antenna and watch the values."));
    const QString titles[3] = {tr("RSRP (dBm)"), tr("SINR (dB)"), tr("RSRQ (dB)")};
    for (int i = 0; i < 3; ++i)
        plots[i]->setAxisTitle(QwtPlot::yLeft, titles[i]);
    //: The legend under the plots: what the lines and the bands on the time axis mean
    plots[2]->setAxisTitle(QwtPlot::xBottom,
                           tr("blue: LTE, orange: 5G (NR); bands: green NR5G NSA, "
                              "purple NR5G SA, red no service"));
}

// A language change resets the fixed texts and then redraws, so that texts built in refresh
// (values, empty reason) also take the new language.
void SignalWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        refresh();
    }
    QDialog::changeEvent(event);
}

void SignalWindow::hideEvent(QHideEvent *event)
{
    // Turning live off here also unchecks the button, so a hidden window never keeps reading.
    setLive(false);
    QDialog::hideEvent(event);
}

bool SignalWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave) {
        // Only the canvas that sent the event is handled; the event is always passed on and never
        // consumed.
        for (QwtPlot *plot : plots) {
            if (watched != plot->canvas())
                continue;
            if (event->type() == QEvent::Leave) {
                showCursor(std::nullopt);
            } else {
                const auto *move = static_cast<QMouseEvent *>(event);
                // Maps the pixel x to the bottom axis value, i.e. milliseconds since the epoch in
                // UTC.
                showCursor(plot->invTransform(QwtPlot::xBottom, move->pos().x()));
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SignalWindow::setLive(bool on)
{
    // Live is forced off while the window is hidden or the channel is closed. Example: clicking
    // Live with no device bounces the button back to unchecked.
    on = on && isVisible() && host.channel().IsOpen();
    if (liveButton->isChecked() != on) {
        // The re-entrant call sees a matching button state and does the work, so this call must do
        // nothing more.
        liveButton->setChecked(on); // comes back here through toggled
        return;
    }
    if (on == liveTimer.isActive())
        return;
    if (!on) {
        liveTimer.stop();
        return;
    }
    liveTimer.start();
    // Reads once at once so the first value does not wait a full second.
    readLive();
}

void SignalWindow::readLive()
{
    // The timer may come back after a hold that began while the window was open.
    if (!host.channel().IsOpen() || !isVisible()) {
        setLive(false);
        return;
    }
    // A reading still under way (the channel is busy with an operation) is not asked again.
    liveChain.start({liveChain.read("AT^HCSQ?\r\n",
                                    [this](bool ok, const QByteArray &answer) {
                                        // A failed read adds nothing and leaves live mode on; only
                                        // the finish step below stops it, once the channel is
                                        // closed.
                                        if (!ok)
                                            return;
                                        if (const auto reading =
                                                Answers::parseSignalReading(answer)) {
                                            // The reading is stamped with the current UTC time and
                                            // the operator name then shown in the status strip.
                                            // The history's sampleAdded signal then redraws this
                                            // window.
                                            host.signalHistory().add(
                                                QDateTime::currentDateTimeUtc(), *reading,
                                                host.statusStrip().operatorNameLabel()->text());
                                        }
                                    })},
                    [this] {
                        if (!host.channel().IsOpen())
                            setLive(false);
                    });
}

QString SignalWindow::valuesText(const SignalSample &sample) const
{
    const Answers::SignalValues &v = sample.reading.values;
    if (v.mode == RadioMode::NoService)
        return tr("No service");
    // In SA mode the NR values are shown, in every other mode the LTE ones. Missing values are
    // left out, e.g. "RSRP -95 dBm   RSRQ -11 dB" when SINR is absent; all missing gives an empty
    // text.
    const bool standalone = v.mode == RadioMode::Nr5gSa;
    const auto rsrp = standalone ? v.nrRsrpDbm : v.lteRsrpDbm;
    const auto sinr = standalone ? v.nrSinrDb : v.lteSinrDb;
    const auto rsrq = standalone ? v.nrRsrqDb : v.lteRsrqDb;
    QStringList parts;
    if (rsrp)
        parts << tr("RSRP %1").arg(number(*rsrp, QStringLiteral("dBm")));
    if (sinr)
        parts << tr("SINR %1").arg(number(*sinr, QStringLiteral("dB")));
    if (rsrq)
        parts << tr("RSRQ %1").arg(number(*rsrq, QStringLiteral("dB")));
    return parts.join(QStringLiteral("   "));
}

void SignalWindow::showCursor(std::optional<double> msecs)
{
    if (!msecs) {
        cursorReadout->clear();
        return;
    }
    const QDateTime time = QwtDate::toDateTime(*msecs, Qt::UTC);
    const QString at = QLocale().toString(time.toLocalTime(), QStringLiteral("HH:mm:ss"));
    // The reading nearest to the time, if one is near: within a hundredth of the span.
    const qint64 reach = qint64(kSpans[spanCombo->currentIndex()]) * 10;
    // lower_bound needs shown in ascending time order; it finds the first reading at or after the
    // pointer, so the nearest one is it or the one before it.
    const auto after =
        std::lower_bound(shown.begin(), shown.end(), *msecs, [](const SignalSample &s, double t) {
            return s.timeUtc.toMSecsSinceEpoch() < t;
        });
    const SignalSample *nearest = nullptr;
    // Starting one past reach means that only readings within reach can win; on equal distance the
    // earlier reading is kept, since the test is strict.
    qint64 distance = reach + 1;
    for (auto it : {after - 1, after}) {
        if (it < shown.begin() || it >= shown.end())
            continue;
        const qint64 d = qAbs(it->timeUtc.toMSecsSinceEpoch() - qint64(*msecs));
        if (d < distance) {
            distance = d;
            nearest = &*it;
        }
    }
    if (!nearest) {
        //: The cursor readout where no reading is near the time under the mouse
        cursorReadout->setText(tr("%1: no reading").arg(at));
        return;
    }
    //: The cursor readout: the time under the mouse, the mode and the values of the reading
    cursorReadout->setText(
        tr("%1 (%2): %3")
            .arg(at, QString::fromLatin1(Answers::modeName(nearest->reading.values.mode)),
                 valuesText(*nearest)));
}

void SignalWindow::keepOnDiskToggled(bool on)
{
    // The setting is saved first; if that fails, the box is set back with signals blocked, so this
    // slot is not entered again.
    if (!ProgramSettings::setKeepSignalHistory(on)) {
        const QSignalBlocker blocker(keepOnDisk);
        keepOnDisk->setChecked(!on);
        promptMessage(Prompt::Icon::Warning, this, tr("Signal"),
                      tr("The setting could not be saved in %1.")
                          .arg(QDir::toNativeSeparators(ProgramSettings::filePath())));
        return;
    }
    host.signalHistory().setKeptOnDisk(on);
    // Turning the history on can fail (the check names the folder); the saved setting and the box
    // are then rolled back to off.
    if (on && !host.signalHistory().keptOnDisk()) {
        ProgramSettings::setKeepSignalHistory(false);
        const QSignalBlocker blocker(keepOnDisk);
        keepOnDisk->setChecked(false);
        promptMessage(Prompt::Icon::Warning, this, tr("Signal"),
                      tr("The folder %1 could not be made for the signal history.")
                          .arg(QDir::toNativeSeparators(SignalHistory::diskFolder())));
    }
}

void SignalWindow::setSpanIndex(int index)
{
    // Out-of-range indexes are clamped, e.g. 5 becomes 2; a real change redraws through
    // currentIndexChanged.
    spanCombo->setCurrentIndex(qBound(0, index, 2));
}

QString SignalWindow::emptyReason() const
{
    // The checks run in order of priority: no device first, then a latest reading with no service,
    // then the generic text.
    if (!host.channel().IsOpen())
        return tr("No device is connected: the history fills while the device is plugged in.");
    const auto latest = host.signalHistory().latest();
    if (latest && latest->reading.values.mode == RadioMode::NoService)
        return tr("The device has no service: there is no signal to show.");
    return tr("No signal reading in this span yet.");
}

void SignalWindow::refresh()
{
    const QDateTime to = QDateTime::currentDateTimeUtc();
    const QDateTime from = to.addSecs(-kSpans[spanCombo->currentIndex()]);
    const QVector<SignalSample> samples = host.signalHistory().samples(from, to);
    // Cleared before any early return, so that showCursor finds no stale readings while the empty
    // text is showing.
    shown.clear();
    const auto latest = samples.isEmpty() ? std::nullopt : std::optional(samples.last());
    showLatest(latest);
    const bool hasValues = std::any_of(samples.begin(), samples.end(), [](const SignalSample &s) {
        return s.reading.values.mode != RadioMode::NoService;
    });
    // Export is allowed whenever there are samples, even if all of them are no service, since the
    // CSV still records them.
    exportButton->setEnabled(!samples.isEmpty());
    // Plots appear only with an open channel and at least one reading that has service.
    if (!hasValues || !host.channel().IsOpen()) {
        emptyText->setText(emptyReason());
        stack->setCurrentWidget(emptyText);
        return;
    }
    stack->setCurrentIndex(0);
    shown = samples;
    drawPlots(samples, from.toMSecsSinceEpoch(), to.toMSecsSinceEpoch());
}

void SignalWindow::drawPlots(const QVector<SignalSample> &samples, qint64 fromMs, qint64 toMs)
{
    for (int i = 0; i < 3; ++i) {
        QwtPlot *plot = plots[i];
        // Detaching with autoDelete removes and deletes every item (grid, bands, curves) before
        // the whole plot is rebuilt.
        plot->detachItems(QwtPlotItem::Rtti_PlotItem, true);
        auto *grid = new QwtPlotGrid;
        grid->setMajorPen(QColor(0xdd, 0xdd, 0xdd), 1);
        grid->attach(plot);
        // A band from each reading to the next of another mode.
        for (int s = 0; s < samples.size();) {
            const RadioMode mode = samples.at(s).reading.values.mode;
            int next = s + 1;
            while (next < samples.size() && samples.at(next).reading.values.mode == mode)
                ++next;
            const double start = QwtDate::toDouble(samples.at(s).timeUtc);
            const double end =
                next < samples.size() ? QwtDate::toDouble(samples.at(next).timeUtc) : toMs;
            if (mode != RadioMode::Lte) {
                auto *zone = new QwtPlotZoneItem;
                zone->setOrientation(Qt::Vertical);
                zone->setInterval(start, end);
                zone->setBrush(bandColor(mode));
                zone->setPen(QPen(Qt::NoPen));
                zone->attach(plot);
            }
            s = next;
        }
        addCurves(plot, samples, kQuantities[i].lte, kLteColor);
        addCurves(plot, samples, kQuantities[i].nr, kNrColor);
        // The axis is fixed to the whole span, so readings covering only part of it appear at
        // their true place in time.
        plot->setAxisScale(QwtPlot::xBottom, double(fromMs), double(toMs));
        plot->replot();
    }
}

void SignalWindow::showLatest(const std::optional<SignalSample> &latest)
{
    if (!latest || latest->reading.values.mode == RadioMode::NoService) {
        // With no sample the line is empty; with a no-service sample it reads "No service".
        latestValues->setText(latest ? tr("No service") : QString());
        qualityWord->clear();
        return;
    }
    latestValues->setText(valuesText(*latest));
    const Answers::SignalReading &r = latest->reading;
    QString word;
    // A quality of None leaves the word empty.
    switch (Answers::qualityOfLevel(r.level)) {
    case Answers::SignalQuality::Excellent:
        word = tr("Excellent");
        break;
    case Answers::SignalQuality::Good:
        word = tr("Good");
        break;
    case Answers::SignalQuality::Fair:
        word = tr("Fair");
        break;
    case Answers::SignalQuality::Poor:
        word = tr("Poor");
        break;
    case Answers::SignalQuality::None:
        break;
    }
    qualityWord->setText(word);
}

bool SignalWindow::exportCsv()
{
    const QDateTime to = QDateTime::currentDateTimeUtc();
    // The samples are read again over the span ending at export time, not taken from what was last
    // drawn.
    const QDateTime from = to.addSecs(-kSpans[spanCombo->currentIndex()]);
    const QString suggested =
        QDir::home().filePath(QStringLiteral("signal-%1.csv")
                                  .arg(to.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmm"))));
    const QString path = Prompt::current().saveFileName(this, tr("Export signal history"),
                                                        suggested, tr("CSV files (*.csv)"));
    // An empty path means the dialog was cancelled: nothing is written and false is returned.
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    const QByteArray text = SignalCsv::document(host.signalHistory().samples(from, to));
    // QSaveFile writes to a temporary file and only replaces the target on commit, so a failed or
    // short write leaves any existing file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        promptMessage(Prompt::Icon::Warning, this, tr("Export signal history"),
                      tr("The file %1 could not be written: %2")
                          .arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    return true;
}
