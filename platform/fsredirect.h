#pragma once

namespace platform {

// Windows: while an object of this class lives, a 32-bit program on 64-bit Windows sees the
// real system folder instead of its 32-bit view, so a child it starts from there ("cmd.exe")
// is the system's native one with the native tools on its path. The redirection is restored
// by the destructor, and only when switching it off succeeded (it fails in a 64-bit program
// and on 32-bit Windows, where there is nothing to switch).
class FsRedirectionOff
{
public:
    FsRedirectionOff();
    ~FsRedirectionOff();
    FsRedirectionOff(const FsRedirectionOff &) = delete;
    FsRedirectionOff &operator=(const FsRedirectionOff &) = delete;

    bool isOff() const { return m_off; }

private:
    void *m_oldValue = nullptr;
    bool m_off = false;
};

} // namespace platform
