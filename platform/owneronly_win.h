#pragma once

// The owner-only access list of private files and folders on Windows (privatefiles_win.cpp,
// nolinkfolder_win.cpp).

#include <windows.h>

#include <sddl.h>

#include <string>

namespace platform {

// A protected access list that gives the file's owner full access and nobody else any: no
// entry is inherited from the folder it is made in.
constexpr const char *kOwnerOnly = "D:P(A;;FA;;;OW)";

class OwnerOnlyDescriptor
{
public:
    OwnerOnlyDescriptor()
    {
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(kOwnerOnly, SDDL_REVISION_1,
                                                                  &m_descriptor, nullptr)) {
            m_descriptor = nullptr;
        }
    }
    ~OwnerOnlyDescriptor()
    {
        if (m_descriptor)
            LocalFree(m_descriptor);
    }
    OwnerOnlyDescriptor(const OwnerOnlyDescriptor &) = delete;
    OwnerOnlyDescriptor &operator=(const OwnerOnlyDescriptor &) = delete;

    PSECURITY_DESCRIPTOR get() const { return m_descriptor; }

    // Sets the list on an object that exists already.
    bool applyTo(const std::string &path) const
    {
        return m_descriptor
               && SetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, m_descriptor);
    }

private:
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
};

} // namespace platform
