// The window's pages as the user sees them, in both languages and at the scaling the test runs
// with (QT_SCALE_FACTOR; CTest runs it at 100 % and at 200 %): every page starts at the same
// place, the values of a group line up, no text is cut off, and the boxes keep their words
// whole. Screenshots of every page and of two message boxes go to the artefacts folder.
#include "app/heartbeat.h"
#include "app/widget.h"
#include "pages/home/home.h"
#include "pages/network/network.h"
#include "pages/security/security.h"
#include "pages/system/system.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

namespace {

const char *const kPageNames[] = {"home", "security", "network", "system"};

// Shown on the page: neither the widget nor a parent up to the page is hidden.
bool shownOn(const QWidget *widget, const QWidget *page)
{
    for (const QWidget *w = widget; w && w != page; w = w->parentWidget()) {
        if (w->isHidden())
            return false;
    }
    return true;
}

template <typename T> QList<T *> shownChildren(QWidget *page)
{
    QList<T *> shown;
    const auto all = page->findChildren<T *>();
    for (T *w : all) {
        if (shownOn(w, page))
            shown << w;
    }
    return shown;
}

QString scaleName()
{
    const qreal ratio = qApp->devicePixelRatio();
    return QStringLiteral("%1pc").arg(qRound(ratio * 100));
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void pages_data();
    void pages();
    void messageBoxes_data();
    void messageBoxes();

private:
    void makeWindow(bool english);
    QString artefact(const QString &name) const;

    TestEnvironment env;
    SimulatorProcess sim;
    Widget *window = nullptr;
};

void TestLayout::initTestCase()
{
    QVERIFY(env.isValid());
    env.setClockScale(0.01);
    for (const char *file : {"English.qm", "Japanese.qm"})
        QVERIFY(QFile::copy(QString(LINKPANEL_BIN_DIR "/") + file, env.path(file)));
    QVERIFY(QDir().mkpath(LINKPANEL_ARTIFACTS_DIR));
    // A device with values on every page.
    QVERIFY2(sim.start({{"usbPower", 90}, {"tempWarnLevel", 1}}), qPrintable(sim.errorString()));
}

void TestLayout::cleanup()
{
    delete window;
    window = nullptr;
}

QString TestLayout::artefact(const QString &name) const
{
    return QDir(LINKPANEL_ARTIFACTS_DIR).filePath(name);
}

void TestLayout::makeWindow(bool english)
{
    window = new Widget;
    window->heartbeat().stop();
    if (english)
        window->findChild<QRadioButton *>("radioButton")->click();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The device's values as after its arrival (no boxes: the power box waits for the end of
    // the initial read, which the test does not run).
    QVERIFY(window->channel().OpenComm());
    window->home()->readNetMode();
    window->home()->readPhoneNumber();
    window->home()->readImei();
    window->home()->readConnectStatus();
    window->home()->readVersion();
    window->home()->readTempWarnLevel();
    window->network()->refreshSimStatus();
}

void TestLayout::pages_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("English") << true;
    QTest::newRow("Japanese") << false;
}

void TestLayout::pages()
{
    QFETCH(bool, english);
    makeWindow(english);
    auto *stack = window->findChild<QStackedWidget *>("stackedWidget");
    QVERIFY(stack);

    QList<QPoint> contentOrigins;
    for (int index = 0; index < 4; ++index) {
        window->setPage(index);
        QWidget *page = stack->currentWidget();
        QApplication::processEvents();

        // Where the page's content starts: its top-left group box, in the stack's coordinates.
        QPoint origin(INT_MAX, INT_MAX);
        for (QGroupBox *group : shownChildren<QGroupBox>(page)) {
            const QPoint at = group->mapTo(stack, QPoint(0, 0));
            origin.setX(qMin(origin.x(), at.x()));
            origin.setY(qMin(origin.y(), at.y()));
        }
        contentOrigins << origin;

        // Nothing cut off: every text gets at least the room it asks for.
        QStringList clipped;
        for (QLabel *label : shownChildren<QLabel>(page)) {
            if (label->text().isEmpty() || label->wordWrap()
                || !label->pixmap(Qt::ReturnByValue).isNull())
                continue;
            const QSize need = label->minimumSizeHint();
            if (label->width() < need.width() || label->height() < need.height())
                clipped << QStringLiteral("%1 \"%2\" %3x%4 < %5x%6")
                               .arg(label->objectName(), label->text())
                               .arg(label->width())
                               .arg(label->height())
                               .arg(need.width())
                               .arg(need.height());
        }
        for (QAbstractButton *button : shownChildren<QAbstractButton>(page)) {
            const QSize need = button->sizeHint();
            if (button->width() < need.width() || button->height() < need.height())
                clipped << QStringLiteral("%1 \"%2\" %3x%4 < %5x%6")
                               .arg(button->objectName(), button->text())
                               .arg(button->width())
                               .arg(button->height())
                               .arg(need.width())
                               .arg(need.height());
        }
        for (QGroupBox *group : shownChildren<QGroupBox>(page)) {
            if (group->width() < group->minimumSizeHint().width())
                clipped << QStringLiteral("%1 \"%2\" %3 < %4")
                               .arg(group->objectName(), group->title())
                               .arg(group->width())
                               .arg(group->minimumSizeHint().width());
        }
        for (QComboBox *combo : shownChildren<QComboBox>(page)) {
            if (combo->width() < combo->minimumSizeHint().width())
                clipped << QStringLiteral("%1 \"%2\" %3 < %4")
                               .arg(combo->objectName(), combo->currentText())
                               .arg(combo->width())
                               .arg(combo->minimumSizeHint().width());
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(QStringLiteral("%1: ").arg(kPageNames[index])
                                               + clipped.join(QStringLiteral("; "))));

        const QString file =
            QStringLiteral("%1-%2-%3.png")
                .arg(QLatin1String(kPageNames[index]),
                     english ? QStringLiteral("en") : QStringLiteral("ja"), scaleName());
        QVERIFY(window->grab().save(artefact(file)));
    }
    // Switching pages never moves the content.
    for (int index = 1; index < 4; ++index)
        QCOMPARE(contentOrigins[index], contentOrigins[0]);

    // The values of each Home group stand in one column, and the groups stacked above each
    // other share it.
    window->setPage(0);
    QApplication::processEvents();
    auto valueX = [&](const char *name) {
        auto *label = window->home()->findChild<QLabel *>(name);
        return label ? label->mapTo(window->home(), QPoint(0, 0)).x() : -1;
    };
    QCOMPARE(valueX("labelTelNumber"), valueX("labelModeType"));
    QCOMPARE(valueX("labelIMEI"), valueX("labelModeType"));
    QCOMPARE(valueX("labelErrorCode"), valueX("labelConStatus"));
    QCOMPARE(valueX("labelUtilityVersion"), valueX("labelFWVersion"));
    QCOMPARE(valueX("labelFWVersion"), valueX("labelModeType"));
}

void TestLayout::messageBoxes_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("name");
    QTest::newRow("power warning, English") << true << "power";
    QTest::newRow("power warning, Japanese") << false << "power";
    QTest::newRow("close question, English") << true << "close";
    QTest::newRow("close question, Japanese") << false << "close";
}

// The boxes as the program shows them (the real prompt): grabbed while they wait, then
// answered. A box's lines break only where its text does, when the screen leaves room.
void TestLayout::messageBoxes()
{
    QFETCH(bool, english);
    QFETCH(QString, name);
    makeWindow(english);

    QString problem = QStringLiteral("no box shown");
    const QString file =
        QStringLiteral("box-%1-%2-%3.png")
            .arg(name, english ? QStringLiteral("en") : QStringLiteral("ja"), scaleName());
    QTimer::singleShot(200, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        problem.clear();
        if (!box->grab().save(artefact(file)))
            problem = QStringLiteral("screenshot not saved");
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        const QStringList lines = label ? label->text().split('\n') : QStringList();
        int widest = 0;
        for (const QString &line : lines)
            widest = qMax(widest, label->fontMetrics().horizontalAdvance(line));
        // The room the box may take on this screen (Qt's limit for message boxes).
        const int screenWidth = box->screen()->availableGeometry().width();
        const int room = screenWidth <= 1024 ? screenWidth : qMin(screenWidth - 480, 1000);
        const int lineHeight = label ? label->fontMetrics().lineSpacing() : 1;
        if (label && widest + 150 < room && label->height() >= (lines.size() + 1) * lineHeight)
            problem = QStringLiteral("%1 lines of text shown on %2 px: a line was broken")
                          .arg(lines.size())
                          .arg(label->height());
        // Cancel where there is one (the window stays), else Ok.
        QAbstractButton *answer = box->button(QMessageBox::Cancel);
        (answer ? answer : box->button(QMessageBox::Ok))->click();
    });
    if (name == QLatin1String("power")) {
        window->home()->readUsbPower(); // a fresh window: told at once
    } else {
        window->close();
        QVERIFY(window->isVisible()); // answered Cancel
    }
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
