#pragma once

// Start-up, in one place for the program, its tests and its benchmark: the two
// long-lived windows, made in the order the program makes them. The main window comes
// first and becomes the application's main window; the options window stays hidden
// until it is asked for. Each window sets its global pointer (HauptForm, FormOpt) when
// it is made and clears it when it goes.

#include <memory>

class THauptForm;
class TFormOpt;

class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    THauptForm& main() const { return *m_main; }
    TFormOpt& options() const { return *m_options; }

private:
    std::unique_ptr<THauptForm> m_main;
    std::unique_ptr<TFormOpt> m_options;
};

// The whole program: the application object (given no command-line arguments, since
// the program reads none), its title, the German texts of Qt's own menus, the windows
// and the event loop. Without a reachable display it says so and returns 1.
int runTurmlabor(char* programName);
