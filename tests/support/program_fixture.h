#pragma once

// Starts the program's two long-lived windows for a window test, the way the program
// starts them, and hands it services that record every message (answered with OK at
// once, unless a test asks for the real dialog) and every status a screen reader hears.

#include "active_window.h"
#include "app/program.h"
#include "app/services.h"
#include "options/form_opt.h"
#include "stack/haupt_form.h"
#include "toolkit/edit.h"
#include "toolkit/speed_button.h"
#include "toolkit/string_align_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QtTest>
#include <memory>
#include <vector>

struct Message {
    MessageKind type;
    QString text;
    bool operator==(const Message&) const = default;
};

inline char* toString(const Message& m) {
    return QTest::toString(QStringLiteral("%1: %2")
                               .arg(m.type == MessageKind::Error ? "Fehler" : "Information")
                               .arg(m.text));
}

class ProgramFixture {
public:
    std::vector<Message> messages;
    std::vector<QString> announcements;
    // Messages also show as the real dialog, which the test must close.
    bool realDialogs = false;

    void start() {
        messages.clear();
        announcements.clear();
        realDialogs = false;
        m_program = std::make_unique<Program>(std::make_unique<RecordingMessenger>(*this),
                                              std::make_unique<RecordingAnnouncer>(*this));
        mainWindow()->show();
        QVERIFY(makeActiveWindow(mainWindow())); // in a real X server without a window manager too
    }

    void stop() { m_program.reset(); }

    THauptForm* mainWindow() const { return &m_program->mainWindow(); }
    TFormOpt* optionsWindow() const { return &m_program->optionsWindow(); }
    Options& options() const { return m_program->options(); }

    Message lastMessage() const { return messages.empty() ? Message{} : messages.back(); }

    void erzeugen() { mainWindow()->SpBErzeugen->click(); }
    void push(const QString& text) {
        mainWindow()->EdFeld->setText(text);
        mainWindow()->SpBEinfuegenElement->click();
    }
    QString cell(int row) const { return mainWindow()->GridStapel->cell(row); }

private:
    class RecordingMessenger : public Messenger {
    public:
        explicit RecordingMessenger(ProgramFixture& f) : m_f(f) {}
        void show(MessageKind kind, const QString& text, std::function<void()> closed) override {
            m_f.messages.push_back({kind, text});
            if (m_f.realDialogs)
                DialogMessenger().show(kind, text, std::move(closed));
            else if (closed)
                closed();
        }

    private:
        ProgramFixture& m_f;
    };

    // Records each status and speaks it from the main window as the program does.
    class RecordingAnnouncer : public Announcer {
    public:
        explicit RecordingAnnouncer(ProgramFixture& f)
            : m_f(f), m_speaker([&f]() -> QWidget* { return f.mainWindow(); }) {}
        void announce(const QString& status) override {
            m_f.announcements.push_back(status);
            m_speaker.announce(status);
        }

    private:
        ProgramFixture& m_f;
        ScreenReaderAnnouncer m_speaker;
    };

    std::unique_ptr<Program> m_program;
};
