#pragma once

// The stack's elements, bottom first, each the text that was pushed. Push, Pop and
// reading the top cost the same however many elements there are; so does throwing them
// all away, which hands the old elements to the event loop to free a portion at a time.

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
    const QString& fromTop(qsizetype index) const {
        return m_texts[m_texts.size() - 1 - static_cast<size_t>(index)];
    }
    const QString& top() const { return m_texts.back(); }

    void push(QString text) { m_texts.push_back(std::move(text)); }
    QString pop();
    void clear();
    // Edits every element in place.
    void rewrite(const std::function<void(QString&)>& edit);

private:
    void releaseSome();

    std::deque<QString> m_texts;
    std::deque<std::deque<QString>> m_released; // thrown away, freed while idle
    QTimer* m_releaseTimer = nullptr;
};

} // namespace stack
