// The protocol clock's waits: the blocking sleep and the wait that lets the event loop run
// are scaled, floored and reported alike.
#include "platform/clock.h"

#include <QObject>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <vector>

class TestClock : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void afterIsScaledLikeSleep_data();
    void afterIsScaledLikeSleep();
    void afterRunsOnceFromTheEventLoop();
    void afterIsCancelledWithItsContext();
};

void TestClock::cleanup()
{
    platform::clock::setScaleForTests(1.0);
    platform::clock::setFloorForTests(0);
    platform::clock::setSleepObserverForTests(nullptr);
}

void TestClock::afterIsScaledLikeSleep_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<unsigned>("floor");
    QTest::addColumn<unsigned>("ms");
    QTest::addColumn<int>("interval");
    QTest::newRow("real time") << 1.0 << 0u << 60u << 60;
    QTest::newRow("a tenth") << 0.1 << 0u << 6000u << 600;
    QTest::newRow("a tenth, rounded up") << 0.1 << 0u << 1305u << 131;
    QTest::newRow("a hundredth, floored") << 0.01 << 5u << 50u << 5;
    QTest::newRow("shorter than the floor") << 0.01 << 5u << 3u << 3;
    QTest::newRow("above the floor") << 0.01 << 5u << 1000u << 10;
}

void TestClock::afterIsScaledLikeSleep()
{
    QFETCH(double, scale);
    QFETCH(unsigned, floor);
    QFETCH(unsigned, ms);
    QFETCH(int, interval);
    platform::clock::setScaleForTests(scale);
    platform::clock::setFloorForTests(floor);
    std::vector<unsigned> told;
    platform::clock::setSleepObserverForTests([&told](unsigned length) { told.push_back(length); });

    QObject context;
    platform::clock::after(ms, &context, [] {});
    // The observer hears the unscaled length when the wait starts, as with sleepMs.
    QCOMPARE(told, std::vector<unsigned>{ms});
    const auto timers =
        context.findChildren<QTimer *>(QLatin1String(platform::clock::kWaitTimerName));
    QCOMPARE(timers.size(), 1);
    QCOMPARE(timers.first()->interval(), interval);
    QVERIFY(timers.first()->isActive());
    QVERIFY(timers.first()->isSingleShot());
    QCOMPARE(timers.first()->timerType(), Qt::PreciseTimer);

    platform::clock::sleepMs(ms);
    QCOMPARE(told, (std::vector<unsigned>{ms, ms}));
}

void TestClock::afterRunsOnceFromTheEventLoop()
{
    platform::clock::setScaleForTests(0.01);
    QObject context;
    int calls = 0;
    platform::clock::after(1000, &context, [&calls] { ++calls; });
    QCOMPARE(calls, 0); // never at once, inside the caller
    QTRY_COMPARE(calls, 1);
    // Its timer is gone once it has run, and it runs no second time.
    QTRY_VERIFY(context.findChildren<QTimer *>().isEmpty());
    QTest::qWait(50);
    QCOMPARE(calls, 1);
}

void TestClock::afterIsCancelledWithItsContext()
{
    platform::clock::setScaleForTests(0.01);
    int calls = 0;
    auto context = std::make_unique<QObject>();
    platform::clock::after(1000, context.get(), [&calls] { ++calls; });
    context.reset();
    // A later wait on another context ends after the cancelled one would have.
    QObject other;
    bool later = false;
    platform::clock::after(3000, &other, [&later] { later = true; });
    QTRY_VERIFY(later);
    QCOMPARE(calls, 0);
}

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
