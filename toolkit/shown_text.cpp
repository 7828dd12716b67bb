/*
 * Builds the view's text in one pass over the message and notes each place where shown and
 * original positions drift apart. The constructor sends every character, kept or inserted, through
 * put(), which keeps the list of shifts sorted by shown position. original() clamps its range and
 * finds both ends in that list by binary search, so the message itself is never scanned again.
 */
#include "toolkit/shown_text.h"

#include <algorithm>

namespace {

constexpr QChar kBreakOpportunity(0x200B); // zero-width space
constexpr int kLongestRun = 30;            // characters without a blank before a break
constexpr qsizetype kParagraph = 4096;     // characters before a paragraph break

// A break never parts a surrogate pair or a letter from its combining accent.
bool startsACharacter(QChar c) {
    return !c.isLowSurrogate() && !c.isMark();
}

} // namespace

qsizetype lineEndAt(const QString& text, qsizetype i) {
    const QChar c = text[i];
    if (c != u'\r' && c != u'\n')
        return 0;
    // Two equal characters are two line ends: "\n\n" gives 1 here and 1 again at the next index,
    // so an empty line survives.
    const bool pair =
        i + 1 < text.size() && (text[i + 1] == u'\r' || text[i + 1] == u'\n') && text[i + 1] != c;
    return pair ? 2 : 1;
}

QString withLineFeeds(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (const qsizetype end = lineEndAt(text, i)) {
            shown.append(u'\n');
            i += end - 1;
        } else {
            shown.append(text[i]);
        }
    }
    return shown;
}

ShownText::ShownText(const QString& message, bool shortParagraphs) : m_message(message) {
    m_text.reserve(message.size() + message.size() / kLongestRun + 1);
    int run = 0;
    qsizetype sinceParagraph = 0;
    for (qsizetype i = 0; i < message.size(); ++i) {
        QChar c = message[i];
        qsizetype length = 1;
        if (const qsizetype end = lineEndAt(message, i)) {
            c = u'\n';
            length = end;
            i += end - 1;
        }
        if (run >= kLongestRun && startsACharacter(c)) {
            put(kBreakOpportunity, 0);
            run = 0;
        }
        // This follows the run check because its zero-width space also counts as a place to break,
        // so a text without blanks still gets paragraphs.
        if (shortParagraphs && sinceParagraph >= kParagraph && startsACharacter(c)) {
            const QChar last = m_text.back();
            if (last.isSpace() || last == kBreakOpportunity) {
                put(u'\n', 0);
                sinceParagraph = 0;
            }
        }
        put(c, length);
        run = c.isSpace() ? 0 : run + 1;
        sinceParagraph = c == u'\n' ? 0 : sinceParagraph + 1;
    }
}

void ShownText::put(QChar c, qsizetype originalLength) {
    m_text.append(c);
    if (originalLength != 1) {
        // An inserted character has length 0 and lowers the offset by one; a two-character line
        // end raises it. For "a\r\nb" the shift is {2, 1}: shown position 2 is original position
        // 3.
        m_offset += originalLength - 1;
        m_shifts.push_back({m_text.size(), m_offset});
    }
}

qsizetype ShownText::originalPosition(qsizetype shown) const {
    const auto after = std::upper_bound(m_shifts.begin(), m_shifts.end(), shown,
                                        [](qsizetype at, const Shift& s) { return at < s.at; });
    return shown + (after == m_shifts.begin() ? 0 : std::prev(after)->offset);
}

QString ShownText::original(qsizetype from, qsizetype to) const {
    from = std::clamp<qsizetype>(from, 0, m_text.size());
    to = std::clamp<qsizetype>(to, from, m_text.size());
    const qsizetype start = originalPosition(from);
    return m_message.mid(start, originalPosition(to) - start);
}
