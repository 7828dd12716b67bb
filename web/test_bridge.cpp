// (The names the page and the program use: web/PROTOCOL.md.)
// In the browser's test build only: tells the page what a user sees, for the browser
// tests to read (window.turmlaborState, a JSON text, renewed after every change): the windows
// shown with their places and their named controls' places (to click), the stack
// column's count and the texts of its occupied rows, the open message's caption and
// text, an open popup menu's items, and where the keyboard is.
// For the benchmark it also fills the stack when the page asks
// (window.turmlaborFillTo = count, a setter): setup through Push's handler, not a user's
// clicks.

#include "stack/haupt_form.h"
#include "stack/stack_model.h"
#include "toolkit/edit.h"
#include "toolkit/speed_button.h"
#include "toolkit/string_align_grid.h"
#include "web/change_watch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace {

constexpr qsizetype kReportedLength = 400;

QJsonArray rectOf(QRect r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// Every visible control with a name (a button without one by its caption), and the menu
// bar's items, in screen coordinates.
QJsonObject controlsOf(const QWidget* window) {
    QJsonObject controls;
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        QString name = child->accessibleName();
        if (const auto* button = qobject_cast<const QAbstractButton*>(child);
            button && name.isEmpty())
            name = QString(button->text()).remove(u'&'); // a message's OK
        if (!child->isVisible() || name.isEmpty())
            continue;
        controls.insert(name, rectOf(QRect(child->mapToGlobal(QPoint(0, 0)), child->size())));
    }
    if (const auto* bar = window->findChild<QMenuBar*>()) {
        for (QAction* item : bar->actions()) {
            const QRect r = bar->actionGeometry(item);
            controls.insert(QStringLiteral("Menü ") + QString(item->text()).remove(u'&'),
                            rectOf(QRect(bar->mapToGlobal(r.topLeft()), r.size())));
        }
    }
    return controls;
}

QJsonObject placeOf(const QWidget* window) {
    const QRect inner = window->geometry();
    return {{"title", window->windowTitle()},
            {"controls", controlsOf(window)},
            {"x", inner.x()},
            {"y", inner.y()},
            {"width", inner.width()},
            {"height", inner.height()},
            {"fullScreen", window->isFullScreen()}};
}

QJsonObject column() {
    QJsonObject result;
    if (!HauptForm)
        return result;
    const qint32 anzahl = HauptForm->anzahl();
    const TStringAlignGrid* grid = HauptForm->GridStapel;
    QJsonArray rows;
    // The top element first, as the column shows it; a few are enough for a test.
    const int first = grid->rowCount() - anzahl;
    // At most a few hundred characters of each: the state is renewed after every change.
    for (int row = first; row < std::min(grid->rowCount(), first + 20); ++row)
        rows.append(grid->cell(row, kReportedLength));
    result.insert("anzahl", anzahl);
    result.insert("entryLength", HauptForm->EdFeld->text().size());
    result.insert("visible", grid->isVisible());
    result.insert("elements", rows);
    return result;
}

// How many reports the program has made: a test that must show that nothing changed
// waits for the report after what it did, then compares.
int reports = 0;

QString state() {
    QJsonArray windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isWindow() && !window->windowTitle().isEmpty())
            windows.append(placeOf(window));
    QJsonObject message;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        message.insert("caption", modal->windowTitle());
        if (auto* text = modal->findChild<QWidget*>(QStringLiteral("text")))
            message.insert("text", text->accessibleName().left(kReportedLength));
    }
    QJsonArray popup;
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        for (QAction* item : menu->actions())
            popup.append(QString(item->text()).remove(u'&'));
    const QWidget* focus = QApplication::focusWidget();
    QJsonObject all{{"windows", windows},
                    {"column", column()},
                    {"message", message},
                    {"popup", popup},
                    {"reports", reports},
                    {"focus", focus ? focus->accessibleName() : QString()},
                    {"activeWindow", QApplication::activeWindow()
                                         ? QApplication::activeWindow()->windowTitle()
                                         : QString()}};
    return QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact));
}

ChangeWatch* watch = nullptr;
void report() {
    // A field's text may change without a user's event (numbers-only, the width field's
    // correction); every field, also of a window made later, tells of it.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            QObject::connect(field, &QLineEdit::textChanged, watch, &ChangeWatch::soon,
                             Qt::UniqueConnection);
    ++reports;
    emscripten::val::global("window").set("turmlaborState", state().toStdString());
}

void fillTo(int count) {
    if (!HauptForm)
        return;
    while (HauptForm->anzahl() < count) {
        HauptForm->EdFeld->setText(QStringLiteral("12345"));
        HauptForm->SpBEinfuegenElementClick(HauptForm->SpBEinfuegenElement);
    }
    if (watch)
        watch->soon();
}

// Starts with the application object and lives as long as it. The state is renewed after
// each change (web/change_watch.h), and when a field's text changes.
void startReporting() {
    watch = new ChangeWatch(qApp, report);
    QObject::connect(qApp, &QApplication::focusChanged, watch, &ChangeWatch::soon);
    emscripten::val descriptor = emscripten::val::object();
    descriptor.set("set", emscripten::val::module_property("turmlaborBridgeFillTo"));
    descriptor.set("configurable", true);
    emscripten::val::global("Object").call<void>("defineProperty",
                                                 emscripten::val::global("window"),
                                                 std::string("turmlaborFillTo"), descriptor);
    watch->soon();
}

} // namespace

EMSCRIPTEN_BINDINGS(turmlabor_test_bridge) {
    emscripten::function("turmlaborBridgeFillTo", &fillTo);
}

Q_COREAPP_STARTUP_FUNCTION(startReporting)
