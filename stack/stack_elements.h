#pragma once

// The stack's elements, bottom first, each the text that was pushed. Push, Pop and
// reading the top cost the same however many elements there are; so does throwing them
// all away, which hands the old elements to the event loop to free a portion at a time,
// and so does making them all numbers only, which rewrites each element when it is read.

#include <QObject>
#include <QString>
#include <deque>
#include <functional>

class QTimer;

namespace stack {

class StackElements : public QObject {
public:
    explicit StackElements(QObject* parent = nullptr) : QObject(parent) {}

    qsizetype size() const { return static_cast<qsizetype>(m_texts.size()); }
    bool empty() const { return m_texts.empty(); }
    // 0 is the top element.
    const QString& fromTop(qsizetype index) const { return at(size() - 1 - index); }
    const QString& top() const { return fromTop(0); }

    void push(QString text) { m_texts.push_back(std::move(text)); }
    QString pop();
    void clear();
    // Every element there is now reads as numbers only from now on
    // (numbers_only::keepOnlyNumbers); those pushed later read as they were pushed.
    void keepOnlyNumbers() { m_numbersBelow = size(); }
    // What gives freed memory back to the system, called after each freed portion (the
    // platform's; none by default).
    void returnFreedMemoryWith(std::function<void()> giveBack) { m_giveBack = std::move(giveBack); }

private:
    const QString& at(qsizetype index) const;
    void releaseSome();

    // The elements below m_numbersBelow are rewritten to numbers only in place when they
    // are read (one that is a number already is only read), so switching numbers-only on
    // costs nothing until then.
    mutable std::deque<QString> m_texts;
    qsizetype m_numbersBelow = 0;
    std::deque<std::deque<QString>> m_released; // thrown away, freed while idle
    QTimer* m_releaseTimer = nullptr;
    std::function<void()> m_giveBack;
};

} // namespace stack
