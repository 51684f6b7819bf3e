// The five dialogs that collect codes for the Security page, in real widgets: their forms,
// the input rules of their fields, their texts in English and Japanese, OK, Cancel and the
// title-bar close as the page sees them after the modal run, and a screenshot of each.
#include "pages/security/mepindisable.h"
#include "pages/security/mepinenable.h"
#include "pages/security/simpinchange.h"
#include "pages/security/simpindisable.h"
#include "pages/security/simpinenable.h"
#include "widgets/fonts.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// One of the five dialogs behind the same handles: the result fields in the order of the
// line edits that fill them (lineEdit, lineEdit_2, lineEdit_3).
struct PinDialog
{
    std::unique_ptr<QDialog> dialog;
    std::function<void(bool)> setLanguage;
    std::function<QStringList()> results;
    std::function<bool()> cancelled;
    int simNum = 0; // as the SIM dialogs keep it
};

template <typename D> PinDialog wrap(D *d, std::function<QStringList()> results)
{
    PinDialog p;
    p.dialog.reset(d);
    p.setLanguage = [d](bool english) { d->setLanguage(english); };
    p.results = std::move(results);
    p.cancelled = [d] { return d->cancelled(); };
    return p;
}

PinDialog makeDialog(const QString &name, int simNum)
{
    if (name == "MEPINDisable") {
        auto *d = new MEPINDisable;
        return wrap(d, [d] { return QStringList{d->pin()}; });
    }
    if (name == "MEPINEnable") {
        auto *d = new MEPINEnable;
        return wrap(d, [d] { return QStringList{d->newMePin(), d->confirmMePin()}; });
    }
    if (name == "SIMPINEnable") {
        auto *d = new SIMPINEnable(nullptr, simNum);
        PinDialog p = wrap(d, [d] { return QStringList{d->pin()}; });
        p.simNum = d->simSlot();
        return p;
    }
    if (name == "SIMPINDisable") {
        auto *d = new SIMPINDisable(nullptr, simNum);
        PinDialog p = wrap(d, [d] { return QStringList{d->pin()}; });
        p.simNum = d->simSlot();
        return p;
    }
    auto *d = new SIMPINChange(nullptr, simNum);
    PinDialog p = wrap(d, [d] {
        return QStringList{d->currentPin(), d->newPin(), d->confirmPin()};
    });
    p.simNum = d->simSlot();
    return p;
}

const QStringList kEditNames{"lineEdit", "lineEdit_2", "lineEdit_3"};

QLineEdit *edit(QDialog *dialog, int index)
{
    return dialog->findChild<QLineEdit *>(kEditNames.at(index));
}

int editCount(const QString &name)
{
    return name == "MEPINEnable" ? 2 : name == "SIMPINChange" ? 3 : 1;
}

bool isMePinDialog(const QString &name)
{
    return name.startsWith("MEPIN");
}

// Runs the dialog modally as the page does; while it runs, act does what the user does.
int runModally(QDialog *dialog, const std::function<void()> &act)
{
    QTimer::singleShot(0, dialog, [dialog, act] {
        if (!QTest::qWaitForWindowExposed(dialog))
            qWarning("dialog not exposed");
        act();
        // A failed check inside act leaves the dialog open: end the run in any case.
        if (dialog->isVisible())
            dialog->done(-1);
    });
    return dialog->exec();
}

// Types text key by key. QTest::keyClicks knows the keys of ASCII characters only; other
// characters arrive as the text of a key the keyboard has no code for, as from an input method.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void typeInto(QDialog *dialog, const QStringList &typed)
{
    for (int i = 0; i < typed.size(); ++i)
        typeText(edit(dialog, i), typed.at(i));
}

// A text of a dialog as the installed translator gives it.
QString translated(const char *context, const char *source, int simNum = 0)
{
    const QString text = QCoreApplication::translate(context, source);
    return simNum ? text.arg(simNum) : text;
}

} // namespace

class TestPinDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void form_data();
    void form();
    void texts_data();
    void texts();
    void placeholders_data();
    void placeholders();
    void inputRules_data();
    void inputRules();
    void ok_data();
    void ok();
    void cancel_data();
    void cancel();
    void titleBarClose_data();
    void titleBarClose();
    void screenshots_data();
    void screenshots();
    void defaultPinBesideEmptyField_data();
    void defaultPinBesideEmptyField();

private:
    void addDialogRows();
    // Installs the language file (English.qm or Japanese.qm) built beside the programs.
    void useLanguage(bool english);

    QTranslator englishFile;
    QTranslator japaneseFile;
};

void TestPinDialogs::initTestCase()
{
    QVERIFY(englishFile.load(LINKPANEL_BIN_DIR "/English.qm"));
    QVERIFY(japaneseFile.load(LINKPANEL_BIN_DIR "/Japanese.qm"));
    // The program's font, as its start-up sets it.
    installFontFallbacks();
    QApplication::setFont(programFont(QStringLiteral("Yu Gothic UI"), 12, QFont::Normal, 14));
}

void TestPinDialogs::cleanup()
{
    QCoreApplication::removeTranslator(&englishFile);
    QCoreApplication::removeTranslator(&japaneseFile);
}

void TestPinDialogs::useLanguage(bool inEnglish)
{
    QCoreApplication::removeTranslator(inEnglish ? &japaneseFile : &englishFile);
    // English.qm holds no translation (English is the source language): installing it
    // reports false, as for any empty file.
    const bool installed =
        QCoreApplication::installTranslator(inEnglish ? &englishFile : &japaneseFile);
    QVERIFY(installed || inEnglish);
}

void TestPinDialogs::addDialogRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("simNum");

    QTest::newRow("MEPINDisable") << "MEPINDisable" << 0;
    QTest::newRow("MEPINEnable") << "MEPINEnable" << 0;
    QTest::newRow("SIMPINEnable SIM1") << "SIMPINEnable" << 1;
    QTest::newRow("SIMPINDisable SIM2") << "SIMPINDisable" << 2;
    QTest::newRow("SIMPINChange SIM1") << "SIMPINChange" << 1;
}

void TestPinDialogs::form_data()
{
    addDialogRows();
}

void TestPinDialogs::form()
{
    QFETCH(QString, name);
    QFETCH(int, simNum);

    PinDialog p = makeDialog(name, simNum);
    QDialog *dialog = p.dialog.get();
    QCOMPARE(dialog->objectName(), name);
    QCOMPARE(p.simNum, simNum);

    // The form's parts, by the names the page and the tests use.
    auto *widget = dialog->findChild<QWidget *>("widget", Qt::FindDirectChildrenOnly);
    QVERIFY(widget);
    QCOMPARE(dialog->layout()->objectName(), QString("gridLayout_2"));
    QVERIFY(qobject_cast<QGridLayout *>(widget->layout()));
    QCOMPARE(widget->layout()->objectName(), QString("gridLayout"));
    QVERIFY(dialog->findChild<QLabel *>("label"));
    QCOMPARE(dialog->findChild<QLabel *>("label_2") != nullptr,
             name != "SIMPINEnable" && name != "SIMPINDisable");
    const int edits = editCount(name);
    for (int i = 0; i < kEditNames.size(); ++i)
        QCOMPARE(edit(dialog, i) != nullptr, i < edits);
    auto *ok = dialog->findChild<QPushButton *>("pushButton_2");
    auto *cancel = dialog->findChild<QPushButton *>("pushButton");
    QVERIFY(ok);
    QVERIFY(cancel);
    QCOMPARE(ok->text(), QString("OK"));
    QCOMPARE(cancel->text(), QString("Cancel"));

    // The designer title is never shown: the language sets one blank.
    QCOMPARE(dialog->windowTitle(), QString("blunk"));
    p.setLanguage(true);
    QCOMPARE(dialog->windowTitle(), QString(" "));
    QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));

    // Tab: the fields in order, then OK, then Cancel, and round again.
    QWidgetList order;
    for (int i = 0; i < edits; ++i)
        order << edit(dialog, i);
    order << ok << cancel;
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    order.first()->setFocus();
    for (int i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order.at(i % order.size()));
    }

    // The results start empty and not cancelled.
    for (const QString &result : p.results())
        QVERIFY(result.isEmpty());
    QVERIFY(!p.cancelled());
}

void TestPinDialogs::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("simNum");
    QTest::addColumn<QStringList>("labels"); // label, label_2 in English

    QTest::newRow("MEPINDisable")
        << "MEPINDisable" << 0
        << QStringList{"Do you want to disable the ME-PIN lock?",
                       "To disable the ME-PIN lock,the ME-PIN lock code must be entered "
                       "correctly.\nIf the ME-PIN is incorrect,the ME-PIN lock disable will be "
                       "canceled."};
    QTest::newRow("MEPINEnable")
        << "MEPINEnable" << 0
        << QStringList{"Do you want to set up new ME-PIN codes?",
                       "Enter any numeric 6-digit ME-PIN code.\nIf it does not match the "
                       "confirmation ME-PIN, ME-PIN enable process will canceled.\nif the Auto "
                       "Entry checkbox is not cheked,the device will be placed in standby waiting "
                       "ME-PIN input each time it is turned on."};
    for (int sim : {1, 2}) {
        const QString n = QString::number(sim);
        QTest::addRow("SIMPINEnable SIM%d", sim)
            << "SIMPINEnable" << sim
            << QStringList{QString("Do you want to enable the SIM%1-PIN lock?\n\nTo enable the "
                                   "SIM%1-PIN lock,the SIM%1-PIN lock code must be entered "
                                   "correctly.\nIf the SIM%1-PIN is incorrect,the SIM%1-PIN lock "
                                   "enable will be canceled.")
                               .arg(n)};
        QTest::addRow("SIMPINDisable SIM%d", sim)
            << "SIMPINDisable" << sim
            << QStringList{QString("Do you want to disable the SIM%1-PIN lock?\n\nTo disable the "
                                   "SIM%1-PIN lock,the SIM%1-PIN lock code must be entered "
                                   "correctly.\nIf the SIM%1-PIN is incorrect,the SIM%1-PIN lock "
                                   "disable will be canceled.")
                               .arg(n)};
        QTest::addRow("SIMPINChange SIM%d", sim)
            << "SIMPINChange" << sim
            << QStringList{QString("Do you want to change SIM%1-PIN codes?").arg(n),
                           QString("Enter any numeric 4-8 digits for SIM%1-PIN").arg(n)};
    }
}

void TestPinDialogs::texts()
{
    QFETCH(QString, name);
    QFETCH(int, simNum);
    QFETCH(QStringList, labels);

    const QStringList labelNames{"label", "label_2"};
    const QByteArray context = name.toLatin1();

    // English: the texts byte for byte.
    useLanguage(true);
    PinDialog p = makeDialog(name, simNum);
    p.setLanguage(true);
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(p.dialog->findChild<QLabel *>(labelNames.at(i))->text(), labels.at(i));

    // Japanese: every text translated in the dialog's own context, the slot number put in.
    useLanguage(false);
    PinDialog ja = makeDialog(name, simNum);
    ja.setLanguage(false);
    for (int i = 0; i < labels.size(); ++i) {
        QString source = labels.at(i);
        if (simNum)
            source.replace(QString("SIM%1").arg(simNum), "SIM%1");
        const QString japanese =
            translated(context.constData(), source.toUtf8().constData(), simNum);
        QVERIFY2(japanese != labels.at(i), qPrintable(source));
        QCOMPARE(ja.dialog->findChild<QLabel *>(labelNames.at(i))->text(), japanese);
        if (simNum)
            QVERIFY(japanese.contains(QString("SIM%1").arg(simNum)));
    }
    QCOMPARE(ja.dialog->findChild<QPushButton *>("pushButton")->text(), QString("キャンセル"));
    QCOMPARE(ja.dialog->findChild<QPushButton *>("pushButton_2")->text(), QString("OK"));
    QCOMPARE(ja.dialog->windowTitle(), QString(" "));

    // A dialog made while English was in use follows the language it is set to.
    p.setLanguage(false);
    QCOMPARE(p.dialog->findChild<QLabel *>("label")->text(),
             ja.dialog->findChild<QLabel *>("label")->text());
}

void TestPinDialogs::placeholders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("simNum");
    QTest::addColumn<QStringList>("inEnglish");    // English in use, setLanguage(true)
    QTest::addColumn<QStringList>("untranslated"); // no language file, setLanguage(false)
    QTest::addColumn<QStringList>("inJapanese");   // Japanese in use, setLanguage(false)

    QTest::newRow("MEPINDisable") << "MEPINDisable" << 0 << QStringList{"ME-PIN"}
                                  << QStringList{"ME-PIN"} << QStringList{"ME-PIN"};
    QTest::newRow("MEPINEnable") << "MEPINEnable" << 0
                                 << QStringList{"New ME-PIN", "confirmation ME-PIN"}
                                 << QStringList{"New ME-PIN", "confirmation ME-PIN"}
                                 << QStringList{"新しい ME-PIN", "ME-PIN（確認）"};
    QTest::newRow("SIMPINEnable SIM1") << "SIMPINEnable" << 1 << QStringList{"SIM1-PIN"}
                                       << QStringList{"SIM1-PIN"} << QStringList{"SIM1-PIN"};
    QTest::newRow("SIMPINEnable SIM2") << "SIMPINEnable" << 2 << QStringList{"SIM2-PIN"}
                                       << QStringList{"SIM2-PIN"} << QStringList{"SIM2-PIN"};
    QTest::newRow("SIMPINDisable SIM1") << "SIMPINDisable" << 1 << QStringList{"SIM1-PIN"}
                                        << QStringList{"SIM1-PIN"} << QStringList{"SIM1-PIN"};
    QTest::newRow("SIMPINDisable SIM2") << "SIMPINDisable" << 2 << QStringList{"SIM2-PIN"}
                                        << QStringList{"SIM2-PIN"} << QStringList{"SIM2-PIN"};
    // The new-PIN fields have a placeholder pair for English and one for other languages.
    for (int sim : {1, 2}) {
        const auto texts = [sim](const char *a, const char *b, const char *c) {
            return QStringList{QString(a).arg(sim), QString(b).arg(sim), QString(c).arg(sim)};
        };
        QTest::addRow("SIMPINChange SIM%d", sim)
            << "SIMPINChange" << sim
            << texts("Current SIM%1-PIN", "New SIM%1-PIN", "New SIM%1-PIN Comfirmation")
            << texts("Current SIM%1-PIN", "NEW SIM%1-PIN", "NEW SIM%1-PIN Comfirmation")
            << texts("現在の SIM%1-PIN", "新しい SIM%1-PIN", "新しい SIM%1-PIN（確認）");
    }
}

void TestPinDialogs::placeholders()
{
    QFETCH(QString, name);
    QFETCH(int, simNum);
    QFETCH(QStringList, inEnglish);
    QFETCH(QStringList, untranslated);
    QFETCH(QStringList, inJapanese);

    const auto shown = [](const PinDialog &p) {
        QStringList texts;
        for (int i = 0; i < p.results().size(); ++i)
            texts << edit(p.dialog.get(), i)->placeholderText();
        return texts;
    };

    PinDialog plain = makeDialog(name, simNum);
    plain.setLanguage(false);
    QCOMPARE(shown(plain), untranslated);

    useLanguage(true);
    PinDialog en = makeDialog(name, simNum);
    en.setLanguage(true);
    QCOMPARE(shown(en), inEnglish);

    useLanguage(false);
    PinDialog ja = makeDialog(name, simNum);
    ja.setLanguage(false);
    QCOMPARE(shown(ja), inJapanese);
    // The dialog made in English changes with its language.
    en.setLanguage(false);
    QCOMPARE(shown(en), inJapanese);
}

void TestPinDialogs::inputRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("field"); // 0: lineEdit, 1: lineEdit_2, 2: lineEdit_3
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // ME-PIN fields: ASCII digits only, at most six, refused as they are typed.
    for (const char *dialog : {"MEPINDisable", "MEPINEnable"}) {
        const int fields = editCount(dialog);
        for (int field = 0; field < fields; ++field) {
            const QByteArray row = QByteArray(dialog) + " " + kEditNames.at(field).toLatin1();
            QTest::newRow(row + " letters") << dialog << field << "1a2b3c"
                                            << "123";
            QTest::newRow(row + " seventh digit") << dialog << field << "1234567"
                                                  << "123456";
            QTest::newRow(row + " six digits") << dialog << field << "000000"
                                               << "000000";
            QTest::newRow(row + " signs and blanks") << dialog << field << "+1 2,3\"4-"
                                                     << "1234";
            QTest::newRow(row + " full-width digits")
                << dialog << field << QString("１２３") << QString();
        }
    }
    // SIM fields: anything and any length; the operation checks the code.
    const QString anything = "ab 12,\"+-x";
    const QString longCode = "12345678901234567890";
    for (const char *dialog : {"SIMPINEnable", "SIMPINDisable", "SIMPINChange"}) {
        const int fields = editCount(dialog);
        for (int field = 0; field < fields; ++field) {
            const QByteArray row = QByteArray(dialog) + " " + kEditNames.at(field).toLatin1();
            QTest::newRow(row + " anything") << dialog << field << anything << anything;
            QTest::newRow(row + " twenty digits") << dialog << field << longCode << longCode;
            QTest::newRow(row + " full-width digits")
                << dialog << field << QString("１２３４") << QString("１２３４");
        }
    }
}

void TestPinDialogs::inputRules()
{
    QFETCH(QString, name);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    PinDialog p = makeDialog(name, 1);
    QLineEdit *line = edit(p.dialog.get(), field);
    typeText(line, typed);
    QCOMPARE(line->text(), kept);
    // Codes are never shown as typed.
    QCOMPARE(line->echoMode(), QLineEdit::Password);
}

void TestPinDialogs::ok_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("typed"); // into lineEdit, lineEdit_2, lineEdit_3
    QTest::addColumn<int>("result");        // of the modal run

    // The ME-PIN dialogs accept; the SIM dialogs close.
    QTest::newRow("MEPINDisable") << "MEPINDisable" << QStringList{"135790"}
                                  << int(QDialog::Accepted);
    QTest::newRow("MEPINEnable") << "MEPINEnable" << QStringList{"111222", "111223"}
                                 << int(QDialog::Accepted);
    QTest::newRow("MEPINEnable, confirmation empty")
        << "MEPINEnable" << QStringList{"111222", ""} << int(QDialog::Accepted);
    QTest::newRow("SIMPINEnable") << "SIMPINEnable" << QStringList{"1234"}
                                  << int(QDialog::Rejected);
    QTest::newRow("SIMPINDisable")
        << "SIMPINDisable" << QStringList{"12a"} << int(QDialog::Rejected);
    QTest::newRow("SIMPINChange") << "SIMPINChange" << QStringList{"1234", "56789", "56780"}
                                  << int(QDialog::Rejected);
    QTest::newRow("SIMPINChange, nothing typed")
        << "SIMPINChange" << QStringList{"", "", ""} << int(QDialog::Rejected);
}

void TestPinDialogs::ok()
{
    QFETCH(QString, name);
    QFETCH(QStringList, typed);
    QFETCH(int, result);

    PinDialog p = makeDialog(name, 2);
    p.setLanguage(true);
    QDialog *dialog = p.dialog.get();
    // An earlier run of the same dialog was cancelled: OK clears that.
    runModally(dialog, [&] {
        QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
    });
    QVERIFY(p.cancelled());
    const int ended = runModally(dialog, [&] {
        typeInto(dialog, typed);
        QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_2"), Qt::LeftButton);
    });
    QCOMPARE(ended, result);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(p.results(), typed);
    QVERIFY(!p.cancelled());

    // A close after the run changes nothing.
    dialog->close();
    QVERIFY(!p.cancelled());
    QCOMPARE(p.results(), typed);
}

void TestPinDialogs::cancel_data()
{
    addDialogRows();
}

void TestPinDialogs::cancel()
{
    QFETCH(QString, name);
    QFETCH(int, simNum);

    PinDialog p = makeDialog(name, simNum);
    p.setLanguage(true);
    QDialog *dialog = p.dialog.get();
    const int ended = runModally(dialog, [&] {
        typeInto(dialog, QStringList{"123456", "123456", "123456"}.mid(0, editCount(name)));
        QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
    });
    QCOMPARE(ended, int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
    QVERIFY(p.cancelled());
    // What was typed stays in the dialog.
    for (const QString &result : p.results())
        QVERIFY(result.isEmpty());
}

void TestPinDialogs::titleBarClose_data()
{
    addDialogRows();
}

void TestPinDialogs::titleBarClose()
{
    QFETCH(QString, name);
    QFETCH(int, simNum);

    PinDialog p = makeDialog(name, simNum);
    p.setLanguage(true);
    QDialog *dialog = p.dialog.get();
    const int ended = runModally(dialog, [&] {
        typeInto(dialog, QStringList{"123456", "123456", "123456"}.mid(0, editCount(name)));
        // What the title-bar button does: the window system asks the window to close.
        QVERIFY(dialog->windowHandle());
        QVERIFY(dialog->windowHandle()->close());
    });
    QCOMPARE(ended, int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
    // Every dialog takes it for Cancel: the fields stay empty and the page sends nothing.
    QVERIFY(p.cancelled());
    for (const QString &result : p.results())
        QVERIFY(result.isEmpty());
}

void TestPinDialogs::screenshots_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("simNum");
    QTest::addColumn<bool>("inEnglish");

    for (const char *dialog :
         {"MEPINDisable", "MEPINEnable", "SIMPINEnable", "SIMPINDisable", "SIMPINChange"}) {
        const int simNum = isMePinDialog(dialog) ? 0 : 1;
        QTest::addRow("%s ja", dialog) << dialog << simNum << false;
        QTest::addRow("%s en", dialog) << dialog << simNum << true;
    }
}

void TestPinDialogs::screenshots()
{
    QFETCH(QString, name);
    QFETCH(int, simNum);
    QFETCH(bool, inEnglish);

    useLanguage(inEnglish);
    PinDialog p = makeDialog(name, simNum);
    p.setLanguage(inEnglish);
    QDialog *dialog = p.dialog.get();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    // Nothing is cut off: every label, field and button has at least the room it asks for.
    for (QWidget *child : dialog->findChildren<QWidget *>()) {
        if (!child->isVisible() || child->objectName() == "widget")
            continue;
        const QSize wanted = child->minimumSizeHint();
        QVERIFY2(child->width() >= wanted.width() && child->height() >= wanted.height(),
                 qPrintable(child->objectName()));
        if (auto *label = qobject_cast<QLabel *>(child))
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(name));
    }

    QVERIFY(QDir().mkpath(LINKPANEL_ARTIFACTS_DIR));
    const QString file = QString("%1-%2.png").arg(name.toLower(), inEnglish ? "en" : "ja");
    const QString path = QDir(LINKPANEL_ARTIFACTS_DIR).filePath(file);
    QVERIFY(dialog->grab().save(path));
    QVERIFY(!QImage(path).isNull());
}

void TestPinDialogs::defaultPinBesideEmptyField_data()
{
    QTest::addColumn<bool>("inEnglish");
    QTest::newRow("English") << true;
    QTest::newRow("Japanese") << false;
}

// The auto-entry PIN dialog: the field stays empty, the configured default is text beside it,
// and what OK hands back is what was typed.
void TestPinDialogs::defaultPinBesideEmptyField()
{
    QFETCH(bool, inEnglish);

    useLanguage(inEnglish);
    {
        SIMPINEnable plain(nullptr, 1);
        plain.setLanguage(inEnglish);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        auto *line = plain.findChild<QLabel *>("labelDefaultPin");
        QVERIFY(line && !line->isVisible()); // no default offered: no line
    }

    SIMPINEnable dialog(nullptr, 1);
    auto *label = dialog.findChild<QLabel *>("labelDefaultPin");
    QVERIFY(label);
    dialog.showDefaultPin("9275");
    dialog.setLanguage(inEnglish);
    const QString expected =
        QCoreApplication::translate("SIMPINEnable", "Default SIM-PIN: %1").arg("9275");
    QCOMPARE(label->text(), expected);
    if (inEnglish)
        QCOMPARE(expected, QString("Default SIM-PIN: 9275"));
    else
        QVERIFY(!expected.startsWith("Default")); // translated
    QVERIFY(edit(&dialog, 0)->text().isEmpty());
    QVERIFY(QDir().mkpath(LINKPANEL_ARTIFACTS_DIR));
    const QString path =
        QDir(LINKPANEL_ARTIFACTS_DIR)
            .filePath(QString("simpinenable-default-%1.png").arg(inEnglish ? "en" : "ja"));
    const int ended = runModally(&dialog, [&] {
        QVERIFY(label->isVisible());
        // Nothing is cut off: every label, field and button has the room it asks for.
        for (QWidget *child : dialog.findChildren<QWidget *>()) {
            if (!child->isVisible() || child->objectName() == "widget")
                continue;
            const QSize wanted = child->minimumSizeHint();
            QVERIFY2(child->width() >= wanted.width() && child->height() >= wanted.height(),
                     qPrintable(child->objectName()));
        }
        QVERIFY(dialog.grab().save(path));
        QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_2"), Qt::LeftButton);
    });
    QCOMPARE(ended, int(QDialog::Rejected));
    QVERIFY(!dialog.cancelled());
    QCOMPARE(dialog.pin(), QString()); // nothing typed: nothing handed back
    QVERIFY(!QImage(path).isNull());
}

QTEST_MAIN(TestPinDialogs)
#include "tst_pindialogs.moc"
