/* Waits until no Turmlabor.exe runs and the mutex the running program holds is free, at
 * most SECONDS (default 60). Exit code 0 when both are so; otherwise 1, after saying on
 * stdout what is still there. Run under Wine before a step that needs the program gone
 * (the setup and its uninstaller refuse while the mutex is held).
 *   program_gone.exe [SECONDS] */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>
#include <tlhelp32.h>

static int programsRunning(void) {
    HANDLE all = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W p;
    int found = 0;
    if (all == INVALID_HANDLE_VALUE)
        return 0;
    p.dwSize = sizeof p;
    for (BOOL more = Process32FirstW(all, &p); more; more = Process32NextW(all, &p))
        if (lstrcmpiW(p.szExeFile, L"Turmlabor.exe") == 0)
            ++found;
    CloseHandle(all);
    return found;
}

static int mutexHeld(void) {
    HANDLE m = OpenMutexW(SYNCHRONIZE, FALSE, L"Global\\Turmlabor-laeuft");
    if (m == NULL)
        return 0;
    CloseHandle(m);
    return 1;
}

int main(int argc, char** argv) {
    DWORD limit = 1000u * (DWORD)(argc > 1 ? atoi(argv[1]) : 60);
    DWORD start = GetTickCount();
    for (;;) {
        int running = programsRunning(), held = mutexHeld();
        if (!running && !held)
            return 0;
        if (GetTickCount() - start >= limit) {
            printf("still there after %lu s: %d Turmlabor.exe, mutex %s\n",
                   (unsigned long)(limit / 1000), running, held ? "held" : "free");
            return 1;
        }
        Sleep(100);
    }
}
