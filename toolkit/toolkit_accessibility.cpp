#include "toolkit/toolkit_accessibility.h"

#include "toolkit/form.h"
#include "toolkit/grid_accessible.h"
#include "toolkit/link_label.h"
#include "toolkit/spin_edit.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QVariant>

namespace {

constexpr const char* kAlertText = "turmlaborAlertText";

class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(TForm* form)
        : QAccessibleWidget(form, form->isDialog() ? QAccessible::Dialog : QAccessible::Window) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.modal = widget()->isModal();
        return s;
    }
};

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
        s.modal = true;
        return s;
    }
};

class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(TLinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}
    QString text(QAccessible::Text t) const override {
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

class SpinEditAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpinEditAccessible(TSpinEdit* spin) : QAccessibleWidget(spin, QAccessible::SpinBox) {}
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return spin()->text();
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return spin()->value(); }
    void setCurrentValue(const QVariant& value) override { spin()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return spin()->maxValue(); }
    QVariant minimumValue() const override { return spin()->minValue(); }
    QVariant minimumStepSize() const override { return spin()->increment(); }

private:
    TSpinEdit* spin() const { return static_cast<TSpinEdit*>(widget()); }
};

QAccessibleInterface* toolkitFactory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("TForm"))
        return new FormAccessible(static_cast<TForm*>(object));
    if (className == QLatin1String("TLinkLabel"))
        return new LinkAccessible(static_cast<TLinkLabel*>(object));
    if (className == QLatin1String("TSpinEdit"))
        return new SpinEditAccessible(static_cast<TSpinEdit*>(object));
    if (className == QLatin1String("QDialog") && object->property(kAlertText).isValid())
        return new AlertAccessible(static_cast<QDialog*>(object));
    return nullptr;
}

} // namespace

void installToolkitAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(toolkitFactory);
        QAccessible::installFactory(gridAccessibleFactory);
        return true;
    }();
    (void)installed;
}

void markAsAlert(QDialog* dialog, const QString& text) {
    installToolkitAccessibility();
    dialog->setProperty(kAlertText, text);
}
