// The program that wine-platform-test starts detached: it shows that it runs (a named event)
// and where (started.txt in its working directory: the directory, and whether it got standard
// handles), then waits for stop.txt there, at most 60 s.
#include <windows.h>

#include <cstdio>

int main()
{
    HANDLE alive = CreateEventW(nullptr, TRUE, FALSE, L"Local\\linkpanel-wine-detached-child");
    char directory[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof directory, directory);
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (FILE *file = std::fopen("started.txt", "w")) {
        std::fprintf(file, "%s\nstandard output: %s\n", directory,
                     output == nullptr || output == INVALID_HANDLE_VALUE ? "none" : "a handle");
        std::fclose(file);
    }
    for (int i = 0; i < 600; ++i) {
        if (GetFileAttributesA("stop.txt") != INVALID_FILE_ATTRIBUTES)
            break;
        Sleep(100);
    }
    if (alive)
        CloseHandle(alive);
    return 0;
}
