#include "web/page_view.h"

#include "toolkit/long_text.h"
#include "toolkit/string_align_grid.h"
#include "web/change_watch.h"
#include "web/page_text_input.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace {

PageView* current = nullptr;

// The column's first elements are enough to read; the rest are a scroll away, as on
// the screen. A field's text is given whole up to this length.
constexpr int kListedElements = 20;
constexpr qsizetype kFieldTextLength = 100000;
// Deep enough for any window of the program; a guard, not a limit anyone meets.
constexpr int kDepth = 12;

emscripten::val pageView() {
    return emscripten::val::global("window")["turmlaborView"];
}

bool pageReady() {
    return pageView().typeOf().as<std::string>() == "object";
}

void callPage(const char* function, const QString& a = {}, const QString& b = {}) {
    if (pageReady())
        pageView().call<void>(function, a.toStdString(), b.toStdString());
}

// The text a control's key gives as the page writes it ("Alt+E").
QString keysOf(QAccessibleInterface* node) {
    // A command in an opened menu: its shortcut, if any (its letter works only there).
    QAccessibleInterface* parent = node->parent();
    if (auto* item = qobject_cast<QAction*>(node->object());
        item && parent && parent->role() == QAccessible::PopupMenu)
        return item->shortcut().toString(QKeySequence::PortableText);
    // An access key is a letter, whichever case its caption marks.
    const QString keys = node->text(QAccessible::Accelerator);
    const bool letter = keys.size() > 1 && keys.at(keys.size() - 2) == u'+';
    return letter ? keys.chopped(1) + keys.back().toUpper() : keys;
}

QString fieldText(QLineEdit* field) {
    return field ? field->text().left(kFieldTextLength) : QString();
}

// The windows a student can work in: the open message alone while one is open, as
// nothing else takes a click then; otherwise every window shown, and an open popup menu.
QList<QWidget*> workableWindows() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return {modal};
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !window->windowTitle().isEmpty() &&
            window->windowType() != Qt::Popup)
            windows.append(window);
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        windows.append(menu);
    return windows;
}

bool belongsToWorkableWindow(QObject* object) {
    QWidget* widget = qobject_cast<QWidget*>(object);
    if (auto* action = qobject_cast<QAction*>(object)) {
        const auto owners = action->associatedObjects();
        widget = owners.isEmpty() ? nullptr : qobject_cast<QWidget*>(owners.first());
    }
    if (!widget)
        return false;
    // A menu's window is the window whose menu bar opened it.
    while (auto* menu = qobject_cast<QMenu*>(widget->window())) {
        if (menu == QApplication::activePopupWidget())
            return true;
        QWidget* opener = menu->parentWidget();
        if (!opener)
            return false;
        widget = opener;
    }
    return workableWindows().contains(widget->window());
}

void clickAtCentre(QWidget* target) {
    const QPointer<QWidget> widget = target; // the press may close its window
    widget->window()->activateWindow();
    const QPointF centre = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    if (!widget)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void activated(const std::string& id) {
    if (current)
        current->activate(id);
}
void focused(const std::string& id) {
    if (current)
        current->focus(id);
}
void edited(const std::string& id, int start, int end, const std::string& inserted) {
    if (current)
        current->edit(id, start, end, QString::fromStdString(inserted));
}
void stepped(const std::string& id, int steps) {
    if (current)
        current->step(id, steps);
}

} // namespace

EMSCRIPTEN_BINDINGS(turmlabor_page_view) {
    emscripten::function("turmlaborViewActivate", &activated);
    emscripten::function("turmlaborViewFocus", &focused);
    emscripten::function("turmlaborViewEdit", &edited);
    emscripten::function("turmlaborViewStep", &stepped);
}

PageView::PageView(QObject* parent) : QObject(parent) {
    current = this;
    if (pageReady()) {
        emscripten::val functions = emscripten::val::object();
        functions.set("activate", emscripten::val::module_property("turmlaborViewActivate"));
        functions.set("focus", emscripten::val::module_property("turmlaborViewFocus"));
        functions.set("edit", emscripten::val::module_property("turmlaborViewEdit"));
        functions.set("step", emscripten::val::module_property("turmlaborViewStep"));
        pageView().call<void>("connect", functions);
    }
    // A status or a message is told at once; the rest after each change, once the
    // program has answered it, and not at all while nothing happens.
    m_changes = new ChangeWatch(this, [this] { refresh(); });
    connect(qApp, &QApplication::focusChanged, m_changes, &ChangeWatch::soon);
}

PageView::~PageView() {
    if (current == this)
        current = nullptr;
}

QString PageView::idOf(QObject* object) {
    const QString id = QString::number(quintptr(object), 16);
    m_objects[id.toStdString()] = object;
    return id;
}

QObject* PageView::objectOf(const std::string& id) const {
    const auto it = m_objects.find(id);
    QObject* object = it == m_objects.end() ? nullptr : it->second.data();
    return object && belongsToWorkableWindow(object) ? object : nullptr;
}

QJsonObject PageView::describe(QAccessibleInterface* node, int depth) {
    const QAccessible::Role role = node->role();
    QObject* object = node->object();
    QJsonObject d{{"name", node->text(QAccessible::Name)}};
    const QString description = node->text(QAccessible::Description);
    if (!description.isEmpty())
        d.insert("description", description);
    const QAccessible::State state = node->state();
    if (state.disabled)
        d.insert("disabled", true);
    if (state.focused)
        d.insert("focused", true);
    if (object)
        d.insert("id", idOf(object));
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        d.insert("role", "button");
        d.insert("keys", keysOf(node));
        break;
    case QAccessible::CheckBox:
        d.insert("role", "checkbox");
        d.insert("keys", keysOf(node));
        d.insert("checked", bool(state.checked));
        break;
    case QAccessible::SpinBox:
    case QAccessible::EditableText: {
        QLineEdit* field = lineEditOf(object);
        if (!field) { // a long message's text
            d.insert("role", "text");
            break;
        }
        d.insert("role", role == QAccessible::SpinBox ? "spin" : "field");
        // The program may change a field's text itself (numbers-only, the width field's
        // correction): that is a change to tell too.
        connect(field, &QLineEdit::textChanged, m_changes, &ChangeWatch::soon,
                Qt::UniqueConnection);
        d.insert("value", fieldText(field));
        d.insert("readOnly", field->isReadOnly());
        if (QAccessibleValueInterface* value = node->valueInterface()) {
            d.insert("now", value->currentValue().toInt());
            d.insert("min", value->minimumValue().toInt());
            d.insert("max", value->maximumValue().toInt());
        }
        break;
    }
    case QAccessible::Link:
        d.insert("role", "link");
        break;
    case QAccessible::List: {
        d.insert("role", "list");
        QJsonArray items;
        const auto* grid = qobject_cast<TStringAlignGrid*>(object);
        for (int i = grid ? grid->firstFilledRow() : 0, n = node->childCount();
             i < n && items.size() < kListedElements; ++i) {
            // Of an element megabytes long, its beginning, as a screen reader reads it: the
            // view is described anew at every change.
            if (grid) {
                items.append(grid->cell(i, kLongTextLength));
            } else if (QAccessibleInterface* item = node->child(i)) {
                items.append(item->text(QAccessible::Name).left(kLongTextLength));
            }
        }
        d.insert("items", items);
        break;
    }
    case QAccessible::MenuItem: {
        auto* action = qobject_cast<QAction*>(object);
        if (action && action->menu()) {
            d.insert("role", "menu");
            d.insert("keys", keysOf(node));
            if (QAccessibleInterface* menu = node->child(0))
                d.insert("children", describeChildren(menu, depth + 1));
        } else {
            d.insert("role", "command");
            d.insert("keys", keysOf(node));
            if (action && action->isCheckable())
                d.insert("checked", action->isChecked());
            if (action && !action->isEnabled())
                d.insert("disabled", true);
        }
        break;
    }
    case QAccessible::MenuBar:
    case QAccessible::PopupMenu:
        d.insert("role", "menubar");
        d.insert("children", describeChildren(node, depth + 1));
        break;
    case QAccessible::Grouping:
        d.insert("role", "group");
        d.insert("children", describeChildren(node, depth + 1));
        break;
    case QAccessible::StaticText:
        d.insert("role", "text");
        break;
    default:
        return {};
    }
    return d;
}

// The controls under `parent`, in the order a screen reader reads them. Containers
// without a meaning of their own (the window's client area, a scroll area) give their
// controls to their parent.
QJsonArray PageView::describeChildren(QAccessibleInterface* parent, int depth) {
    QJsonArray children;
    if (depth > kDepth)
        return children;
    for (int i = 0, n = parent->childCount(); i < n; ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (!child)
            continue;
        const QAccessible::Role role = child->role();
        if (role == QAccessible::MenuItem) {
            auto* action = qobject_cast<QAction*>(child->object());
            if (!action || !action->isVisible() || action->isSeparator())
                continue;
        } else if (child->state().invisible || role == QAccessible::Notification ||
                   role == QAccessible::ScrollBar || role == QAccessible::Separator) {
            continue;
        }
        QJsonObject described = describe(child, depth);
        if (!described.isEmpty()) {
            if (described.value("role") != "text" || !described.value("name").toString().isEmpty())
                children.append(described);
            continue;
        }
        for (const QJsonValue& grandchild : describeChildren(child, depth + 1))
            children.append(grandchild);
    }
    return children;
}

void PageView::refresh() {
    if (!pageReady())
        return;
    m_objects.clear();
    QJsonArray windows;
    const QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* window : workableWindows()) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(window);
        if (!node)
            continue;
        const bool menu = window->windowType() == Qt::Popup;
        windows.append(
            QJsonObject{{"id", idOf(window)},
                        {"role", menu ? "menubar" : "window"},
                        {"name", menu ? QStringLiteral("Kontextmenü") : window->windowTitle()},
                        {"modal", window == modal},
                        {"children", describeChildren(node, 0)}});
    }
    std::string described = QJsonDocument(windows).toJson(QJsonDocument::Compact).toStdString();
    if (described == m_described)
        return;
    m_described = std::move(described);
    pageView().call<void>("describe", m_described);
}

void PageView::activate(const std::string& id) {
    QObject* object = objectOf(id);
    if (auto* action = qobject_cast<QAction*>(object)) {
        // A command of an open menu closes it, as a click on it would.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            menu->close();
        action->trigger();
    } else if (auto* widget = qobject_cast<QWidget*>(object)) {
        clickAtCentre(widget);
    }
    refresh();
}

void PageView::focus(const std::string& id) {
    auto* widget = qobject_cast<QWidget*>(objectOf(id));
    if (!widget || !(widget->focusPolicy() & Qt::TabFocus) || widget->hasFocus())
        return;
    widget->window()->activateWindow();
    widget->setFocus(Qt::TabFocusReason);
    refresh();
}

void PageView::edit(const std::string& id, int start, int end, const QString& inserted) {
    QObject* object = objectOf(id);
    QLineEdit* field = lineEditOf(object);
    if (!field || field->isReadOnly())
        return;
    if (auto* widget = qobject_cast<QWidget*>(object); widget && !widget->hasFocus()) {
        widget->window()->activateWindow();
        widget->setFocus(Qt::TabFocusReason);
    }
    typeIntoField(field, start, end, inserted);
    refresh();
}

// As the arrow keys step it on the canvas: a spin edit's field and a spin box take them.
void PageView::step(const std::string& id, int steps) {
    if (auto* widget = qobject_cast<QWidget*>(objectOf(id))) {
        const Qt::Key key = steps > 0 ? Qt::Key_Up : Qt::Key_Down;
        for (int i = 0; i < std::abs(steps); ++i) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(widget, &press);
        }
    }
    refresh();
}

void PageView::announce(const QString& status) {
    callPage("announce", status);
}

void PageView::alert(const QString& caption, const QString& text) {
    callPage("alert", caption, text);
}

void PageView::alertClosed() {
    callPage("alert");
}
