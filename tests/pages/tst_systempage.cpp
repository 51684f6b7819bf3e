#include "pages/system/system.h"
#include "tests/support/testhost.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTranslator>
#include <QtTest>

namespace {

// The controls that follow the device's presence, in no particular order.
const QStringList deviceControls = {
    QStringLiteral("radioButtonClassA"),
    QStringLiteral("radioButtonClassB"),
    QStringLiteral("radioButtonUSBModem"),
    QStringLiteral("radioButtonRouter"),
    QStringLiteral("radioButtonAutoInstallEnable"),
    QStringLiteral("radioButtonAutoInstallDisable"),
    QStringLiteral("radioButtonAutoUpdateEnable"),
    QStringLiteral("radioButtonAutoUpdateDisable"),
    QStringLiteral("pushButtonFWUpdate_Local"),
    QStringLiteral("pushButtonFWUpdate"),
    QStringLiteral("pushButtonReset"),
    QStringLiteral("pushButtonRestore"),
    QStringLiteral("pushButtonBackup"),
    QStringLiteral("pushButtonProfileSetting"),
    QStringLiteral("radioButtonBridgeModeEnable"),
    QStringLiteral("radioButtonBridgeDisable"),
};

// The text a button shows or a group box carries as its title.
QString shownText(const QWidget *widget)
{
    if (auto button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (auto box = qobject_cast<const QGroupBox *>(widget))
        return box->title();
    return QString();
}

// The title of the nearest group box around widget, or "" when there is none.
QString groupTitle(const QWidget *widget)
{
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (auto box = qobject_cast<QGroupBox *>(w))
            return box->title();
    }
    return QString();
}

// Marks every text of the "System" context so that a test can see it went through it.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char * = nullptr,
                      int = -1) const override
    {
        if (qstrcmp(context, "System") != 0)
            return QString();
        return QStringLiteral("[%1]").arg(QString::fromUtf8(sourceText));
    }
    bool isEmpty() const override { return false; }
};

} // namespace

class TestSystemPage : public QObject
{
    Q_OBJECT

private slots:
    void formTexts_data();
    void formTexts();
    void textsFollowLanguage_data();
    void textsFollowLanguage();
    void enableControls_data();
    void enableControls();
    void localUpdateOnlyAfterDisable();
};

void TestSystemPage::formTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("group"); // title of the group it sits in; "" for the groups

    const auto row = [](const char *tag, const char *name, const char *text, const char *group) {
        QTest::newRow(tag) << QString::fromUtf8(name) << QString::fromUtf8(text)
                           << QString::fromUtf8(group);
    };
    const char *temperature = "High Temperature Threshold ";

    row("group Auto Install", "groupBoxAutoInstall", "Auto Install", "");
    row("auto install Enable", "radioButtonAutoInstallEnable", "Enable", "Auto Install");
    row("auto install Disable", "radioButtonAutoInstallDisable", "Disable", "Auto Install");

    row("group Device Mode", "groupBoxDeviceMode", "Device Mode", "");
    row("USB Modem", "radioButtonUSBModem", "USB Modem", "Device Mode");
    row("Router", "radioButtonRouter", "Router", "Device Mode");

    row("temperature title keeps its trailing blank", "groupBoxTempThreshold", temperature, "");
    row("Class A with full-width parentheses", "radioButtonClassA", "Class A（75℃）", temperature);
    row("Class B with full-width parentheses", "radioButtonClassB", "Class B（60℃）", temperature);

    row("group Bridge Mode", "groupBoxBridgeMode", "Bridge Mode", "");
    row("bridge Enable", "radioButtonBridgeModeEnable", "Enable", "Bridge Mode");
    row("bridge Disable", "radioButtonBridgeDisable", "Disable", "Bridge Mode");

    row("group FW Update", "groupBoxFWUpdate", "FW Update", "");
    row("auto update Enable", "radioButtonAutoUpdateEnable", "Auto Update Enable", "FW Update");
    row("auto update Disable", "radioButtonAutoUpdateDisable", "Auto Update Disable", "FW Update");
    row("FOTA update", "pushButtonFWUpdate", "FW Update (FOTA)", "FW Update");
    row("local update", "pushButtonFWUpdate_Local", "FW Update (Local)", "FW Update");
    row("profile", "pushButtonProfileSetting", "Profile Setting", "FW Update");

    row("settings title keeps its trailing blank", "groupBoxDeviceSettings", "Device Settings ",
        "");
    row("Backup", "pushButtonBackup", "Backup", "Device Settings ");
    row("Restore", "pushButtonRestore", "Restore", "Device Settings ");

    row("group Device Control", "groupBoxDeviceControl", "Device Control", "");
    row("Reset", "pushButtonReset", "Reset", "Device Control");
}

void TestSystemPage::formTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, group);

    TestHost host;
    System page(host);
    auto widget = page.findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(shownText(widget), text);
    if (!group.isEmpty())
        QCOMPARE(groupTitle(widget), group);
}

void TestSystemPage::textsFollowLanguage_data()
{
    formTexts_data();
}

// A language switch re-applies every text, looked up in the page's own context.
void TestSystemPage::textsFollowLanguage()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    TestHost host;
    System page(host);
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    page.updateUiLanguag();
    const QString shown = shownText(page.findChild<QWidget *>(name));
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(shown, QStringLiteral("[%1]").arg(text));
}

void TestSystemPage::enableControls_data()
{
    QTest::addColumn<bool>("on");

    QTest::newRow("device gone disables all sixteen") << false;
    QTest::newRow("device read enables all sixteen") << true;
}

void TestSystemPage::enableControls()
{
    QFETCH(bool, on);

    TestHost host;
    System page(host);
    page.EnableControls(!on);
    auto version = page.findChild<QLabel *>(QStringLiteral("labelVersion"));
    QVERIFY(version);
    version->setText(QStringLiteral("v1.2.3"));

    page.EnableControls(on);

    for (const QString &name : deviceControls) {
        auto widget = page.findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        QVERIFY2(widget->isEnabled() == on, qPrintable(name));
    }
    QCOMPARE(version->text(), QString());
}

// The recovery case: only the download port is listed, so a local update is all there is.
void TestSystemPage::localUpdateOnlyAfterDisable()
{
    TestHost host;
    System page(host);
    page.EnableControls(false);
    page.enableLocalUpdateOnly();

    for (const QString &name : deviceControls) {
        auto widget = page.findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        QVERIFY2(widget->isEnabled() == (name == QLatin1String("pushButtonFWUpdate_Local")),
                 qPrintable(name));
    }
}

QTEST_MAIN(TestSystemPage)
#include "tst_systempage.moc"
