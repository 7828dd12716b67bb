#pragma once

// Starts the program's two long-lived windows for a window test, the way the program
// starts them, and records every message instead of showing a dialog.

#include "app/program.h"
#include "options/form_opt.h"
#include "stack/haupt_form.h"
#include "toolkit/edit.h"
#include "toolkit/message_dlg.h"
#include "toolkit/speed_button.h"
#include "toolkit/string_align_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QtTest>
#include <memory>
#include <vector>

struct Message {
    MsgDlgType type;
    QString text;
    bool operator==(const Message&) const = default;
};

inline char* toString(const Message& m) {
    return QTest::toString(QStringLiteral("%1: %2")
                               .arg(m.type == MsgDlgType::Error ? "Fehler" : "Information")
                               .arg(m.text));
}

class ProgramFixture {
public:
    std::vector<Message> messages;

    void start() {
        messages.clear();
        setMessageRecorder([this](MsgDlgType type, const QString& text) {
            messages.push_back({type, text});
        });
        m_program = std::make_unique<Program>();
        mainWindow()->show();
        mainWindow()->activateWindow(); // in a real X server without a window manager too
        QApplication::setActiveWindow(mainWindow());
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    }

    void stop() {
        setMessageRecorder(nullptr);
        m_program.reset();
    }

    THauptForm* mainWindow() const { return &m_program->mainWindow(); }
    TFormOpt* optionsWindow() const { return &m_program->optionsWindow(); }

    Message lastMessage() const { return messages.empty() ? Message{} : messages.back(); }

    void erzeugen() { mainWindow()->SpBErzeugen->click(); }
    void push(const QString& text) {
        mainWindow()->EdFeld->setText(text);
        mainWindow()->SpBEinfuegenElement->click();
    }
    QString cell(int row) const { return mainWindow()->GridStapel->cell(0, row); }

private:
    std::unique_ptr<Program> m_program;
};
