/*
 * Presents a TStringAlignGrid to screen readers as a list with one item per row. The factory makes
 * the list object for a grid; the list makes a cell object when a row is first asked for,
 * registers it with QAccessible and keeps its id for later requests. Cells store a row number and
 * no text, so changes in the grid need no update here. The list deletes its cells when it goes,
 * since they point back to it.
 */
#include "toolkit/grid_accessible.h"

#include "toolkit/string_align_grid.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <unordered_map>

namespace {

class GridAccessible;

// One cell, looked up by row each time, so it always reads the current text.
class CellAccessible : public QAccessibleInterface {
public:
    CellAccessible(TStringAlignGrid* grid, QAccessibleInterface* parent, int row)
        : m_grid(grid), m_parent(parent), m_row(row) {}

    // A cell object outlives its row: if the grid shrinks from 8 rows to 5, the one for row 7
    // turns invalid, and it is valid again once the grid has 8. The QPointer covers a grid already
    // destroyed, so the other methods check this before they touch the grid.
    bool isValid() const override { return m_grid && m_row < m_grid->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_parent->window(); }
    QAccessibleInterface* parent() const override { return m_parent; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        // The description comes from the grid's own wording for the row; name and value are both
        // the plain cell text.
        if (t == QAccessible::Description)
            return m_grid->accessibleRowDescription(m_row);
        if (t != QAccessible::Name && t != QAccessible::Value)
            return {};
        return m_grid->cell(m_row);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect r = m_grid->cellRect(m_row);
        if (r.isEmpty())
            return {};
        // cellRect counts from the viewport's corner, while accessibility clients expect screen
        // coordinates.
        return QRect(m_grid->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        // A hidden column shows none of its cells.
        s.invisible = !isValid() || !m_grid->isVisible() || m_grid->cellRect(m_row).isEmpty();
        s.offscreen = s.invisible;
        return s;
    }
    int row() const { return m_row; }

private:
    QPointer<TStringAlignGrid> m_grid;
    // Not owned; the parent's destructor deletes the cells, so the pointer holds for their
    // lifetime.
    QAccessibleInterface* m_parent;
    int m_row;
};

class GridAccessible : public QAccessibleWidget {
public:
    explicit GridAccessible(TStringAlignGrid* grid) : QAccessibleWidget(grid, QAccessible::List) {}
    ~GridAccessible() override {
        // Registration handed the cells to QAccessible, so they are deleted through their ids.
        for (auto& [row, id] : m_cellIds)
            QAccessible::deleteAccessibleInterface(id);
    }

    // Rows take the place of the child widgets that QAccessibleWidget would count; child and
    // indexOfChild must number them the same way, from 0.
    int childCount() const override { return grid()->rowCount(); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return grid()->accessibleSummary();
        return QAccessibleWidget::text(t);
    }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= grid()->rowCount())
            return nullptr;
        // The same row gives the same object each time, so a client can recognise an item it has
        // met before. The map is mutable because this const method fills it.
        auto it = m_cellIds.find(index);
        if (it == m_cellIds.end()) {
            auto* cell = new CellAccessible(grid(), const_cast<GridAccessible*>(this), index);
            it = m_cellIds.emplace(index, QAccessible::registerAccessibleInterface(cell)).first;
        }
        return QAccessible::accessibleInterface(it->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (auto* cell = dynamic_cast<const CellAccessible*>(child))
            return cell->row();
        return -1;
    }

private:
    TStringAlignGrid* grid() const { return static_cast<TStringAlignGrid*>(widget()); }
    mutable std::unordered_map<int, QAccessible::Id> m_cellIds;
};

} // namespace

QAccessibleInterface* gridAccessibleFactory(const QString& className, QObject* object) {
    // Qt also asks with the names of an object's base classes, so a subclass of the grid arrives
    // here too. Null leaves other classes to other factories.
    if (className == QLatin1String("TStringAlignGrid") && object && object->isWidgetType())
        return new GridAccessible(static_cast<TStringAlignGrid*>(object));
    return nullptr;
}
