#include "platform/privatefiles.h"

#include <windows.h>

#include <sddl.h>

namespace platform {

namespace {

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

} // namespace

bool makePrivateDirectory(const std::string &path)
{
    const OwnerOnlyDescriptor descriptor;
    SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor.get(), FALSE};
    if (CreateDirectoryA(path.c_str(), descriptor.get() ? &attributes : nullptr))
        return descriptor.get() != nullptr;
    const DWORD found = GetFileAttributesA(path.c_str());
    return found != INVALID_FILE_ATTRIBUTES && (found & FILE_ATTRIBUTE_DIRECTORY)
           && descriptor.applyTo(path);
}

bool makePrivateFile(const std::string &path)
{
    const OwnerOnlyDescriptor descriptor;
    if (!descriptor.get())
        return false;
    SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor.get(), FALSE};
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              &attributes, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    CloseHandle(file);
    // A file that was there keeps its old list unless it is set now.
    return !existed || descriptor.applyTo(path);
}

} // namespace platform
