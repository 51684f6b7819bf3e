#pragma once

#include "app/widget.h"

#include <QByteArray>

// One exchange of the Home page with the device: ok token "OK", error token "ERROR", 3 s.
inline bool sendHomeCommand(const char *command, QByteArray *answer)
{
    return Widget::instance()->command.SendAT(command, answer, 3000, "OK", "ERROR");
}

// The program's own version, shown beside the firmware's.
inline const QString kUtilityVersion = QStringLiteral("v1.0.1");
