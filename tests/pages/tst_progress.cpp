/*
 * Checks the circular progress ring and the wait overlay built on it by rendering and driving real
 * widgets. The ring's look is tested by painting it into a transparent image and sampling pixels
 * on the middle of its stroke at screen angles, with its animation group stopped and the
 * delegate's dash length, dash offset and angle set by hand. The overlay is tested through the
 * Overlay fixture: start() shows and raises it over a later-created sibling and arms its limit
 * timer, and stop() hides it and reports through sig_finished. The fixture also lets the tests
 * check that the ring pauses while hidden and that keyboard input is blocked while the overlay is
 * shown.
 */
#include "widgets/circularprogress.h"
#include "widgets/waitprogresswidget.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>
#include <QtTest>

#include <cmath>

namespace {

// The ring's default dash and arc colour; ringDefaults and colorGetter return it whenever theme
// colours apply.
const QColor kTheme(37, 177, 218);
// The colour of the parts of the circle that the dash or value arc does not cover.
const QColor kTrack(165, 165, 165);
// The colour of the cross drawn in place of the ring while it is disabled.
const QColor kCross(186, 186, 186);
// Fully transparent black, the colour renderRing leaves wherever the ring paints nothing.
const QColor kNothing(0, 0, 0, 0);

// The ring at its default diameter (180) and pen (10) on a 200 x 200 widget: the stroke's
// middle runs at radius 90 around (100, 100).
constexpr int kSide = 200;
// Half of the 180 diameter: with a 10-pixel pen the stroke spans radii 85 to 95, so a sample
// rounded to the nearest pixel still lands inside it.
constexpr int kRadius = 90;

// Screen angles in degrees: 0 = three o'clock, 90 = six o'clock.
using Angles = QList<int>;
// Key-value steps or values of an animation.
using Keys = QList<qreal>;

// Returns the first animation group among the ring's children, or null if there is none; the tests
// stop it so that the delegate values they set are not overwritten before rendering.
QParallelAnimationGroup *ringAnimation(CircularProgress &ring)
{
    return ring.findChild<QParallelAnimationGroup *>();
}

// Renders the ring alone, without any window background, so that whatever the ring does
// not paint stays transparent.
QImage renderRing(CircularProgress &ring)
{
    // Premultiplied ARGB keeps alpha, so pixels the ring never touches still compare equal to
    // kNothing.
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The flags leave out DrawWindowBackground, so only the ring's own painting reaches the image;
    // the empty region means the whole widget.
    ring.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The colour in the middle of the stroke at a screen angle (0 = three o'clock, clockwise).
QColor onCircle(const QImage &image, int degrees)
{
    // Image y grows downward, so angles run clockwise: 90 degrees gives (100 + 0, 100 + 90) =
    // (100, 190), six o'clock, and 0 gives (190, 100).
    const qreal a = qDegreesToRadians(static_cast<qreal>(degrees));
    return image.pixelColor(kSide / 2 + qRound(kRadius * std::cos(a)),
                            kSide / 2 + qRound(kRadius * std::sin(a)));
}

// Samples a pixel by its offset from the centre (100, 100).
QColor at(const QImage &image, int dx, int dy)
{
    return image.pixelColor(kSide / 2 + dx, kSide / 2 + dy);
}

QString describe(const QColor &c)
{
    // Includes alpha in failure messages, so kNothing reads as #00000000 rather than plain black.
    return c.name(QColor::HexArgb);
}

// Counts the paint events the watched widget receives; it returns the base filter's result, so
// every paint still goes through.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// A shown 640 x 480 parent with a hidden overlay and a full-size sibling above it; limit is the
// overlay's limitTimer, looked up among its direct children, and is null if it is not found.
struct Overlay
{
    QWidget parent;
    QWidget *sibling = nullptr;
    WaitProgressWidget *overlay = nullptr;
    QTimer *limit = nullptr;

    Overlay()
    {
        parent.resize(640, 480);
        overlay = new WaitProgressWidget(&parent);
        // Created after the overlay, so it lies above it until the overlay raises itself.
        sibling = new QWidget(&parent);
        sibling->setGeometry(0, 0, 640, 480);
        limit =
            overlay->findChild<QTimer *>(QStringLiteral("limitTimer"), Qt::FindDirectChildrenOnly);
        parent.show();
    }
};

} // namespace

class TestProgress : public QObject
{
    Q_OBJECT

private slots:
    void ringDefaults();
    void colorGetter_data();
    void colorGetter();
    void sizeHintFollowsRing_data();
    void sizeHintFollowsRing();
    void settersRepaint_data();
    void settersRepaint();
    void animation_data();
    void animation();
    void animationDrivesDelegate();

    void spinningDash_data();
    void spinningDash();
    void valueArc_data();
    void valueArc();
    void disabledCross();

    void overlayConstruction();
    void overlayAppearance();
    void overlayCoversParent();
    void stop_data();
    void stop();
    void ringTurnsOnlyWhileShown();
    void limitWhileShown();
    void limitWhileHidden();
    void keyboardBlockedWhileShown();
};

void TestProgress::ringDefaults()
{
    CircularProgress ring;
    // The default is 1, the spinning dash that spinningDash renders; valueArc switches to 0 for
    // the static value arc.
    QCOMPARE(ring.progressType(), 1);
    QVERIFY(ring.useThemeColors());
    QCOMPARE(ring.lineWidth(), 10.0);
    QCOMPARE(ring.size(), 180);
    QCOMPARE(ring.color(), kTheme);
    QVERIFY(ring.delegate());
    QCOMPARE(ring.delegate()->parent(), &ring);
    // 198 is the 180 diameter plus the 10-pixel pen plus 8, as sizeHintFollowsRing's rows work
    // out.
    QCOMPARE(ring.sizeHint(), QSize(198, 198));
    QCOMPARE(ring.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(ring.sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
    // The property names are the ones animations and style sheets use.
    QCOMPARE(ring.property("size").toInt(), 180);
    QCOMPARE(ring.property("lineWidth").toDouble(), 10.0);
}

void TestProgress::colorGetter_data()
{
    QTest::addColumn<bool>("useThemeColors");
    QTest::addColumn<QColor>("stored");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("theme colours, nothing stored") << true << QColor() << kTheme;
    QTest::newRow("theme colours win over a stored colour") << true << QColor(Qt::red) << kTheme;
    QTest::newRow("own colour once theme colours are off")
        << false << QColor(Qt::red) << QColor(Qt::red);
    // An invalid stored colour falls back to the theme colour even with theme colours off.
    QTest::newRow("theme colour when nothing valid is stored") << false << QColor() << kTheme;
}

void TestProgress::colorGetter()
{
    QFETCH(bool, useThemeColors);
    QFETCH(QColor, stored);
    QFETCH(QColor, expected);

    CircularProgress ring;
    ring.setColor(stored);
    ring.setUseThemeColors(useThemeColors);
    QCOMPARE(ring.color(), expected);
    QCOMPARE(ring.property("color").value<QColor>(), expected);
}

void TestProgress::sizeHintFollowsRing_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("lineWidth");
    QTest::addColumn<int>("side");

    // The side is size plus the whole-number part of the pen plus 8: 40 + 4 + 8 = 52, 100 + 6 + 8
    // = 114 (the .5 dropped), 300 + 12 + 8 = 320.
    QTest::newRow("small ring") << 40 << 4.0 << 52;
    QTest::newRow("fraction of the pen dropped") << 100 << 6.5 << 114;
    QTest::newRow("large ring") << 300 << 12.0 << 320;
}

void TestProgress::sizeHintFollowsRing()
{
    QFETCH(int, size);
    QFETCH(qreal, lineWidth);
    QFETCH(int, side);

    CircularProgress ring;
    ring.setSize(size);
    ring.setLineWidth(lineWidth);
    QCOMPARE(ring.sizeHint(), QSize(side, side));

    // The layout holding the ring picks the new hint up.
    QWidget window;
    auto *holder = new QWidget(&window);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *inLayout = new CircularProgress;
    layout->addWidget(inLayout);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(holder->sizeHint(), QSize(198, 198));
    inLayout->setSize(size);
    // The pen is still the default 10 here, so the hint is size + 10 + 8.
    QCOMPARE(holder->sizeHint(), QSize(size + 18, size + 18));
    inLayout->setLineWidth(lineWidth);
    QCOMPARE(holder->sizeHint(), QSize(side, side));
}

void TestProgress::settersRepaint_data()
{
    QTest::addColumn<bool>("onDelegate");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("dashOffset") << true << QByteArray("dashOffset") << QVariant(-3.5);
    QTest::newRow("dashLength") << true << QByteArray("dashLength") << QVariant(12.25);
    QTest::newRow("angle") << true << QByteArray("angle") << QVariant(45);
    QTest::newRow("lineWidth") << false << QByteArray("lineWidth") << QVariant(6.5);
    QTest::newRow("size") << false << QByteArray("size") << QVariant(120);
    QTest::newRow("color") << false << QByteArray("color") << QVariant(QColor(Qt::red));
}

void TestProgress::settersRepaint()
{
    QFETCH(bool, onDelegate);
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);

    CircularProgress ring;
    ring.setUseThemeColors(false);
    ring.resize(kSide, kSide);
    // Stopped so that animation frames add no paints of their own to the count.
    ringAnimation(ring)->stop();
    ring.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ring));
    // Let the paints of showing the window pass before counting.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    PaintCounter counter;
    ring.installEventFilter(&counter);
    QObject *target = onDelegate ? static_cast<QObject *>(ring.delegate()) : &ring;
    // setProperty returns true only for a declared property, so this also proves each name is a
    // real property of the ring or its delegate.
    QVERIFY(target->setProperty(name.constData(), value));
    QCOMPARE(target->property(name.constData()), value);
    // Polls the event loop until the queued repaint arrives, up to QTRY's default timeout.
    QTRY_VERIFY(counter.paints > 0);
}

void TestProgress::animation_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QEasingCurve::Type>("easing");
    QTest::addColumn<Keys>("steps");
    QTest::addColumn<Keys>("values");

    QTest::newRow("dash length grows, holds")
        << QByteArray("dashLength") << QEasingCurve::InOutQuad << Keys{0, 0.15, 0.6, 0.7, 1}
        << Keys{0.1, 0.2, 20, 20, 20};
    QTest::newRow("dash offset walks back")
        << QByteArray("dashOffset") << QEasingCurve::InOutSine << Keys{0, 0.15, 0.6, 0.7, 1}
        << Keys{0, 0, -7, -7, -25};
    QTest::newRow("two turns, linear")
        << QByteArray("angle") << QEasingCurve::Linear << Keys{0, 1} << Keys{0, 719};
}

void TestProgress::animation()
{
    QFETCH(QByteArray, name);
    QFETCH(QEasingCurve::Type, easing);
    QFETCH(Keys, steps);
    QFETCH(Keys, values);

    CircularProgress ring;
    QParallelAnimationGroup *group = ringAnimation(ring);
    QVERIFY(group);
    QCOMPARE(group->parent(), &ring);
    // -1 loops forever; the group is already running after construction, with nothing started by
    // the test.
    QCOMPARE(group->loopCount(), -1);
    QCOMPARE(group->state(), QAbstractAnimation::Running);
    QCOMPARE(group->animationCount(), 3);

    QPropertyAnimation *animation = nullptr;
    for (int i = 0; i < group->animationCount(); ++i) {
        auto *a = qobject_cast<QPropertyAnimation *>(group->animationAt(i));
        QVERIFY(a);
        QCOMPARE(a->targetObject(), ring.delegate());
        QCOMPARE(a->duration(), 2050);
        if (a->propertyName() == name)
            animation = a;
    }
    QVERIFY(animation);
    QCOMPARE(animation->easingCurve().type(), easing);

    const QVariantAnimation::KeyValues keys = animation->keyValues();
    QCOMPARE(keys.size(), steps.size());
    for (int i = 0; i < keys.size(); ++i) {
        QCOMPARE(keys.at(i).first, steps.at(i));
        // Compared as doubles, so the integer angle values 0 and 719 fit the same list.
        QCOMPARE(keys.at(i).second.toDouble(), values.at(i));
    }
}

void TestProgress::animationDrivesDelegate()
{
    CircularProgress ring;
    // The animation is left running: the values must change from their starting ones, and
    // dashLength starts at 0.1, so passing 1.0 means it grew.
    QTRY_VERIFY(ring.delegate()->angle() > 0);
    QTRY_VERIFY(ring.delegate()->dashLength() > 1.0);
}

void TestProgress::spinningDash_data()
{
    QTest::addColumn<qreal>("dashLength");
    QTest::addColumn<qreal>("dashOffset");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QColor>("ownColour");
    QTest::addColumn<Angles>("dashAt");
    QTest::addColumn<Angles>("trackAt");

    // A dash length of 4 covers a quarter of the circle on this ring.
    QTest::newRow("dash starts at three o'clock")
        << 4.0 << 0.0 << 0 << QColor() << Angles{10, 45, 80} << Angles{135, 180, 270, 330};
    QTest::newRow("negative offset carries the dash on")
        << 4.0 << -2.5 << 0 << QColor() << Angles{75, 105, 135} << Angles{15, 180, 270};
    QTest::newRow("positive offset pulls the dash back")
        << 4.0 << 2.5 << 0 << QColor() << Angles{0, 15} << Angles{60, 90, 180, 330};
    QTest::newRow("angle turns the ring")
        << 4.0 << 0.0 << 90 << QColor() << Angles{100, 135, 170} << Angles{0, 45, 225, 315};
    QTest::newRow("start of the cycle: a dot")
        << 0.1 << 0.0 << 0 << QColor() << Angles{0} << Angles{30, 90, 180, 270};
    QTest::newRow("long dash while the offset holds")
        << 20.0 << -7.0 << 0 << QColor() << Angles{180, 270, 345} << Angles{30, 90, 135};
    QTest::newRow("end of the cycle: the gap covers the circle")
        << 20.0 << -25.0 << 0 << QColor() << Angles{} << Angles{0, 90, 180, 270};
    QTest::newRow("own colour") << 4.0 << 0.0 << 0 << QColor(200, 30, 40) << Angles{10, 45, 80}
                                << Angles{135, 180, 270, 330};
}

void TestProgress::spinningDash()
{
    QFETCH(qreal, dashLength);
    QFETCH(qreal, dashOffset);
    QFETCH(int, angle);
    QFETCH(QColor, ownColour);
    QFETCH(Angles, dashAt);
    QFETCH(Angles, trackAt);

    CircularProgress ring;
    ring.resize(kSide, kSide);
    // Stopped before the delegate values are set, so the rendered image shows exactly the row's
    // dash.
    ringAnimation(ring)->stop();
    if (ownColour.isValid()) {
        ring.setUseThemeColors(false);
        ring.setColor(ownColour);
    }
    ring.delegate()->setDashLength(dashLength);
    ring.delegate()->setDashOffset(dashOffset);
    ring.delegate()->setAngle(angle);
    // The expected dash colour follows the colorGetter rule: the own colour only once theme
    // colours are off.
    const QColor dash = ownColour.isValid() ? ownColour : kTheme;

    const QImage image = renderRing(ring);
    for (int degrees : dashAt)
        QVERIFY2(onCircle(image, degrees) == dash,
                 qPrintable(QStringLiteral("%1 degrees: %2")
                                .arg(degrees)
                                .arg(describe(onCircle(image, degrees)))));
    for (int degrees : trackAt)
        QVERIFY2(onCircle(image, degrees) == kTrack,
                 qPrintable(QStringLiteral("%1 degrees: %2")
                                .arg(degrees)
                                .arg(describe(onCircle(image, degrees)))));
    // The centre and radius 50 lie inside the stroke's inner edge at 85, and (1, 1) lies outside
    // its outer edge at 95, so none of them is painted.
    QCOMPARE(at(image, 0, 0), kNothing);
    QCOMPARE(at(image, 50, 0), kNothing);
    QCOMPARE(image.pixelColor(1, 1), kNothing);
}

void TestProgress::valueArc_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<Angles>("arcAt");
    QTest::addColumn<Angles>("trackAt");

    // Twelve o'clock is 270 in these screen angles; a quarter runs clockwise from 270 to 360, so
    // 285 to 345 are on the arc.
    QTest::newRow("a quarter from twelve o'clock")
        << 25 << Angles{285, 315, 345} << Angles{30, 90, 180, 240};
    // Three quarters run from 270 through 0 and 90 to 180, so 165 is on the arc while 195 and 225
    // show the track.
    QTest::newRow("three quarters") << 75 << Angles{285, 0, 90, 165} << Angles{195, 225};
    QTest::newRow("full") << 100 << Angles{0, 90, 180, 270} << Angles{};
    QTest::newRow("reset bar shows the track") << -1 << Angles{} << Angles{0, 90, 180, 270};
}

void TestProgress::valueArc()
{
    QFETCH(int, value);
    QFETCH(Angles, arcAt);
    QFETCH(Angles, trackAt);

    CircularProgress ring;
    ring.resize(kSide, kSide);
    ring.setProgressType(0);
    ring.setRange(0, 100);
    // The row value -1 marks the reset case, which clears the value instead of setting one.
    if (value < 0)
        ring.reset();
    else
        ring.setValue(value);
    // The dash's animated turn has no part in the static arc.
    ringAnimation(ring)->stop();
    // The delegate is turned to 180 on purpose: the arc still starts at twelve o'clock, which
    // shows that the value arc ignores the angle.
    ring.delegate()->setAngle(180);

    const QImage image = renderRing(ring);
    for (int degrees : arcAt)
        QVERIFY2(onCircle(image, degrees) == kTheme, qPrintable(QString::number(degrees)));
    for (int degrees : trackAt)
        QVERIFY2(onCircle(image, degrees) == kTrack, qPrintable(QString::number(degrees)));
    QCOMPARE(at(image, 0, 0), kNothing);
}

void TestProgress::disabledCross()
{
    CircularProgress ring;
    ring.resize(kSide, kSide);
    ring.setEnabled(false);

    const QImage image = renderRing(ring);
    // Both strokes of the cross, through the centre.
    for (const QPoint &p :
         {QPoint(0, 0), QPoint(15, 15), QPoint(-15, -15), QPoint(15, -15), QPoint(-15, 15)})
        QVERIFY2(at(image, p.x(), p.y()) == kCross,
                 qPrintable(QStringLiteral("(%1, %2): %3")
                                .arg(p.x())
                                .arg(p.y())
                                .arg(describe(at(image, p.x(), p.y())))));
    // Between the strokes, beyond their ends and on the circle: nothing, no track.
    for (const QPoint &p : {QPoint(15, 0), QPoint(0, -15), QPoint(40, 40)})
        QCOMPARE(at(image, p.x(), p.y()), kNothing);
    // A disabled ring draws no track at all, only the cross.
    for (int degrees : {0, 90, 180, 270})
        QCOMPARE(onCircle(image, degrees), kNothing);
}

void TestProgress::overlayConstruction()
{
    Overlay f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.parent));
    // Showing the parent leaves the overlay hidden.
    QVERIFY(f.overlay->isHidden());
    QVERIFY(f.limit);
    QVERIFY(!f.limit->isActive());

    auto *label = f.overlay->findChild<QLabel *>();
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("正在升级，请稍等..."));
    QCOMPARE(label->styleSheet(), QStringLiteral("color:#000000;"));
    QCOMPARE(label->font().family(), QStringLiteral("Meiryo UI"));
    QCOMPARE(label->font().pixelSize(), 16);
    QCOMPARE(label->font().weight(), 60);
    QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);

    // With the fill on, the overlay paints this semi-transparent grey over the window beneath it.
    QVERIFY(f.overlay->autoFillBackground());
    QCOMPARE(f.overlay->palette().color(QPalette::Window).rgba(), qRgba(165, 165, 165, 153));

    auto *layout = qobject_cast<QVBoxLayout *>(f.overlay->layout());
    QVERIFY(layout);
    QCOMPARE(layout->count(), 2);
    QVERIFY(qobject_cast<CircularProgress *>(layout->itemAt(0)->widget()));
    QCOMPARE(layout->itemAt(0)->alignment(), Qt::AlignCenter);
    // Stretches 2 and 1 give the ring two thirds of the overlay's spare height and the label one
    // third.
    QCOMPARE(layout->stretch(0), 2);
    QCOMPARE(layout->itemAt(1)->widget(), label);
    QCOMPARE(layout->stretch(1), 1);
}

void TestProgress::overlayAppearance()
{
    Overlay f;
    auto *label = f.overlay->findChild<QLabel *>();
    QVERIFY(label);

    f.overlay->setText(QStringLiteral("Updating"));
    QCOMPARE(label->text(), QStringLiteral("Updating"));
    f.overlay->setTextColor(QStringLiteral("#FFFFFF"));
    // The text colour reaches the label only through its style sheet, in the form color:<value>;.
    QCOMPARE(label->styleSheet(), QStringLiteral("color:#FFFFFF;"));

    const QColor backdrop(0, 0, 0, 140);
    f.overlay->setBackgroundColor(backdrop);
    // Every colour group gets the backdrop, so the overlay looks the same when its window is
    // inactive or disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(f.overlay->palette().color(group, QPalette::Window), backdrop);
}

void TestProgress::overlayCoversParent()
{
    Overlay f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.parent));
    // Before start the sibling, created later, is the topmost child at this point.
    QCOMPARE(f.parent.childAt(2, 2), f.sibling);

    f.overlay->start(60000);
    QVERIFY(f.overlay->isVisible());
    // start() arms the limit timer with the given interval as well as showing the overlay.
    QVERIFY(f.limit->isActive());
    QCOMPARE(f.limit->interval(), 60000);
    QCOMPARE(f.overlay->size(), QSize(640, 480));
    QCOMPARE(f.overlay->pos(), QPoint(0, 0));
    // Raised above the sibling that was created after it.
    QCOMPARE(f.parent.childAt(2, 2), f.overlay);

    f.parent.resize(800, 600);
    // Polled, since the overlay follows the parent's resize through the event loop while it is
    // shown.
    QTRY_COMPARE(f.overlay->size(), QSize(800, 600));

    f.overlay->stop(true);
    f.parent.resize(700, 500);
    QTRY_COMPARE(f.parent.size(), QSize(700, 500));
    // Once stopped, the hidden overlay no longer follows the parent and keeps its last size.
    QCOMPARE(f.overlay->size(), QSize(800, 600));

    // The next show takes the parent's size again.
    f.overlay->start(60000);
    QCOMPARE(f.overlay->size(), QSize(700, 500));
}

void TestProgress::stop_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("isOk");

    QTest::newRow("shown, finished") << true << true;
    QTest::newRow("shown, failed") << true << false;
    QTest::newRow("already hidden still reports") << false << true;
}

void TestProgress::stop()
{
    QFETCH(bool, shown);
    QFETCH(bool, isOk);

    Overlay f;
    if (shown)
        f.overlay->start(60000);
    // The spy is made after start(), so only the signal emitted by stop() is counted.
    QSignalSpy finished(f.overlay, &WaitProgressWidget::sig_finished);

    f.overlay->stop(isOk);
    QCOMPARE(finished.count(), 1);
    // The single argument carries the isOk value passed to stop(), and it is emitted whether or
    // not the overlay was shown.
    QCOMPARE(finished.at(0).at(0).toBool(), isOk);
    QVERIFY(f.overlay->isHidden());
    QVERIFY(!f.limit->isActive());
}

// An unseen ring costs nothing: the overlay pauses its ring while hidden and resumes it while
// shown, through every way of showing and hiding it.
void TestProgress::ringTurnsOnlyWhileShown()
{
    Overlay f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.parent));
    auto *ring = f.overlay->findChild<CircularProgress *>();
    QVERIFY(ring);
    // The parent is shown but the overlay is not, and that is enough to keep the ring paused.
    QVERIFY(ring->animationPaused());

    f.overlay->start(60000);
    QVERIFY(!ring->animationPaused());
    const int angle = ring->delegate()->angle();
    // Waits for the angle to move, proving the ring actually animates rather than only reporting
    // itself as unpaused.
    QTRY_VERIFY(ring->delegate()->angle() != angle);

    f.overlay->stop(true);
    QVERIFY(ring->animationPaused());
    f.overlay->start(60000);
    QVERIFY(!ring->animationPaused());
    // A plain hide(), without stop(), pauses the ring too.
    f.overlay->hide();
    QVERIFY(ring->animationPaused());
}

void TestProgress::limitWhileShown()
{
    Overlay f;
    QSignalSpy finished(f.overlay, &WaitProgressWidget::sig_finished);

    // A 50 ms limit; the spy's 5000 ms wait only bounds how long the test can hang.
    f.overlay->start(50);
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.count(), 1);
    // Reaching the limit reports failure, the same as stop(false).
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY(f.overlay->isHidden());
    // The limit ends this wait: it does not fire again.
    QVERIFY(!f.limit->isActive());
}

void TestProgress::limitWhileHidden()
{
    Overlay f;
    QSignalSpy finished(f.overlay, &WaitProgressWidget::sig_finished);
    QSignalSpy fired(f.limit, &QTimer::timeout);

    f.overlay->start(50);
    // Hiding the overlay without stop() leaves the limit armed, so it still fires below.
    f.overlay->hide();
    // The overlay handles the timeout before this spy, connected later, records it.
    QVERIFY(fired.wait(5000));
    // A timeout while hidden reports nothing.
    QCOMPARE(finished.count(), 0);
    QVERIFY(f.overlay->isHidden());
    QVERIFY(!f.limit->isActive());
}

// The overlay stands between the user and the window for the keyboard too: a button under it
// that has the focus takes no Space, a field takes no typing, Tab and a shortcut reach nothing.
// Other windows (the update's boxes) keep their keyboard, and once the overlay is gone the
// window has its own again.
void TestProgress::keyboardBlockedWhileShown()
{
    Overlay f;
    auto *layout = new QVBoxLayout(f.sibling);
    // The mnemonic gives the button an Alt+R shortcut, which the keys below send to the parent.
    auto *button = new QPushButton(QStringLiteral("&Reset"), f.sibling);
    auto *field = new QLineEdit(f.sibling);
    layout->addWidget(button);
    layout->addWidget(field);
    button->show();
    field->show();
    QVERIFY(QTest::qWaitForWindowActive(&f.parent));
    QSignalSpy clicks(button, &QPushButton::clicked);
    button->setFocus();
    QVERIFY(button->hasFocus());

    f.overlay->start(60000);
    // QTest hands each key straight to the named widget rather than following focus, so an
    // unchanged count means the key was stopped even though it was aimed at the button itself.
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(&f.parent, Qt::Key_R, Qt::AltModifier);
    QTest::keyClick(button, Qt::Key_Tab);
    // Space goes to whichever widget Tab left the focus on, if Tab moved it at all.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClicks(field, QStringLiteral("123"));
    QCOMPARE(clicks.count(), 0);
    QVERIFY(field->text().isEmpty());
    // The field gained no focus from the Tab or the typing.
    QVERIFY(!field->hasFocus());

    // A box over the window during the wait takes its keys.
    QLineEdit other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QTest::keyClicks(&other, QStringLiteral("42"));
    QCOMPARE(other.text(), QStringLiteral("42"));

    f.overlay->stop(true);
    // After stop() the same key and typing reach the button and the field.
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClicks(field, QStringLiteral("7"));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(field->text(), QStringLiteral("7"));
}

// QTEST_MAIN creates the application object the widgets need and runs the private slots in the
// order they are declared.
QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
