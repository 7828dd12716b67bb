#include "stack/stack_elements.h"

#include "stack/numbers_only.h"

#include <QTimer>
#include <algorithm>

namespace stack {

namespace {
// About a millisecond's work: so many elements are freed at once, and no more at a time.
constexpr size_t kReleasePortion = 16384;
} // namespace

const QString& StackElements::at(qsizetype index) const {
    QString& text = m_texts[static_cast<size_t>(index)];
    if (index < m_numbersBelow)
        numbers_only::keepOnlyNumbers(text);
    return text;
}

QString StackElements::pop() {
    QString text = top();
    m_texts.pop_back();
    m_numbersBelow = std::min(m_numbersBelow, size());
    return text;
}

// Throwing away a million elements at once would keep the user waiting. They are freed
// in small portions while the program is otherwise idle, and the memory then goes back
// to the system, so that the process does not stay large after Neu beginnen.
void StackElements::clear() {
    std::deque<QString> old;
    m_texts.swap(old);
    m_numbersBelow = 0;
    if (old.size() <= kReleasePortion)
        return;
    m_released.push_back(std::move(old));
    if (!m_releaseTimer) {
        m_releaseTimer = new QTimer(this);
        m_releaseTimer->setInterval(10);
        connect(m_releaseTimer, &QTimer::timeout, this, &StackElements::releaseSome);
    }
    m_releaseTimer->start();
}

void StackElements::releaseSome() {
    std::deque<QString>& texts = m_released.front();
    const auto portion = static_cast<std::ptrdiff_t>(std::min(kReleasePortion, texts.size()));
    texts.erase(texts.begin(), texts.begin() + portion);
    // Each portion's memory goes back at once: left for the end, returning it all took
    // the window 10-15 ms in one piece.
    if (m_giveBack)
        m_giveBack();
    if (texts.empty())
        m_released.pop_front();
    if (m_released.empty())
        m_releaseTimer->stop();
}

} // namespace stack
