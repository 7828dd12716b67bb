#pragma once

// The one place where the two long-lived windows and the stack meet, for the program,
// its tests and its benchmark. The options window is made first (hidden) because the
// main window's stack reads its option states from the start; then the main window;
// then the options window is handed the stack and the main window's hint switch.
// Each window sets its global pointer (HauptForm, FormOpt) when it is made and clears
// it when it goes; no window reads another's.

#include <memory>

class QApplication;
class THauptForm;
class TFormOpt;

class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    THauptForm& mainWindow() const { return *m_main; }
    TFormOpt& optionsWindow() const { return *m_options; }

private:
    std::unique_ptr<TFormOpt> m_options;
    std::unique_ptr<THauptForm> m_main;
};

// The application object, given no command-line arguments since the program reads none,
// with its name and the German texts of Qt's own menus. Without a reachable
// display it says so on stderr and ends the process with exit code 1.
std::unique_ptr<QApplication> startApplication(char* programName);
