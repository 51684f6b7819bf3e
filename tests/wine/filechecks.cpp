// Files that hold codes and the firmware update's image folder on Windows: a private file made
// new with CREATE_NEW and the owner-only access list, replaced through a new file renamed over
// it, never written through a link (platform/privatefiles_win.cpp); a folder reached without a
// reparse point on the way, held while it is used, files made new in it and a scratch file
// deleted on close (platform/nolinkfolder_win.cpp); the clearing of such a folder
// (platform/clearfolder_win.cpp).
//
// The folder given is empty. run-wine-tests plants two POSIX symbolic links in it before the
// program starts, as someone who can write there would: "unix-link.ini" pointing at the missing
// "unix-target.ini", and "unix-linked-dir" pointing at the folder "unix-real". Wine 8 has no
// reparse points (its CreateSymbolicLink makes nothing, FSCTL_SET_REPARSE_POINT is not
// supported) and shows a POSIX link as what it points at, and it keeps no access lists; the
// checks that need them say so in a NOTE line under Wine and run on Windows.
#include "checks.h"

#include "platform/clearfolder.h"
#include "platform/nolinkfolder.h"
#include "platform/privatefiles.h"
#include "platform/widen_win.h"

#include <windows.h>

#include <io.h>

#include <string>
#include <vector>

namespace wintest {

namespace {

const char *name(platform::PrivateFile result)
{
    switch (result) {
    case platform::PrivateFile::Done:
        return "Done";
    case platform::PrivateFile::Missing:
        return "Missing";
    case platform::PrivateFile::Exists:
        return "Exists";
    case platform::PrivateFile::Link:
        return "Link";
    case platform::PrivateFile::Failed:
        break;
    }
    return "Failed";
}

const char *name(platform::NoLinkFolder::State state)
{
    switch (state) {
    case platform::NoLinkFolder::State::Open:
        return "Open";
    case platform::NoLinkFolder::State::Missing:
        return "Missing";
    case platform::NoLinkFolder::State::Link:
        return "Link";
    case platform::NoLinkFolder::State::NotFolder:
        return "NotFolder";
    case platform::NoLinkFolder::State::Failed:
        break;
    }
    return "Failed";
}

bool exists(const std::string &path)
{
    return GetFileAttributesW(platform::widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The names in folder that match pattern ("*" for all), "." and ".." left out.
std::vector<std::string> namesIn(const std::string &folder, const std::string &pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string entry = found.cFileName;
        if (entry != "." && entry != "..")
            names.push_back(entry);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

std::string read(const std::string &path)
{
    std::string bytes;
    return platform::readPrivateFile(path, &bytes) == platform::PrivateFile::Done ? bytes
                                                                                  : "(unread)";
}

bool writeFile(const std::string &path, const std::string &bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)
        && written == bytes.size();
    CloseHandle(file);
    return ok;
}

unsigned long long writeTime(const std::string &path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32)
           | data.ftLastWriteTime.dwLowDateTime;
}

// The access list of path: protected from inheritance and with exactly one entry.
bool ownerOnly(const std::string &path)
{
    DWORD size = 0;
    GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    std::vector<char> buffer(size ? size : 1);
    auto *descriptor = reinterpret_cast<PSECURITY_DESCRIPTOR>(buffer.data());
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL list = nullptr;
    ACL_SIZE_INFORMATION entries = {};
    return size
           && GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, descriptor, size, &size)
           && GetSecurityDescriptorControl(descriptor, &control, &revision)
           && GetSecurityDescriptorDacl(descriptor, &present, &list, &defaulted) && present && list
           && GetAclInformation(list, &entries, sizeof entries, AclSizeInformation)
           && (control & SE_DACL_PROTECTED) && entries.AceCount == 1;
}

bool underWine()
{
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

// A check that Wine cannot pass: a NOTE there, a check on Windows.
void checkOrNoteWine(bool condition, const std::string &name, const std::string &detail,
                     const std::string &wineNote)
{
    if (!condition && underWine())
        note(name + ": " + wineNote);
    else
        check(condition, name, detail);
}

// A Windows symbolic link; false (with a NOTE) when this system makes none for this user. Wine
// 8 has no reparse points: its CreateSymbolicLink reports success and makes nothing.
bool makeLink(const std::string &link, const std::string &target, bool folder)
{
    constexpr DWORD kUnprivileged = 0x2; // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    const DWORD flags = kUnprivileged | (folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0);
    if (!CreateSymbolicLinkA(link.c_str(), target.c_str(), flags)) {
        note(format("CreateSymbolicLink(%s) failed with error %lu: its checks are not run here",
                    link.c_str(), GetLastError()));
        return false;
    }
    if (!platform::isLink(link)) {
        note(format("CreateSymbolicLink(%s) made no reparse point (Wine has none): the checks "
                    "of a link at the name are not run here",
                    link.c_str()));
        return false;
    }
    return true;
}

void privateFiles(const std::string &dir)
{
    const std::string ini = dir + "\\password.ini";
    check(platform::writeNewPrivateFile(ini, "[Security]\nPassWord=123456\n")
              == platform::PrivateFile::Done,
          "new private file", "made with CREATE_NEW");
    check(read(ini) == "[Security]\nPassWord=123456\n", "new private file read back", read(ini));
    checkOrNoteWine(ownerOnly(ini), "new private file owner-only",
                    "a protected access list with one entry",
                    "Wine keeps no access lists: it turns them into a POSIX mode");
    const platform::PrivateFile again = platform::writeNewPrivateFile(ini, "x");
    check(again == platform::PrivateFile::Exists, "new private file over a file",
          format("%s, and the file is kept: %s", name(again), read(ini).c_str()));

    // A modification time in the future: the replacement still comes later.
    const unsigned long long future = writeTime(ini) + 3600ull * 10000000ull;
    HANDLE file = CreateFileA(ini.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    FILETIME time{static_cast<DWORD>(future), static_cast<DWORD>(future >> 32)};
    const bool timeSet = file != INVALID_HANDLE_VALUE && SetFileTime(file, nullptr, nullptr, &time);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    const platform::PrivateFile replaced =
        platform::replacePrivateFile(ini, "[Security]\nPassWord=654321\n");
    check(replaced == platform::PrivateFile::Done && read(ini) == "[Security]\nPassWord=654321\n",
          "replaced private file", format("%s: %s", name(replaced), read(ini).c_str()));
    checkOrNoteWine(ownerOnly(ini), "replaced private file owner-only",
                    "a protected access list with one entry",
                    "Wine keeps no access lists: it turns them into a POSIX mode");
    check(timeSet && writeTime(ini) > future, "replacement later than the replaced file",
          format("%llu after %llu", writeTime(ini), future));
    const std::vector<std::string> left = namesIn(dir, "password.ini*");
    check(left.size() == 1, "no temporary file left",
          format("%zu name(s) password.ini*", left.size()));
    std::string none;
    check(platform::readPrivateFile(dir + "\\missing.ini", &none) == platform::PrivateFile::Missing,
          "missing private file", "read as Missing");

    // Links planted at the names.
    if (makeLink(dir + "\\link.ini", dir + "\\target.ini", false)) {
        check(platform::isLink(dir + "\\link.ini"), "a link is a link", "isLink");
        const platform::PrivateFile made = platform::writeNewPrivateFile(dir + "\\link.ini", "s");
        const platform::PrivateFile over = platform::replacePrivateFile(dir + "\\link.ini", "s");
        std::string bytes;
        const platform::PrivateFile seen = platform::readPrivateFile(dir + "\\link.ini", &bytes);
        check(made == platform::PrivateFile::Link && over == platform::PrivateFile::Link
                  && seen == platform::PrivateFile::Link,
              "a link is refused",
              format("new %s, replace %s, read %s", name(made), name(over), name(seen)));
        check(!exists(dir + "\\target.ini") && platform::isLink(dir + "\\link.ini"),
              "nothing through the link", "its target was not made, the link is as it was");
    }
    const std::string unixLink = dir + "\\unix-link.ini";
    const platform::PrivateFile overUnix = platform::writeNewPrivateFile(unixLink, "s");
    note(format("a POSIX link to a missing file reads to Wine as %s",
                platform::isLink(unixLink) ? "a reparse point" : "no reparse point"));
    check(overUnix != platform::PrivateFile::Done && !exists(dir + "\\unix-target.ini"),
          "nothing through a POSIX link",
          format("new file %s, its target not made", name(overUnix)));
}

void folders(const std::string &dir)
{
    const std::string images = dir + "\\UT\\images";
    {
        const platform::NoLinkFolder folder(images, true);
        check(folder.isOpen() && exists(images), "folder made on the way", name(folder.state()));
        const int fd = folder.createFile("boot.img");
        const bool written = fd >= 0 && _write(fd, "image", 5) == 5 && _close(fd) == 0;
        check(written, "new file in the folder", format("descriptor %d", fd));
        const int second = folder.createFile("boot.img");
        check(second < 0, "no file made twice", format("descriptor %d", second));
        if (second >= 0)
            _close(second);
        check(folder.createFile("..\\x.img") < 0 && folder.createFile("a/b") < 0,
              "only plain names", "separators and .. refused");

        const int scratch = folder.createScratchFile();
        char back[8] = {};
        const bool used = scratch >= 0 && _write(scratch, "scratch", 7) == 7
                          && _lseek(scratch, 0, SEEK_SET) == 0 && _read(scratch, back, 7) == 7;
        if (scratch >= 0)
            _close(scratch);
        check(used && std::string(back) == "scratch", "scratch file", "written and read back");
        const std::vector<std::string> names = namesIn(images, "*");
        check(names.size() == 1 && names[0] == "boot.img", "scratch file gone when closed",
              format("%zu entry(ies) left", names.size()));

        // The folders on the way are held: no one renames them meanwhile.
        const BOOL moved = MoveFileA((dir + "\\UT").c_str(), (dir + "\\UT-moved").c_str());
        if (moved) {
            MoveFileA((dir + "\\UT-moved").c_str(), (dir + "\\UT").c_str());
            note("Wine let a held folder be renamed (Windows refuses it: the handle does not "
                 "share deletion)");
        } else {
            pass("held folder not renamed", format("error %lu", GetLastError()));
        }
    }
    check(platform::clearFolder(images) && namesIn(images, "*").empty(), "folder cleared",
          "its file deleted");
    const platform::NoLinkFolder missing(dir + "\\no\\such", false);
    check(missing.state() == platform::NoLinkFolder::State::Missing, "missing folder",
          name(missing.state()));
    check(platform::clearFolder(dir + "\\no\\such"), "missing folder counts as cleared", "true");

    // A link on the way, at the folder or above it.
    CreateDirectoryA((dir + "\\real").c_str(), nullptr);
    CreateDirectoryA((dir + "\\real\\images").c_str(), nullptr);
    writeFile(dir + "\\real\\images\\keep.img", "keep");
    if (makeLink(dir + "\\linked-ut", dir + "\\real", true)) {
        const platform::NoLinkFolder below(dir + "\\linked-ut\\images", true);
        check(below.state() == platform::NoLinkFolder::State::Link, "link above the folder",
              name(below.state()));
        check(!platform::clearFolder(dir + "\\linked-ut\\images")
                  && exists(dir + "\\real\\images\\keep.img"),
              "no clearing through a link above", "refused, the file elsewhere kept");
        const platform::NoLinkFolder at(dir + "\\linked-ut", true);
        check(at.state() == platform::NoLinkFolder::State::Link, "link at the folder",
              name(at.state()));
    }
    const platform::NoLinkFolder unixBelow(dir + "\\unix-linked-dir\\images", false);
    note(format("a folder below a POSIX link opens to Wine as %s (Wine shows the link as the "
                "folder it points at; Windows has no POSIX links)",
                name(unixBelow.state())));
}

} // namespace

int filesPrivateAndNoLink(const std::string &dir)
{
    privateFiles(dir);
    folders(dir);
    return failures();
}

} // namespace wintest
