#include "pages/signal/signalwindow.h"

#include "device/signalcsv.h"
#include "pages/common/pagehost.h"
#include "pages/common/prompt.h"
#include "pages/common/signalhistory.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <qwt_date.h>
#include <qwt_date_scale_draw.h>
#include <qwt_date_scale_engine.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_zoneitem.h>
#include <qwt_scale_draw.h>

using Answers::RadioMode;

const int SignalWindow::kSpans[3] = {5 * 60, 60 * 60, 24 * 60 * 60};

namespace {

// One plot: the LTE value and the NR value of a quantity.
struct Quantity
{
    std::optional<double> Answers::SignalReading::*lte;
    std::optional<double> Answers::SignalReading::*nr;
};
const Quantity kQuantities[3] = {
    {&Answers::SignalReading::rsrpDbm, &Answers::SignalReading::nrRsrpDbm},
    {&Answers::SignalReading::sinrDb, &Answers::SignalReading::nrSinrDb},
    {&Answers::SignalReading::rsrqDb, &Answers::SignalReading::nrRsrqDb},
};

const QColor kLteColor(0x1f, 0x5f, 0xbf);
const QColor kNrColor(0xe0, 0x6c, 0x00);

QColor bandColor(RadioMode mode)
{
    switch (mode) {
    case RadioMode::NoService:
        return QColor(0xd0, 0x30, 0x30, 70);
    case RadioMode::Nr5gNsa:
        return QColor(0x30, 0xa0, 0x50, 45);
    case RadioMode::Nr5gSa:
        return QColor(0x80, 0x40, 0xc0, 45);
    case RadioMode::Lte:
        break;
    }
    return QColor(Qt::transparent);
}

// The runs of samples that carry the value: one curve each, so that a gap stays a gap.
void addCurves(QwtPlot *plot, const QVector<SignalSample> &samples,
               std::optional<double> Answers::SignalReading::*value, const QColor &color)
{
    QVector<QPointF> run;
    const auto flush = [&] {
        if (run.isEmpty())
            return;
        auto *curve = new QwtPlotCurve;
        curve->setPen(color, 2);
        curve->setRenderHint(QwtPlotItem::RenderAntialiased);
        curve->setSamples(run);
        if (run.size() == 1)
            curve->setStyle(QwtPlotCurve::Dots);
        curve->attach(plot);
        run.clear();
    };
    for (const SignalSample &s : samples) {
        const std::optional<double> &v = s.reading.*value;
        if (!v) {
            flush();
            continue;
        }
        run << QPointF(QwtDate::toDouble(s.timeUtc), *v);
    }
    flush();
}

QString number(double value, const QString &unit)
{
    return QStringLiteral("%1 %2").arg(QLocale().toString(value), unit);
}

} // namespace

SignalWindow::SignalWindow(PageHost &pageHost, QWidget *parent) : QDialog(parent), host(pageHost)
{
    setObjectName(QStringLiteral("signalWindow"));
    buildUi();
    retranslate();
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
    spanCombo->addItems({QString(), QString(), QString()});
    spanCombo->setCurrentIndex(1);
    exportButton = new QPushButton(this);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    top->addWidget(spanLabel);
    top->addWidget(spanCombo);
    top->addStretch();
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
        plotLayout->addWidget(plot);
    }
    emptyText = new QLabel(this);
    emptyText->setObjectName(QStringLiteral("emptyText"));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setWordWrap(true);
    stack = new QStackedWidget(this);
    stack->addWidget(plotPage);
    stack->addWidget(emptyText);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(latest);
    layout->addWidget(stack, 1);
    resize(760, 620);

    connect(spanCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { refresh(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportCsv(); });
}

void SignalWindow::retranslate()
{
    setWindowTitle(tr("Signal"));
    spanLabel->setText(tr("Span:"));
    spanCombo->setItemText(0, tr("5 minutes"));
    spanCombo->setItemText(1, tr("1 hour"));
    spanCombo->setItemText(2, tr("24 hours"));
    exportButton->setText(tr("Export CSV..."));
    const QString titles[3] = {tr("RSRP (dBm)"), tr("SINR (dB)"), tr("RSRQ (dB)")};
    for (int i = 0; i < 3; ++i)
        plots[i]->setAxisTitle(QwtPlot::yLeft, titles[i]);
    //: The legend under the plots: what the lines and the bands on the time axis mean
    plots[2]->setAxisTitle(QwtPlot::xBottom,
                           tr("blue: LTE, orange: 5G (NR); bands: green NR5G NSA, "
                              "purple NR5G SA, red no service"));
}

void SignalWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        refresh();
    }
    QDialog::changeEvent(event);
}

void SignalWindow::setSpanIndex(int index)
{
    spanCombo->setCurrentIndex(qBound(0, index, 2));
}

QString SignalWindow::emptyReason() const
{
    if (!host.channel().IsOpen())
        return tr("No device is connected: the history fills while the device is plugged in.");
    const auto latest = host.signalHistory().latest();
    if (latest && latest->reading.mode == RadioMode::NoService)
        return tr("The device has no service: there is no signal to show.");
    return tr("No signal reading in this span yet.");
}

void SignalWindow::refresh()
{
    const QDateTime to = QDateTime::currentDateTimeUtc();
    const QDateTime from = to.addSecs(-kSpans[spanCombo->currentIndex()]);
    const QVector<SignalSample> samples = host.signalHistory().samples(from, to);
    const auto latest = samples.isEmpty() ? std::nullopt : std::optional(samples.last());
    showLatest(latest);
    const bool hasValues = std::any_of(samples.begin(), samples.end(), [](const SignalSample &s) {
        return s.reading.mode != RadioMode::NoService;
    });
    exportButton->setEnabled(!samples.isEmpty());
    if (!hasValues || !host.channel().IsOpen()) {
        emptyText->setText(emptyReason());
        stack->setCurrentWidget(emptyText);
        return;
    }
    stack->setCurrentIndex(0);
    drawPlots(samples, from.toMSecsSinceEpoch(), to.toMSecsSinceEpoch());
}

void SignalWindow::drawPlots(const QVector<SignalSample> &samples, qint64 fromMs, qint64 toMs)
{
    for (int i = 0; i < 3; ++i) {
        QwtPlot *plot = plots[i];
        plot->detachItems(QwtPlotItem::Rtti_PlotItem, true);
        auto *grid = new QwtPlotGrid;
        grid->setMajorPen(QColor(0xdd, 0xdd, 0xdd), 1);
        grid->attach(plot);
        // A band from each reading to the next of another mode.
        for (int s = 0; s < samples.size();) {
            const RadioMode mode = samples.at(s).reading.mode;
            int next = s + 1;
            while (next < samples.size() && samples.at(next).reading.mode == mode)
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
        plot->setAxisScale(QwtPlot::xBottom, double(fromMs), double(toMs));
        plot->replot();
    }
}

void SignalWindow::showLatest(const std::optional<SignalSample> &latest)
{
    if (!latest || latest->reading.mode == RadioMode::NoService) {
        latestValues->setText(latest ? tr("No service") : QString());
        qualityWord->clear();
        return;
    }
    const Answers::SignalReading &r = latest->reading;
    const bool standalone = r.mode == RadioMode::Nr5gSa;
    const auto rsrp = standalone ? r.nrRsrpDbm : r.rsrpDbm;
    const auto sinr = standalone ? r.nrSinrDb : r.sinrDb;
    const auto rsrq = standalone ? r.nrRsrqDb : r.rsrqDb;
    QStringList parts;
    if (rsrp)
        parts << tr("RSRP %1").arg(number(*rsrp, QStringLiteral("dBm")));
    if (sinr)
        parts << tr("SINR %1").arg(number(*sinr, QStringLiteral("dB")));
    if (rsrq)
        parts << tr("RSRQ %1").arg(number(*rsrq, QStringLiteral("dB")));
    latestValues->setText(parts.join(QStringLiteral("   ")));
    QString word;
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
    const QDateTime from = to.addSecs(-kSpans[spanCombo->currentIndex()]);
    const QString suggested =
        QDir::home().filePath(QStringLiteral("signal-%1.csv")
                                  .arg(to.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmm"))));
    const QString path = Prompt::current().saveFileName(this, tr("Export signal history"),
                                                        suggested, tr("CSV files (*.csv)"));
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    const QByteArray text = SignalCsv::document(host.signalHistory().samples(from, to));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        promptMessage(Prompt::Icon::Warning, this, tr("Export signal history"),
                      tr("The file %1 could not be written: %2")
                          .arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    return true;
}
