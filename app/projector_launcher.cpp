// "Turmlabor für den Beamer": starts the Turmlabor.exe beside it at double size, for a
// class that looks at a projector. Qt takes the scale from the environment the program
// inherits, so the program itself needs no command line.

#include <windows.h>

#include <string>

namespace {

// The folder this launcher lies in, with its trailing backslash.
std::wstring ownFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Always the program of this folder, by its full path: no search path is consulted.
    const std::wstring program = ownFolder() + L"Turmlabor.exe";
    std::wstring commandLine = L"\"" + program + L"\"";
    SetEnvironmentVariableW(L"QT_SCALE_FACTOR", L"2");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        MessageBoxW(nullptr, (L"Turmlabor konnte nicht gestartet werden:\n" + program).c_str(),
                    L"Turmlabor für den Beamer", MB_OK | MB_ICONERROR);
        return 1;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
