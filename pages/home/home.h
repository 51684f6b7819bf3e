#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

namespace Ui {
class Home;
}

// Page 0: what the device is and how it is connected, with the one information line on which
// every page posts its event texts.
class Home : public QWidget
{
    Q_OBJECT

public:
    explicit Home(QWidget *parent = nullptr);
    ~Home() override;

    // Puts "-" into every device value; the argument makes no difference.
    void clearDeviceInfo(bool enable);
    // The page's part of the initial read after the device has arrived.
    void loadDeviceInfo();
    // Re-sends the URC port setting and refreshes the power-class picture.
    void configUrcPort();
    // Shows text on the information line.
    void showInfoMessage(const QString &text);
    // Shows the language-dependent values again after a language switch.
    void reRenderLanguage();
    // Ends the command-interpreter child of the mobile-broadband query.
    void closeMbnProcess();

    // The 3-second poll; the window runs it only while this page is shown.
    QTimer pollTimer;
    // The 1-second check that lets the information line expire.
    QTimer infoTimer;
    // Poll ticks since the cycle was last reset; the tick after a reset does the full read.
    int pollTicks = 0;

public slots:
    void updateUiLanguag();

private:
    Ui::Home *ui = nullptr;
};
