// What every form of the program tells a screen reader and how it shows what the device says:
// each field is announced by the label beside it (its buddy), never by the title of the group
// it sits in; and every label that shows a text from the device or the network shows it as
// plain text, never as markup.
#include "app/widget.h"
#include "pages/home/home.h"
#include "pages/network/network.h"
#include "pages/security/logindialog.h"
#include "pages/security/mepindisable.h"
#include "pages/security/mepinenable.h"
#include "pages/security/security.h"
#include "pages/security/simpinchange.h"
#include "pages/security/simpindisable.h"
#include "pages/security/simpinenable.h"
#include "pages/system/sysapndlg.h"
#include "pages/system/system.h"
#include "tests/support/heartbeatdriver.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"
#include "tests/support/testhost.h"
#include "widgets/statusstrip.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// The labels a screen reader is told label the widget.
QList<QObject *> labelledBy(QWidget *widget)
{
    QList<QObject *> labels;
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    if (!face)
        return labels;
    const auto relations = face->relations(QAccessible::Label);
    for (const auto &relation : relations)
        labels << relation.first->object();
    return labels;
}

bool isInput(QWidget *widget)
{
    return qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget)
           || qobject_cast<QAbstractSpinBox *>(widget);
}

using Pairs = QList<QPair<QString, QString>>; // label, the field it names

} // namespace

Q_DECLARE_METATYPE(Pairs)

class TestForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void labelsNameTheirFields_data();
    void labelsNameTheirFields();
    void deviceTextIsPlain();

private:
    TestEnvironment env;
    TestHost host;
    std::unique_ptr<ScriptedPrompt> prompt;
};

void TestForms::initTestCase()
{
    QVERIFY(env.isValid());
    env.setClockScale(0.1);
    Q_INIT_RESOURCE(icons);
}

void TestForms::cleanup()
{
    prompt.reset();
}

void TestForms::labelsNameTheirFields_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<Pairs>("pairs");

    // The Home page's captions label the values beside them.
    QTest::newRow("Home page") << "home" << Pairs{{"label_19", "labelModeType"},
                                                  {"label_11", "labelTelNumber"},
                                                  {"label_13", "labelIMEI"},
                                                  {"label_12", "labelConStatus"},
                                                  {"label_21", "labelErrorCode"},
                                                  {"label_9", "labelFWVersion"},
                                                  {"label_15", "labelUtilityVersion"}};
    QTest::newRow("Network page")
        << "network"
        << Pairs{{"label_10", "primarySIMCB"},        {"label_11", "autoSwitchCB"},
                 {"label_4", "monitoringTimeCB"},     {"label_5", "signalStrJudgementCB"},
                 {"label_6", "signalStrThresholdCB"}, {"label_12", "connectTimeMonitoringCB"},
                 {"label_13", "connectTimeCombox"},   {"label_7", "checkIPAddressEdit"},
                 {"label_8", "numberOfPINGCB"},       {"label_9", "monitoringCycleCB"}};
    QTest::newRow("APN profile") << "apn"
                                 << Pairs{
                                        {"label", "lineEdit"},           {"label_2", "lineEdit_2"},
                                        {"label_4", "lineEdit_4"},       {"label_3", "lineEdit_3"},
                                        {"label_5", "comboBox"},         {"label_6", "comboBox_2"},
                                        {"label_7", "comboBoxSIMSelect"}};
    QTest::newRow("start-up PIN") << "login"
                                  << Pairs{{"label", "lineEdit"},
                                           {"label_2", "lineEdit_2"},
                                           {"label_3", "lineEdit_3"}};
    // The PIN dialogs: the text above the first field names it; the others carry their names
    // as placeholders.
    QTest::newRow("ME-PIN on") << "mepinenable" << Pairs{{"label_2", "lineEdit"}};
    QTest::newRow("ME-PIN off") << "mepindisable" << Pairs{{"label_2", "lineEdit"}};
    QTest::newRow("SIM-PIN change") << "simpinchange" << Pairs{{"label_2", "lineEdit"}};
    QTest::newRow("SIM-PIN on") << "simpinenable" << Pairs{{"label", "lineEdit"}};
    QTest::newRow("SIM-PIN off") << "simpindisable" << Pairs{{"label", "lineEdit"}};
}

void TestForms::labelsNameTheirFields()
{
    QFETCH(QString, form);
    QFETCH(Pairs, pairs);

    Security security(host);
    std::unique_ptr<QWidget> widget;
    if (form == QLatin1String("home"))
        widget = std::make_unique<Home>(host);
    else if (form == QLatin1String("network"))
        widget = std::make_unique<Network>(host);
    else if (form == QLatin1String("apn"))
        widget = std::make_unique<sysApnDlg>(host);
    else if (form == QLatin1String("login"))
        widget = std::make_unique<LoginDialog>(host, security);
    else if (form == QLatin1String("mepinenable"))
        widget = std::make_unique<MEPINEnable>();
    else if (form == QLatin1String("mepindisable"))
        widget = std::make_unique<MEPINDisable>();
    else if (form == QLatin1String("simpinchange"))
        widget = std::make_unique<SIMPINChange>(nullptr, 1);
    else if (form == QLatin1String("simpinenable"))
        widget = std::make_unique<SIMPINEnable>(nullptr, 1);
    else if (form == QLatin1String("simpindisable"))
        widget = std::make_unique<SIMPINDisable>(nullptr, 1);
    QVERIFY(widget);

    for (const auto &pair : pairs) {
        auto *label = widget->findChild<QLabel *>(pair.first);
        auto *field = widget->findChild<QWidget *>(pair.second);
        QVERIFY2(label && field, qPrintable(pair.second));
        QCOMPARE(label->buddy(), field);
        QVERIFY2(!label->text().isEmpty(), qPrintable(pair.first));
        QVERIFY2(labelledBy(field).contains(label), qPrintable(pair.second));
        // A text field is named by its label. (A combo box on this platform, like a value label,
        // keeps its text as its name and is labelled through the relation above.)
        if (qobject_cast<QLineEdit *>(field))
            QCOMPARE(accessibleName(field), label->text());
    }

    // No field is announced by the title of a group that holds labels of its own: that title
    // names the group, not the field ("Connected" for the check address).
    const QList<QWidget *> inputs = widget->findChildren<QWidget *>();
    for (QWidget *input : inputs) {
        if (!isInput(input))
            continue;
        auto *group = qobject_cast<QGroupBox *>(input->parentWidget());
        if (!group
            || group->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
            continue;
        QVERIFY2(accessibleName(input) != group->title(), qPrintable(input->objectName()));
    }
}

// A device and a network that report markup: every label shows it as the characters it is.
void TestForms::deviceTextIsPlain()
{
    const QString markup = QStringLiteral("<img src=x.png><b>1</b>");
    SimulatorProcess sim;
    QVERIFY2(sim.start({{"phoneNumber", markup},
                        {"firmware", markup},
                        {"operator.format", 0},
                        {"operator.name", markup}}),
             qPrintable(sim.errorString()));
    prompt = std::make_unique<ScriptedPrompt>();
    Widget window;
    window.heartbeat().stop();
    window.show();
    runHeartbeatTick(window);
    runInitialRead(window);
    QVERIFY(window.heartbeat().isReady());
    window.home()->readPhoneNumber();
    window.home()->readVersion();
    window.network()->refreshOperator();

    const struct
    {
        QWidget *page;
        const char *label;
        bool fromDevice; // shows the markup the device reported
    } labels[] = {
        {window.home(), "labelModeType", false},  {window.home(), "labelTelNumber", true},
        {window.home(), "labelIMEI", false},      {window.home(), "labelConStatus", false},
        {window.home(), "labelErrorCode", false}, {window.home(), "labelInfor", false},
        {window.home(), "labelFWVersion", true},  {window.home(), "labelUtilityVersion", false},
        {window.system(), "labelVersion", true},
    };
    for (const auto &entry : labels) {
        auto *label = entry.page->findChild<QLabel *>(QLatin1String(entry.label));
        QVERIFY2(label, entry.label);
        QVERIFY2(label->textFormat() == Qt::PlainText, entry.label);
        if (entry.fromDevice)
            QCOMPARE(label->text(), markup);
    }
    QLabel *operatorName = window.statusStrip().operatorNameLabel();
    QCOMPARE(operatorName->textFormat(), Qt::PlainText);
    QCOMPARE(operatorName->text(), markup);
    QCOMPARE(accessibleName(operatorName), markup);
}

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
