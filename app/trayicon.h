#pragma once

#include "widgets/traypicture.h"

#include <QObject>

class QAction;
class QMenu;
class QSystemTrayIcon;
class Widget;

// The tray icon: the status strip's state in one picture, a tooltip with the operator, network
// type, level and device mode, and a menu to show the window or quit. It reads only what the
// window already shows (the strip, the ready flag, the update flags); it never talks to the
// device. Without a tray on the desktop it shows nothing.
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    explicit TrayIcon(Widget &window);
    ~TrayIcon() override;

    // A tray is there and the icon shows in it.
    bool isShown() const;
    // The look and the tooltip for the window's state now.
    TrayLook look() const;
    QString toolTip() const;
    // A message beside the icon (where the desktop has no notification service).
    void showMessage(const QString &title, const QString &body);
    // A further window the menu opens, placed above Quit.
    void addWindowAction(QAction *action);

public slots:
    // Reads the window's state again and redraws the icon when it changed.
    void refresh();
    // Texts of the menu in the window's language.
    void retranslate();

signals:
    void showWindowRequested();
    void quitRequested();
    // A click on a message shown by showMessage.
    void messageClicked();

private:
    Widget &m_window;
    QSystemTrayIcon *m_icon = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_show = nullptr;
    QAction *m_quit = nullptr;
    QAction *m_windowsEnd = nullptr; // the separator above Quit
    TrayLook m_shownLook;
    bool m_drawn = false;
};
