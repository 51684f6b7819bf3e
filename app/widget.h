#pragma once

#include "device/command.h"

#include <QWidget>

// The program's one top-level window and the hub through which everything reaches the
// device channel and the other pages.
class Widget : public QWidget
{
    Q_OBJECT

public:
    explicit Widget(QWidget *parent = nullptr);
    ~Widget() override;

    // The one window; creates it (without parent) when none exists yet.
    static Widget *instance();

    // Called by the channel on a line error: stops the pages' polling and clears the
    // device-ready flag so that the heartbeat starts the device afresh.
    void stopPolling();

    Command command;
    bool deviceReady = false;

private:
    static Widget *s_instance;
};
