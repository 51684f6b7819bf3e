#include "platform/fsredirect.h"

#include <windows.h>

namespace platform {

FsRedirectionOff::FsRedirectionOff()
{
    PVOID oldValue = nullptr;
    m_off = Wow64DisableWow64FsRedirection(&oldValue) != FALSE;
    m_oldValue = oldValue;
}

FsRedirectionOff::~FsRedirectionOff()
{
    if (m_off)
        Wow64RevertWow64FsRedirection(m_oldValue);
}

} // namespace platform
