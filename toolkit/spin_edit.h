#pragma once

// A whole-number field with up and down buttons. Its value is its text read as a whole
// number, or the minimum when the text is not one; setting the value clamps it into the
// range and writes its text, raising the change event only when the text changes. The
// field accepts digits, signs and the decimal separator as typed characters; paste and
// cut work, so any text can reach it.

#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;

class TSpinEdit : public QWidget {
    Q_OBJECT
public:
    // How the field's text is read as a number; the program passes its own rule.
    using ValueReader = std::function<std::optional<qint32>(const QString& text)>;
    TSpinEdit(QWidget* parent, ValueReader reader);

    int value() const;
    void setValue(int value);
    int minValue() const { return m_min; }
    int maxValue() const { return m_max; }
    void setRange(int min, int max);
    int increment() const { return m_increment; }
    void setIncrement(int step) { m_increment = step; }

    QString text() const;
    void setText(const QString& text);
    QLineEdit* editor() const { return m_edit; }
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

    void stepUp();
    void stepDown();

signals:
    // After every change of the text.
    void changed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool acceptsTypedText(const QString& text) const;

    ValueReader m_reader;
    QLineEdit* m_edit;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_min = 0;
    int m_max = 100;
    int m_increment = 1;
};
