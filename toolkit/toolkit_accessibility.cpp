#include "toolkit/toolkit_accessibility.h"

#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/grid_accessible.h"
#include "toolkit/link_label.h"
#include "toolkit/spin_edit.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QLineEdit>
#include <QVariant>

namespace {

// Dynamic property names that carry a mark from markAsAlert and markAsNotification to the factory;
// setter and reader must use the same one.
constexpr const char* kAlertText = "turmlaborAlertText";
constexpr const char* kNotification = "turmlaborNotification";

class FormAccessible : public QAccessibleWidget {
public:
    // The role is chosen once, when the interface is created; a later change of isDialog() would
    // not reach it.
    explicit FormAccessible(TForm* form)
        : QAccessibleWidget(form, form->isDialog() ? QAccessible::Dialog : QAccessible::Window) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.modal = widget()->isModal();
        return s;
    }
};

// A message box: its kind is its name and its labels carry the text, which a screen
// reader reads from them. Only a text too long for a label, shown in a text view instead,
// is also its description, so that it is spoken once all the same.
class AlertAccessible : public QAccessibleWidget {
public:
    explicit AlertAccessible(QDialog* dialog)
        : QAccessibleWidget(dialog, QAccessible::AlertMessage) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return widget()->property(kAlertText).toString();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Reported whatever the dialog's own modality is, unlike a form, which asks its widget.
        s.modal = true;
        return s;
    }
};

// A status that a screen reader speaks as it appears (see announcer.h).
class NotificationAccessible : public QAccessibleWidget {
public:
    explicit NotificationAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification) {}
};

class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(TLinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}
    QString text(QAccessible::Text t) const override {
        // An accessible name set on the widget wins; the label's text only fills in when there is
        // none.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<TLinkLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction())
            emit static_cast<TLinkLabel*>(widget())->activated();
    }
};

// A single-line field's text as assistive technology reads it: the whole text, its
// selection and its caret.
class FieldTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    FieldTextAccessible(QLineEdit* field, QAccessible::Role role)
        : QAccessibleWidget(field, role) {}
    // The result is a void pointer, so the cast must come first: with two base classes the text
    // interface lies at another address than the object itself.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(t);
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // A line edit has at most one selection, index 0; any other index, or no selection,
        // reports the empty range 0 to 0.
        if (index == 0 && field()->hasSelectedText()) {
            *start = field()->selectionStart();
            *end = field()->selectionEnd();
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { field()->deselect(); }
    void setSelection(int, int start, int end) override {
        // The end is exclusive here, while QLineEdit wants a length: 2 to 5 selects three
        // characters.
        field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        return field()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(field()->text().size()); }
    // No geometry at this level: an empty rectangle and offset -1 mean unknown. EditAccessible
    // overrides both.
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // The whole text is one run without attributes, so the range covers all of it whatever offset
    // was asked for.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

protected:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }
};

// The spin edit's field is what takes the focus, so it is the spin button a screen
// reader meets: it carries the value and the range of the whole control and its text.
class SpinFieldAccessible : public FieldTextAccessible, public QAccessibleValueInterface {
public:
    explicit SpinFieldAccessible(QLineEdit* field)
        : FieldTextAccessible(field, QAccessible::SpinBox) {}
    // Other types go on to the text base, so the field offers its text and its value side by side.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return FieldTextAccessible::interface_cast(t);
    }

    QVariant currentValue() const override { return spin()->value(); }
    // A variant that is no number becomes 0, and the spin edit then clamps: in a range of 0 to
    // 100, writing 250 gives 100.
    void setCurrentValue(const QVariant& value) override { spin()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return spin()->maxValue(); }
    QVariant minimumValue() const override { return spin()->minValue(); }
    QVariant minimumStepSize() const override { return spin()->increment(); }

private:
    // The cast relies on the factory, which creates this adapter only for a field whose parent is
    // a TSpinEdit.
    TSpinEdit* spin() const { return static_cast<TSpinEdit*>(widget()->parentWidget()); }
};

// The entry field is an editable text also while a long text draws only its beginning,
// never a password field: a screen reader reads its text and its length. What an
// assistive technology writes goes in as a paste would, through the field's rules.
class EditAccessible : public FieldTextAccessible, public QAccessibleEditableTextInterface {
public:
    explicit EditAccessible(TEdit* edit) : FieldTextAccessible(edit, QAccessible::EditableText) {}
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return FieldTextAccessible::interface_cast(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = FieldTextAccessible::state();
        s.editable = true;
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        return s;
    }
    void setText(QAccessible::Text t, const QString& text) override {
        // Only the value is the field's content; a name or description goes to the base class.
        // Selecting everything first makes the inserted text replace the old.
        if (t != QAccessible::Value)
            return FieldTextAccessible::setText(t, text);
        edit()->selectAll();
        edit()->insertPasted(text);
    }
    QRect characterRect(int offset) const override {
        // The field answers in its own coordinates, but assistive technology expects screen
        // coordinates. An invalid rectangle is not mapped, as that would give it a position.
        const QRect r = edit()->characterRect(offset);
        return r.isValid() ? QRect(edit()->mapToGlobal(r.topLeft()), r.size()) : QRect();
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = edit()->mapFromGlobal(point);
        // A point outside the field hits no character, so it must not be rounded to the nearest
        // one.
        return edit()->rect().contains(local) ? edit()->cursorPositionAt(local) : -1;
    }

    void deleteText(int start, int end) override {
        edit()->setSelection(start, end - start);
        edit()->del();
    }
    void insertText(int offset, const QString& text) override {
        edit()->setCursorPosition(offset);
        edit()->insertPasted(text);
    }
    void replaceText(int start, int end, const QString& text) override {
        edit()->setSelection(start, end - start);
        edit()->insertPasted(text);
    }

private:
    TEdit* edit() const { return static_cast<TEdit*>(widget()); }
};

// Returning null leaves the object to Qt's other factories. Qt asks again with each base class
// name, so a subclass of TEdit is still found under "TEdit".
QAccessibleInterface* toolkitFactory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("TForm"))
        return new FormAccessible(static_cast<TForm*>(object));
    if (className == QLatin1String("TEdit"))
        return new EditAccessible(static_cast<TEdit*>(object));
    if (className == QLatin1String("TLinkLabel"))
        return new LinkAccessible(static_cast<TLinkLabel*>(object));
    // A plain QLineEdit elsewhere keeps Qt's own interface; it must be the very editor of a
    // TSpinEdit.
    if (className == QLatin1String("QLineEdit") && qobject_cast<TSpinEdit*>(object->parent()) &&
        static_cast<TSpinEdit*>(object->parent())->editor() == object)
        return new SpinFieldAccessible(static_cast<QLineEdit*>(object));
    // Tested without a class name, so the mark works on any widget that the checks above have not
    // claimed.
    if (object->property(kNotification).toBool())
        return new NotificationAccessible(static_cast<QWidget*>(object));
    // Validity counts, not content: an alert marked with an empty text is still an alert, with an
    // empty description.
    if (className == QLatin1String("QDialog") && object->property(kAlertText).isValid())
        return new AlertAccessible(static_cast<QDialog*>(object));
    return nullptr;
}

} // namespace

void installToolkitAccessibility() {
    QAccessible::installFactory(toolkitFactory);
    QAccessible::installFactory(gridAccessibleFactory);
}

void markAsAlert(QDialog* dialog, const QString& text) {
    dialog->setProperty(kAlertText, text);
    // A reader may have asked for the dialog before it was marked (Qt 6.8 does, as soon
    // as the dialog gets its title while accessibility is on), and Qt keeps the answer:
    // a plain dialog. That one is dropped, so that the next question gets the alert.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(dialog);
    if (made && made->role() != QAccessible::AlertMessage)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void markAsNotification(QWidget* widget) {
    widget->setProperty(kNotification, true);
}
