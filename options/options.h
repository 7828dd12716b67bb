#pragma once

// The five option states of one run, each with its first value written here and nowhere
// else. Start-up makes the one instance and hands it round: the options window binds its
// controls to it, the stack and the main window read it when they act and follow its
// changes. A switch set to what it already is says nothing. Nothing is saved.

#include <QObject>

class Options : public QObject {
    Q_OBJECT
public:
    // The column width the width field offers: from 10 to 200 pixels in steps of 5.
    static constexpr int kMinColumnWidth = 10;
    static constexpr int kMaxColumnWidth = 200;
    static constexpr int kColumnWidthStep = 5;

    using QObject::QObject;

    // Elements are stored between double-quote characters.
    bool quoting() const { return m_quoting; }
    // The entry field takes numbers only, and Push writes them in plain decimal form.
    bool numbersOnly() const { return m_numbersOnly; }
    // Pop shows the element it removed.
    bool popReturnsValue() const { return m_popReturnsValue; }
    // The operation buttons show their hints.
    bool hints() const { return m_hints; }
    // The width of the stack column in pixels.
    int columnWidth() const { return m_columnWidth; }

    void setQuoting(bool on);
    void setNumbersOnly(bool on);
    void setPopReturnsValue(bool on);
    void setHints(bool on);
    // A width outside the offered range changes nothing. One inside it is always told,
    // even the width it already is: the width field applies every value typed, and the
    // main window then fits itself anew.
    void setColumnWidth(int width);

signals:
    void quotingChanged(bool on);
    void numbersOnlyChanged(bool on);
    void popReturnsValueChanged(bool on);
    void hintsChanged(bool on);
    void columnWidthChanged(int width);

private:
    bool m_quoting = true;
    bool m_numbersOnly = false;
    bool m_popReturnsValue = true;
    bool m_hints = true;
    int m_columnWidth = 75;
};
