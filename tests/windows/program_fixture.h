/*
 * start() and stop() bracket each test: between them the fixture owns both windows, and the
 * globals HauptForm and FormOpt point to them. The helpers work the main window by its own field
 * and buttons, so the program's handlers run as for a user. The recorder holds a pointer to the
 * fixture, so stop() has to run before the fixture is destroyed.
 */
#pragma once

// Builds the program's two long-lived windows for a window test, as start-up does, and
// records every message instead of showing a dialog.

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

// QCOMPARE finds this overload by the argument's type and prints its text when two messages
// differ.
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
        // Set before the windows are built, so that a message from their construction is recorded
        // too.
        setMessageRecorder([this](MsgDlgType type, const QString& text) {
            messages.push_back({type, text});
        });
        m_main = std::make_unique<THauptForm>();
        HauptForm = m_main.get();
        m_options = std::make_unique<TFormOpt>();
        FormOpt = m_options.get();
        m_main->show();
        QApplication::setActiveWindow(m_main.get());
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    }

    // The globals are cleared before the windows go, so they never point to a destroyed one. The
    // windows are then released in the reverse order of their making.
    void stop() {
        setMessageRecorder(nullptr);
        FormOpt = nullptr;
        HauptForm = nullptr;
        m_options.reset();
        m_main.reset();
    }

    THauptForm* main() const { return m_main.get(); }
    TFormOpt* options() const { return m_options.get(); }

    // Without any message this gives a null text and the type whose value is 0; check messages
    // itself to tell whether one came.
    Message lastMessage() const { return messages.empty() ? Message{} : messages.back(); }

    void erzeugen() { m_main->SpBErzeugen->click(); }
    void push(const QString& text) {
        m_main->EdFeld->setText(text);
        m_main->SpBEinfuegenElement->click();
    }
    QString cell(int row) const { return m_main->GridStapel->cell(0, row); }

private:
    std::unique_ptr<THauptForm> m_main;
    std::unique_ptr<TFormOpt> m_options;
};
