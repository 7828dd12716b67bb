#pragma once

// (The names the page and the program use: web/PROTOCOL.md.)
// In the browser: the program's windows as page elements a screen reader can read and
// work, since Qt draws them on a canvas no screen reader sees. The windows' accessible
// interfaces (the same names, roles, states and keys Qt gives a desktop screen reader)
// are described to the page (web/page/turmlabor-view.js, window.turmlaborView), which
// keeps buttons, check boxes, fields, the column as a list, the menus' commands and the
// open message in step. Activating one of them clicks the control, typing into a field
// goes through the field's rules, and the focus follows the page's focus both ways.
// Statuses go into the page's live region and messages into its alert.

#include <QObject>
#include <QPointer>
#include <QString>
#include <unordered_map>

class ChangeWatch;
class QAccessibleInterface;
class QJsonArray;
class QJsonObject;

class PageView : public QObject {
public:
    explicit PageView(QObject* parent);
    ~PageView() override;

    // What the page asks for, by the ids it was given.
    void activate(const std::string& id);
    void focus(const std::string& id);
    void edit(const std::string& id, int start, int end, const QString& inserted);
    void step(const std::string& id, int steps);

    // Describes the windows to the page now, if anything changed since the last time.
    void refresh();

    static void announce(const QString& status);
    static void alert(const QString& caption, const QString& text);
    static void alertClosed();

private:
    QJsonArray describeChildren(QAccessibleInterface* parent, int depth);
    QJsonObject describe(QAccessibleInterface* node, int depth);
    QString idOf(QObject* object);
    QObject* objectOf(const std::string& id) const;

    ChangeWatch* m_changes = nullptr;
    std::unordered_map<std::string, QPointer<QObject>> m_objects;
    std::string m_described;
};
