// Language switches in the whole window against the simulated device: after a switch every
// text on every page shows the state in the new language at once (no read of the device in
// between), and Qt's own dialog buttons follow the language.
#include "app/widget.h"
#include "pages/home/home.h"
#include "pages/network/network.h"
#include "pages/system/system.h"
#include "tests/support/heartbeatdriver.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/simulator.h"
#include "tests/support/testenv.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// A text the user can see and where it is.
struct ShownText
{
    QString where;
    QString text;
};

// Shown as part of the window: neither the widget nor a parent is hidden, except that a page
// of a stacked widget counts (the stack hides the pages it does not show; the user sees them
// one click away).
bool partOfWindow(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        if (qobject_cast<const QStackedWidget *>(w->parentWidget()))
            continue;
        if (w->isHidden())
            return false;
    }
    return true;
}

QString describe(const QWidget *widget)
{
    QStringList path;
    for (const QWidget *w = widget; w; w = w->parentWidget())
        path.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                               : w->objectName());
    return path.join('/');
}

// Every text below root that the user can see: labels, buttons, group titles, every item of a
// combo box, tooltips and window titles.
QList<ShownText> shownTexts(QWidget *root)
{
    QList<ShownText> texts;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : qAsConst(widgets)) {
        if (!partOfWindow(w, root))
            continue;
        const QString where = describe(w);
        auto add = [&](const QString &text) {
            if (!text.trimmed().isEmpty())
                texts.append({where, text});
        };
        if (auto *label = qobject_cast<QLabel *>(w))
            add(label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(button->text());
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            add(group->title());
        else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                add(combo->itemText(i));
        }
        add(w->toolTip());
        if (w->isWindow())
            add(w->windowTitle());
    }
    return texts;
}

// The English texts of the program that have a Japanese translation (Japanese.ts): shown
// while Japanese is chosen, they are left over from English. A text with %1 matches any value.
class EnglishSources
{
public:
    bool load(const QString &tsPath)
    {
        QFile file(tsPath);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QXmlStreamReader xml(&file);
        QString source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QString translation = xml.readElementText();
                if (!translation.isEmpty() && translation != source)
                    add(source);
            }
        }
        if (xml.hasError())
            qWarning("%s: %s", qPrintable(tsPath), qPrintable(xml.errorString()));
        return !xml.hasError() && !m_exact.isEmpty();
    }

    bool matches(const QString &text) const
    {
        if (m_exact.contains(text) || m_exact.contains(text.trimmed()))
            return true;
        for (const QRegularExpression &pattern : m_patterns) {
            if (pattern.match(text).hasMatch())
                return true;
        }
        return false;
    }

private:
    void add(const QString &source)
    {
        if (!source.contains(QRegularExpression(QStringLiteral("%\\d")))) {
            m_exact.insert(source);
            m_exact.insert(source.trimmed());
            return;
        }
        QString pattern = QRegularExpression::escape(source);
        pattern.replace(QRegularExpression(QStringLiteral("%\\d")), QStringLiteral(".*"));
        m_patterns.append(
            QRegularExpression(QStringLiteral("\\A") + pattern + QStringLiteral("\\z")));
    }

    QSet<QString> m_exact;
    QList<QRegularExpression> m_patterns;
};

// Kana and CJK ideographs (full-width brackets and the degree sign are not language: the
// English texts use them too).
const QRegularExpression
    kJapanese(QStringLiteral("[\\x{3040}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF66}-\\x{FF9F}]"));

} // namespace

// How each kind of message reaches the information line.
enum class Post
{
    SimState,      // the Home page reads the SIM state
    Temperature,   // the strip's temperature warning
    NoDevice,      // the heartbeat finds no device
    DownloadMode,  // the heartbeat finds only the download port
    NetworkMode,   // the Network page changed the network mode ("%1" filled)
    SystemSetting, // the System page changed auto install (a translated text)
    SystemBuiltIn, // the System page changed auto update (a text built in for each language)
};
Q_DECLARE_METATYPE(Post)

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void switchShowsOneLanguage_data();
    void switchShowsOneLanguage();
    void qtDialogButtons();

private:
    void makeWindow();
    void clickLanguage(bool english);
    QString text(const char *name) const;
    // Empty when every shown text is in the chosen language; otherwise the stray texts.
    QString strayTexts(bool english) const;

    TestEnvironment env;
    EnglishSources englishSources;
    Widget *window = nullptr;
    ScriptedPrompt *prompt = nullptr;
};

void TestLanguage::initTestCase()
{
    QVERIFY(env.isValid());
    env.setClockScale(0.01);
    QVERIFY(englishSources.load(LINKPANEL_SOURCE_DIR "/resources/translations/Japanese.ts"));
    for (const char *file : {"English.qm", "Japanese.qm"})
        QVERIFY(QFile::copy(QString(LINKPANEL_BIN_DIR "/") + file, env.path(file)));
    // The Modem rows ask the mobile-broadband tool: its stand-in beside the simulator.
    QVERIFY(QFile::link(LINKPANEL_BIN_DIR "/netsh-standin", env.path("netsh-standin")));
    QVERIFY(QFile::link(LINKPANEL_BIN_DIR "/ktr70hb-sim", env.path("ktr70hb-sim")));
}

void TestLanguage::init()
{
    env.clearRunLog();
    prompt = new ScriptedPrompt;
}

void TestLanguage::cleanup()
{
    delete window;
    window = nullptr;
    delete prompt;
    prompt = nullptr;
}

void TestLanguage::makeWindow()
{
    window = new Widget;
    window->heartbeat().stop(); // the test drives the heartbeat
    window->show();
}

void TestLanguage::clickLanguage(bool english)
{
    auto *button = window->findChild<QRadioButton *>(english ? "radioButton" : "radioButton_2");
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(window->showsEnglish(), english);
}

QString TestLanguage::text(const char *name) const
{
    auto *label = window->home()->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

QString TestLanguage::strayTexts(bool english) const
{
    QStringList stray;
    for (const ShownText &shown : shownTexts(window)) {
        // The language buttons name their languages.
        if (shown.where.endsWith(QLatin1String("/radioButton_2"))
            || shown.where.endsWith(QLatin1String("/radioButton")))
            continue;
        const bool wrong =
            english ? shown.text.contains(kJapanese) : englishSources.matches(shown.text);
        if (wrong)
            stray << shown.where + QStringLiteral(": ") + shown.text;
    }
    return stray.join('\n');
}

void TestLanguage::switchShowsOneLanguage_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("simMode");
    QTest::addColumn<Post>("post");
    QTest::addColumn<bool>("postedInEnglish");
    QTest::addColumn<QStringList>("mode");   // English, Japanese
    QTest::addColumn<QStringList>("status"); // English, Japanese
    QTest::addColumn<QStringList>("info");   // English, Japanese

    const QStringList router{"Router", "ルーター"};
    const QStringList modem{"Modem", "モデム"};
    const QStringList none{"-", "-"};
    const QStringList connected{"Connected", "接続"};
    const QStringList disconnected{"Disconnected", "切断"};
    const QStringList connecting{"Connecting", "接続中"};

    QTest::newRow("SIM ready, Router, connected")
        << QJsonObject{{"connState", 1}} << "normal" << Post::SimState << false << router
        << connected
        << QStringList{"SIM Card Working Normally", "SIM カードは正常に動作しています"};
    QTest::newRow("SIM PIN, Router, disconnected, posted in English")
        << QJsonObject{{"sim1.pinEnabled", true}, {"connState", 0}, {"connError", 33}} << "normal"
        << Post::SimState << true << router << disconnected
        << QStringList{"SIM PIN required", "SIM PIN の入力が必要です"};
    QTest::newRow("SIM PUK, Router, disconnected")
        << QJsonObject{{"sim1.pinEnabled", true}, {"sim1.pinAttempts", 0}} << "normal"
        << Post::SimState << false << router << disconnected
        << QStringList{"SIM PUK required", "SIM PUK の入力が必要です"};
    QTest::newRow("temperature caution, Modem")
        << QJsonObject{{"tempWarnLevel", 1}, {"deviceMode", "modem"}} << "normal"
        << Post::Temperature << false << modem << connected
        << QStringList{"High temperature caution (limited functionality.)",
                       "高温注意（機能制限中）"};
    QTest::newRow("temperature warning, Router, posted in English")
        << QJsonObject{{"tempWarnLevel", 2}} << "normal" << Post::Temperature << true << router
        << connected
        << QStringList{"High temperature warning (please wait until the temperature drops)",
                       "高温警告（温度が下がるまでお待ちください）"};
    QTest::newRow("no device") << QJsonObject() << "absent" << Post::NoDevice << false << none
                               << QStringList{"-", "-"}
                               << QStringList{"No device inserted", "デバイスが接続されていません"};
    QTest::newRow("download mode, posted in English")
        << QJsonObject() << "download" << Post::DownloadMode << true << none
        << QStringList{"-", "-"}
        << QStringList{"Click the \"FW Update(Local)\" button on the System tab and execute the "
                       "update again.",
                       "システムタブの「FW 更新 (ローカル)」ボタンをクリックして、もう一度更新を"
                       "実行してください。"};
    QTest::newRow("network mode changed, Router, connecting")
        << QJsonObject{{"connState", 2}} << "normal" << Post::NetworkMode << false << router
        << connecting
        << QStringList{"Network Settings Are 5G.", "ネットワーク設定を 5G に変更しました。"};
    QTest::newRow("auto install changed, posted in English")
        << QJsonObject{{"autoInstall", false}} << "normal" << Post::SystemSetting << true << router
        << connected
        << QStringList{"Enable Auto Install Setting", "自動インストールを有効にしました"};
    QTest::newRow("auto update changed (built-in texts)")
        << QJsonObject{{"autoUpdate", false}} << "normal" << Post::SystemBuiltIn << false << router
        << connected << QStringList{"AutoUpdate Setting Enable.", "自動更新設定起動"};
}

void TestLanguage::switchShowsOneLanguage()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, simMode);
    QFETCH(Post, post);
    QFETCH(bool, postedInEnglish);
    QFETCH(QStringList, mode);
    QFETCH(QStringList, status);
    QFETCH(QStringList, info);

    SimulatorProcess sim;
    QVERIFY2(sim.start(state, simMode), qPrintable(sim.errorString()));
    makeWindow(); // starts in Japanese
    Home *home = window->home();
    if (postedInEnglish)
        clickLanguage(true);

    if (simMode == QLatin1String("normal")) {
        // The device's state on the Home page: mode and connection status.
        QVERIFY(window->channel().OpenComm());
        home->readNetMode();
        home->readImei();
        home->readConnectStatus(); // Modem: through the mobile-broadband query
        QTRY_VERIFY(home->connectionState().has_value());
    }
    switch (post) {
    case Post::SimState:
        home->readSimState();
        break;
    case Post::Temperature:
        home->readTempWarnLevel();
        break;
    case Post::NoDevice:
    case Post::DownloadMode:
        runHeartbeatTick(*window);
        break;
    case Post::NetworkMode: {
        bool changed = false;
        QVERIFY(window->network()->setNetworkMode(1, [&changed](bool ok) { changed = ok; }));
        QSignalSpy ended(window->network(), &Network::networkModeChangeEnded);
        QVERIFY(ended.wait(30000));
        QVERIFY(changed);
        break;
    }
    case Post::SystemSetting:
        window->system()->on_radioButtonAutoInstallEnable_clicked(true);
        break;
    case Post::SystemBuiltIn:
        window->system()->on_radioButtonAutoUpdateEnable_clicked(true);
        break;
    }
    const int shownLanguage = postedInEnglish ? 0 : 1;
    QCOMPARE(text("labelInfor"), info[shownLanguage]);
    QCOMPARE(text("labelModeType"), mode[shownLanguage]);
    QCOMPARE(text("labelConStatus"), status[shownLanguage]);
    QCOMPARE(strayTexts(postedInEnglish), QString());

    // Over to the other language and back: each time everything at once, nothing asked of
    // the device but the operator's name.
    for (const bool english : {!postedInEnglish, postedInEnglish}) {
        const QStringList before = env.runLog().sentCommands();
        clickLanguage(english);
        const int language = english ? 0 : 1;
        QCOMPARE(text("labelInfor"), info[language]);
        QCOMPARE(text("labelModeType"), mode[language]);
        QCOMPARE(text("labelConStatus"), status[language]);
        QCOMPARE(strayTexts(english), QString());
        QStringList asked = env.runLog().sentCommands().mid(before.size());
        asked.removeAll(QStringLiteral("AT+COPS?"));
        QCOMPARE(asked, QStringList());
    }
}

// Qt's own texts in its dialogs (message-box and file-dialog buttons, the file dialog's
// labels) follow the language, and go back to English with it.
void TestLanguage::qtDialogButtons()
{
    makeWindow(); // Japanese
    struct Expected
    {
        bool english;
        QString cancel;
        QString yes;
        QString no;
        QString fileTypes;
    };
    const QList<Expected> cases{
        {false, "キャンセル", "はい", "いいえ", "ファイルの種類:"},
        {true, "Cancel", "&Yes", "&No", "Files of type:"},
        {false, "キャンセル", "はい", "いいえ", "ファイルの種類:"},
    };
    for (const Expected &expected : cases) {
        if (window->showsEnglish() != expected.english)
            clickLanguage(expected.english);
        QMessageBox box(QMessageBox::Question, " ", "?",
                        QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No,
                        window);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), expected.cancel);
        QVERIFY2(box.button(QMessageBox::Yes)->text().startsWith(expected.yes),
                 qPrintable(box.button(QMessageBox::Yes)->text()));
        QVERIFY2(box.button(QMessageBox::No)->text().startsWith(expected.no),
                 qPrintable(box.button(QMessageBox::No)->text()));

        QFileDialog dialog(window, " ");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto *buttons = dialog.findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), expected.cancel);
        auto *types = dialog.findChild<QLabel *>("fileTypeLabel");
        QVERIFY(types);
        QCOMPARE(types->text(), expected.fileTypes);
    }
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
