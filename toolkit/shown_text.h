#pragma once

// A message's text as the message view shows it, and the way back. For the view, each
// line end becomes one line feed, long runs without blanks get break opportunities
// (zero-width spaces) so that they wrap, and a megabyte-long text gets a paragraph
// break every few thousand characters so that it lays out fast. None of that may reach
// a student who copies from the view: original() gives the message's own characters
// between two positions of the shown text.

#include <QString>
#include <vector>

// Line ends, the one place they are read: "\r\n" and "\n\r" are each one line end of two
// characters, a lone "\r" or "\n" one of one. How long the line end that begins at `i`
// is; 0 where none begins.
qsizetype lineEndAt(const QString& text, qsizetype i);

// The text with each line end as one line feed, as the windows show it.
QString withLineFeeds(const QString& text);

class ShownText {
public:
    ShownText(const QString& message, bool shortParagraphs);

    const QString& text() const { return m_text; }
    // The message's own text that the shown characters from `from` up to `to` stand for.
    QString original(qsizetype from, qsizetype to) const;

private:
    // Where shown and original positions part: after the shown position `at`, the
    // original position is the shown one plus `offset`.
    struct Shift {
        qsizetype at;
        qsizetype offset;
    };
    void put(QChar c, qsizetype originalLength);
    qsizetype originalPosition(qsizetype shown) const;

    QString m_message;
    QString m_text;
    std::vector<Shift> m_shifts;
    qsizetype m_offset = 0;
};
