// Windows enumerates its serial ports from the registry, which is cheap: the port list is read
// afresh on every call, as is the ports file.
#include "platform/portevents.h"

namespace platform {

struct PortEvents::Impl
{
};

PortEvents::PortEvents() : d(std::make_unique<Impl>()) {}
PortEvents::~PortEvents() = default;

bool PortEvents::watching() const
{
    return false;
}

bool PortEvents::portsChanged()
{
    return true;
}

struct FileWatch::Impl
{
    std::string path;
};

FileWatch::FileWatch(const std::string &path) : d(std::make_unique<Impl>())
{
    d->path = path;
}

FileWatch::~FileWatch() = default;

const std::string &FileWatch::path() const
{
    return d->path;
}

bool FileWatch::watching() const
{
    return false;
}

bool FileWatch::changed()
{
    return true;
}

} // namespace platform
