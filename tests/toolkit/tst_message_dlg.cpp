// The real message dialog: caption, icon, one OK button, and the keys that close it.

#include "active_window.h"
#include "toolkit/message_dlg.h"
#include "toolkit/shown_text.h"
#include "toolkit/toolkit_accessibility.h"
#include "toolkit_test_main.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>

namespace {

struct SeenDialog {
    QString caption;
    QStringList buttons;
    bool hasIcon = false;
    QString text;
    QRect geometry;
};

// Looks at the dialog once it is open, then works it with the given action.
void whenOpen(SeenDialog& seen, std::function<void(QDialog*)> action) {
    QTimer::singleShot(0, [&seen, action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        seen.caption = dialog->windowTitle();
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            seen.buttons << b->text();
        auto* icon = dialog->findChild<QLabel*>(QStringLiteral("icon"));
        seen.hasIcon = icon && !icon->pixmap().isNull();
        if (auto* text = dialog->findChild<QWidget*>(QStringLiteral("text")))
            seen.text = text->accessibleName();
        seen.geometry = dialog->frameGeometry();
        action(dialog);
    });
}

// Opens the message and handles events until it has been closed again.
void showUntilClosed(const QString& text, MsgDlgType type) {
    bool closed = false;
    MessageDlg(text, type, [&closed] { closed = true; });
    QTRY_VERIFY_WITH_TIMEOUT(closed, 10000);
}

} // namespace

class MessageDlgTest : public QObject {
    Q_OBJECT
private slots:
    void closes_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("caption");
        QTest::newRow("error closed by Enter")
            << int(MsgDlgType::Error) << int(Qt::Key_Return) << "Fehler";
        QTest::newRow("information closed by Escape")
            << int(MsgDlgType::Information) << int(Qt::Key_Escape) << "Information";
        QTest::newRow("information closed by OK")
            << int(MsgDlgType::Information) << 0 << "Information";
    }
    void closes() {
        QFETCH(int, type);
        QFETCH(int, key);
        QFETCH(QString, caption);
        SeenDialog seen;
        whenOpen(seen, [key](QDialog* dialog) {
            if (key)
                QTest::keyClick(dialog, Qt::Key(key));
            else
                dialog->findChild<QPushButton*>()->click();
        });
        showUntilClosed(QStringLiteral("Rückgabewert TRUE:\r\nDer Stapel ist leer!"),
                        MsgDlgType(type));
        QCOMPARE(seen.caption, caption);
        QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
        QVERIFY(seen.hasIcon);
        QCOMPARE(seen.text, QStringLiteral("Rückgabewert TRUE:\nDer Stapel ist leer!"));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(qAbs(seen.geometry.center().x() - screen.center().x()) <= 1);
    }

    void longTextsStayWithinTheScreen() {
        for (const QString& text : {QString(50000, u'w'), QString(1 << 20, u'x')}) {
            SeenDialog seen;
            whenOpen(seen, [](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
            showUntilClosed(text, MsgDlgType::Information);
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            QVERIFY(seen.geometry.width() <= screen.width());
            QVERIFY(seen.geometry.height() <= screen.height());
        }
    }

    // The shown text gets break opportunities and paragraph breaks so that it wraps and
    // lays out fast; none may fall inside an emoji's surrogate pair or between a letter
    // and its combining accent, and apart from them the text is the message's own.
    void breaksNeverSplitACharacter_data() {
        QTest::addColumn<int>("repeats");
        QTest::newRow("in a label") << 40;
        QTest::newRow("in the view for long texts") << 3000;
    }
    void breaksNeverSplitACharacter() {
        QFETCH(int, repeats);
        // Runs without blanks of every length around the break positions.
        QString text;
        for (int i = 0; i < repeats; ++i)
            text += QString(i % 7, u'x') + QString::fromUtf8("🙂e\u0301🥞") +
                    QString(i % 5, u'y') + QStringLiteral("e\u0301");
        QString shown;
        SeenDialog seen;
        whenOpen(seen, [&shown](QDialog* dialog) {
            auto* body = dialog->findChild<QWidget*>(QStringLiteral("text"));
            auto* label = qobject_cast<QLabel*>(body);
            if (!label) // in a scroll area
                label = body->findChild<QLabel*>();
            if (auto* view = qobject_cast<QPlainTextEdit*>(body))
                shown = view->toPlainText();
            else if (label)
                shown = label->text();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        showUntilClosed(text, MsgDlgType::Information);
        QVERIFY(!shown.isEmpty());
        for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
            const QChar c = shown[i], next = shown[i + 1];
            QVERIFY2(c.isHighSurrogate() == next.isLowSurrogate(),
                     qPrintable(QStringLiteral("a surrogate pair split at %1").arg(i)));
            QVERIFY2(!(next.isMark() && (c == QChar(0x200B) || c == u'\n')),
                     qPrintable(QStringLiteral("an accent parted from its letter at %1").arg(i)));
        }
        shown.remove(QChar(0x200B));
        shown.remove(u'\n');
        QCOMPARE(shown, text);
    }

    // A student who selects and copies from a long message gets exactly its text: its
    // own line ends and zero-width spaces, and nothing that was added for the layout.
    void whatIsCopiedIsTheMessagesOwnText() {
        QString element;
        for (int i = 0; i < 2000; ++i)
            element += QString(i % 37, u'x') + QString::fromUtf8("🙂e\u0301\u200B") +
                       (i % 3 ? QStringLiteral("\r\n") : QStringLiteral(" "));
        const QString text = QStringLiteral("Folgender Eintrag steht ganz oben:\r\n\r\n") + element;
        QString all, tail;
        SeenDialog seen;
        whenOpen(seen, [&](QDialog* dialog) {
            auto* view = dialog->findChild<QPlainTextEdit*>();
            QVERIFY(view);
            view->selectAll();
            view->copy();
            all = QGuiApplication::clipboard()->text();
            QTextCursor from = view->textCursor();
            from.setPosition(view->document()->characterCount() / 2);
            from.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            view->setTextCursor(from);
            view->copy();
            tail = QGuiApplication::clipboard()->text();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        showUntilClosed(text, MsgDlgType::Information);
        QCOMPARE(all, text);
        QVERIFY(tail.size() > 1000);
        QVERIFY(text.endsWith(tail));
    }

    void aLongMessageScrollsByKeyboardAndStillClosesWithEnter() {
        QString text;
        for (int i = 0; i < 300; ++i)
            text += QStringLiteral("Zeile %1\r\n").arg(i);
        QList<int> positions;
        SeenDialog seen;
        whenOpen(seen, [&positions](QDialog* dialog) {
            QScrollBar* bar = dialog->findChild<QScrollArea*>()->verticalScrollBar();
            QWidget* focused = dialog->findChild<QPushButton*>(); // OK holds the focus
            for (Qt::Key key :
                 {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_PageUp, Qt::Key_Home}) {
                QTest::keyClick(focused, key);
                positions << bar->value();
            }
            QTest::keyClick(focused, Qt::Key_Return);
        });
        showUntilClosed(text, MsgDlgType::Information);
        QCOMPARE(positions.size(), 5);
        QVERIFY(0 < positions[0] && positions[0] < positions[1] && positions[1] < positions[2]);
        QVERIFY(positions[3] < positions[2]);
        QCOMPARE(positions[4], 0);
    }

    // A screen reader may ask about a dialog before it is marked as a message (Qt 6.8
    // asks as soon as the dialog gets its title): once marked, it is a modal alert all
    // the same, with its text.
    void aDialogAskedAboutBeforeItWasMarkedIsAnAlert() {
        QDialog dialog;
        QAccessibleInterface* before = QAccessible::queryAccessibleInterface(&dialog);
        QVERIFY(before);
        QCOMPARE(before->role(), QAccessible::Dialog);
        markAsAlert(&dialog, QStringLiteral("der lange Text"));
        QAccessibleInterface* after = QAccessible::queryAccessibleInterface(&dialog);
        QVERIFY(after);
        QCOMPARE(after->role(), QAccessible::AlertMessage);
        QVERIFY(after->state().modal);
        QCOMPARE(after->text(QAccessible::Description), QStringLiteral("der lange Text"));
    }

    // A window manager keeps a message with its window only when it is the message's
    // owner: the active window, or the modal window in front of it. It stays centred.
    void aMessageBelongsToTheWindowInFront() {
        QWidget window;
        window.setGeometry(0, 0, 200, 100);
        window.show();
        QVERIFY(makeActiveWindow(&window));
        MessageDlg(QStringLiteral("eins"), MsgDlgType::Information);
        QPointer<QWidget> first = QApplication::activeModalWidget();
        QVERIFY(first);
        QCOMPARE(first->parentWidget(), &window);
        QTRY_VERIFY(first->isVisible());
        QTRY_COMPARE(first->frameGeometry().center(),
                     QGuiApplication::primaryScreen()->availableGeometry().center());
        MessageDlg(QStringLiteral("zwei"), MsgDlgType::Error);
        QPointer<QWidget> second = QApplication::activeModalWidget();
        QVERIFY(second && second != first);
        QCOMPARE(second->parentWidget(), first.data());
        QTest::keyClick(second, Qt::Key_Escape);
        QTest::keyClick(first, Qt::Key_Escape);
        QTRY_VERIFY(!first && !second);
    }

    // The message opens and the call returns; no loop runs inside it. What follows the
    // message runs once it is closed, the keyboard goes back where it was, and a click
    // meanwhile does not reach the window behind it, nor does the keyboard stay there
    // when that window is made the active one.
    void returnsAtOnceAndGoesOnWhenClosed() {
        QWidget window;
        auto* field = new QLineEdit(&window);
        auto* button = new QPushButton(QStringLiteral("B"), &window);
        button->move(0, 40);
        int clicks = 0;
        connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        window.show();
        QVERIFY(makeActiveWindow(&window));
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);

        int closedCalls = 0;
        MessageDlg(QStringLiteral("x"), MsgDlgType::Information, [&] { ++closedCalls; });
        QPointer<QWidget> dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QCOMPARE(closedCalls, 0);
        QTRY_VERIFY(dialog->isVisible());
        // Through the window system, as a real click comes.
        const QPoint onButton = button->geometry().center();
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onButton);
        QCOMPARE(clicks, 0);
        // As the window system activates a window that is clicked.
        QSignalSpy activations(qApp, &QGuiApplication::focusWindowChanged);
        window.windowHandle()->requestActivate();
        QTRY_VERIFY(!activations.isEmpty());
        QTRY_COMPARE(QApplication::activeWindow(), dialog.data());
        QTest::keyClick(dialog, Qt::Key_Return);
        QTRY_COMPARE(closedCalls, 1);
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QTRY_VERIFY(!dialog); // released
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onButton);
        QCOMPARE(clicks, 1);
    }

    // A window manager that minimises the message alone would leave a window that takes
    // no input: the message comes back. Minimised with its window, both stay so, and
    // come back together when that window does.
    void aMessageMinimisedAloneComesBack() {
        QWidget window;
        window.show();
        QVERIFY(makeActiveWindow(&window));
        MessageDlg(QStringLiteral("x"), MsgDlgType::Information);
        QPointer<QWidget> dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        dialog->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(!dialog->isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), dialog.data());

        window.setWindowState(Qt::WindowMinimized);
        dialog->setWindowState(Qt::WindowMinimized);
        QTest::qWait(50); // what would bring it back has run by now
        QVERIFY(dialog->isMinimized());
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!dialog);
    }

    void eachLineEndIsOneBreak_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the messages' carriage return and line feed, lone ends too")
            << "a\r\n\r\nb\rc\nd"
            << "a\n\nb\nc\nd";
        QTest::newRow("the info text's line feed and carriage return") << "x\n\r\n\ry"
                                                                       << "x\n\ny";
        QTest::newRow("two of the same are two ends") << "\r\r\n\n"
                                                      << "\n\n\n";
    }
    void eachLineEndIsOneBreak() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(withLineFeeds(text), shown);
    }
};

TOOLKIT_TEST_MAIN(MessageDlgTest)
#include "tst_message_dlg.moc"
