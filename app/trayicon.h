#pragma once

#include "widgets/traypicture.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QAction;
class QMenu;
class QSystemTrayIcon;
class Widget;

// The tray icon: the status strip's state in one picture, a tooltip with the operator, network
// type, level and device mode, and a menu to show the window or quit. It reads only what the
// window already shows (the strip, the ready flag, the update flags); it never talks to the
// device. Without a tray on the desktop it shows nothing; a tray that appears later (the panel
// started after the program, or restarted) is looked for every few seconds, and the icon shows
// in it once it is there. Qt 5 decides once per process whether the desktop's tray is a D-Bus
// (StatusNotifierItem) host, so what the check can find later is a system-tray (XEmbed) panel
// on X11; Windows' taskbar is always there (Qt puts the icon back when Explorer restarts).
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    explicit TrayIcon(Widget &window);
    ~TrayIcon() override;

    // How often a missing tray is looked for.
    static constexpr int kHostCheckMs = 5000;
    // A tray is there and the icon shows in it.
    bool isShown() const;
    // The look and the tooltip for the window's state now.
    TrayLook look() const;
    QString toolTip() const;
    // A message beside the icon (where the desktop has no notification service).
    void showMessage(const QString &title, const QString &body);
    // A further window the menu opens, placed above Quit.
    void addWindowAction(QAction *action);

    // Whether the desktop has a tray: QSystemTrayIcon::isSystemTrayAvailable() unless a test
    // set its own answer (an empty function restores it).
    static void setHostCheckForTests(std::function<bool()> check);

public slots:
    // Reads the window's state again and redraws the icon when it changed.
    void refresh();
    // Texts of the menu in the window's language.
    void retranslate();
    // Looks for a tray once (the host check's timer; also called by tests): the icon shows
    // once one is there.
    void checkForHost();

signals:
    void showWindowRequested();
    void quitRequested();
    // A click on a message shown by showMessage.
    void messageClicked();

private:
    static bool hostAvailable();
    void createIcon();
    // "Signal: 4 of 5 (RSRP -86 dBm, SINR 9.5 dB)": the level with the values of the latest
    // signal reading, each left out while it is not known.
    QString signalLine(int level) const;

    Widget &m_window;
    QSystemTrayIcon *m_icon = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_show = nullptr;
    QAction *m_quit = nullptr;
    QAction *m_windowsEnd = nullptr; // the separator above Quit
    TrayLook m_shownLook;
    bool m_drawn = false;
    QTimer m_hostCheck;
};
