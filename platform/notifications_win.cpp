// Windows: no notification service is reached from here; the tray icon's balloon shows the
// message (app/deviceevents.cpp).
#include "platform/notifications.h"

namespace platform::notifications {

std::unique_ptr<Service> systemService(const QString &)
{
    return nullptr;
}

} // namespace platform::notifications
