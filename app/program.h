#pragma once

// Start-up, for the program, its tests and its benchmark: it owns what the windows share
// (the options, the stack, the message and announcement services), makes the two
// long-lived windows and hands each what it needs. Each window owns only its controls,
// so they may go in any order. Each sets its global pointer (HauptForm, FormOpt) when it
// is made and clears it when it goes; no window reads another's.

#include "options/options.h"
#include "stack/stack_model.h"

#include <memory>

class QApplication;
class QWidget;
class THauptForm;
class TFormOpt;

class Program {
public:
    // Real message boxes, and statuses spoken from the main window.
    Program();
    // The given services instead (tests).
    Program(std::unique_ptr<Messenger> messages, std::unique_ptr<Announcer> announcer);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    THauptForm& mainWindow() const { return *m_main; }
    // Made right after the main window's first drawing, or at its first use if that
    // comes sooner: nothing before that needs it.
    TFormOpt& optionsWindow();
    Options& options() { return m_options; }

private:
    QWidget* speakingWindow() const;

    std::unique_ptr<Messenger> m_messages;
    std::unique_ptr<Announcer> m_announcer;
    Options m_options;
    stack::StackModel m_stapel;
    std::unique_ptr<TFormOpt> m_optionsWindow; // before the main window: it goes last
    std::unique_ptr<THauptForm> m_main;
};

// The application object, given no command-line arguments since the program reads none,
// with its name and the German texts of Qt's own menus. Without a reachable
// display it says so on stderr and ends the process with exit code 1.
std::unique_ptr<QApplication> startApplication(char* programName);
