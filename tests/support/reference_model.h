/*
 * Keeps the whole state in plain fields, which a caller can compare with the windows after each
 * step. An operation first checks that a stack exists and, for pop and top, that it holds
 * something; a refusal adds a message and changes nothing else. The option setters also rewrite
 * what is already stored, while type and paste edit the entry that the next push takes.
 */
#pragma once

// The program's rules written out once more, as plain data and functions with no
// widgets, for the random walk to hold the real windows against. Written straight from
// the rules, not from the program's code.

#include <QString>
#include <algorithm>
#include <optional>
#include <vector>

struct ModelMessage {
    bool error = false;
    QString text;
    bool operator==(const ModelMessage&) const = default;
};

class ReferenceModel {
public:
    // Option states, as the check boxes and the width field stand.
    bool quoting = true;
    bool numbersOnly = false;
    bool popReports = true;
    int columnWidth = 75;

    bool exists = false;
    std::vector<QString> elements; // bottom first
    QString entry;
    // What adjustView() gives at the start: 174 + 75 + 4 + 2.
    int clientWidth = 255;
    std::vector<ModelMessage> messages;

    void erzeugen() {
        if (exists)
            return error(
                "Es existiert schon ein Stapel.\r\nMehr sind in dieser Demo nicht möglich!");
        exists = true;
        elements.clear();
        adjustView();
    }
    void leer() {
        if (!exists)
            return error(kNoStack);
        info(elements.empty()
                 ? QStringLiteral("Rückgabewert TRUE:\r\nDer Stapel ist leer!")
                 : QStringLiteral("Rückgabewert FALSE:\r\nDer Stapel ist nicht leer!"));
    }
    void push() {
        if (!exists)
            return error(kNoStack);
        // Normalising comes before quoting, as a quoted text can't be read as a number: $1F
        // becomes 31, then "31".
        if (numbersOnly)
            entry = normalisedNumber(entry);
        elements.push_back(quoting ? u'"' + entry + u'"' : entry);
        adjustView();
        entry.clear();
    }
    void pop() {
        if (!exists)
            return error(kNoStack);
        if (elements.empty())
            return error(QStringLiteral("Der Stapel ist leer!"));
        // Copied, because pop_back() would leave a reference dangling.
        const QString top = elements.back();
        elements.pop_back();
        if (popReports)
            info(QStringLiteral("Folgender Eintrag wurde entnommen:\r\n\r\n") + top);
        adjustView();
    }
    void top() {
        if (!exists)
            return error(kNoStack);
        if (elements.empty())
            return error(QStringLiteral("Der Stapel ist leer!"));
        adjustView();
        info(QStringLiteral("Folgender Eintrag steht ganz oben:\r\n\r\n") + elements.back());
    }
    // The width stays as it was until the next adjustment, and the options keep their values.
    void neuBeginnen() {
        elements.clear();
        exists = false;
        entry.clear();
    }

    void setQuoting(bool on) {
        quoting = on;
        // Acts only on a real switch, so setting the same value twice neither doubles the quotes
        // nor cuts off characters.
        if (m_quotesStored && !on) {
            m_quotesStored = false;
            for (QString& e : elements)
                e = e.size() < 2 ? QString() : e.mid(1, e.size() - 2);
        } else if (!m_quotesStored && on) {
            m_quotesStored = true;
            for (QString& e : elements)
                e = u'"' + e + u'"';
        }
    }
    void setNumbersOnly(bool on) {
        numbersOnly = on;
        // With no elements the entry below is not filtered either.
        if (!on || elements.empty())
            return;
        // Rebuilds each element between its quotes: "1-2a" becomes "12", as a minus counts only in
        // front. A lone minus becomes 0, but an element without digits or minus ends up empty.
        for (QString& e : elements) {
            QString t = quoting ? QStringLiteral("\"") : QString();
            const QString start = t;
            for (QChar c : e)
                if (isDigit(c) || (c == u'-' && t == start))
                    t += c;
            t += start;
            if (t == start + u'-' + start)
                t = start + u'0' + start;
            e = t;
        }
        // Here a lone minus stays; push turns it into 0.
        QString t;
        for (QChar c : entry)
            if (isDigit(c) || (c == u'-' && t.isEmpty()))
                t += c;
        entry = t;
    }
    void setColumnWidth(int width) {
        columnWidth = std::clamp(width, 10, 200);
        adjustView();
    }

    // One character typed at the end of the entry field.
    void type(const QString& c) {
        if (c == QStringLiteral("\""))
            return;
        if (numbersOnly) {
            if (!(c.size() == 1 && (isDigit(c[0]) || c[0] == u'-')))
                return;
            if (c[0] == u'-' && entry.contains(u'-'))
                return;
        }
        // Digits can trigger the move too: with 1-2 already in the field, typing 3 gives 1-23 and
        // then -123.
        entry += c;
        if (numbersOnly)
            moveFirstMinusToFront();
    }
    // Ctrl+V at the end of the field: with numbers-only on the shortcut does nothing.
    void paste(const QString& text) {
        if (numbersOnly)
            return;
        // Not filtered, so pasted quotes stay although typed ones are dropped.
        entry += text;
    }
    void clearEntry() { entry.clear(); }

private:
    static inline const QString kNoStack = QStringLiteral("Es existiert noch kein Stapel!");

    static bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

    void error(const QString& text) { messages.push_back({true, text}); }
    void info(const QString& text) { messages.push_back({false, text}); }

    // The 13th element widens the window: at column width 75 from 255 to 272.
    void adjustView() { clientWidth = 174 + columnWidth + (elements.size() > 12 ? 21 : 4) + 2; }

    void moveFirstMinusToFront() {
        const qsizetype minus = entry.indexOf(u'-');
        if (minus > 0) {
            entry.remove(minus, 1);
            entry.prepend(u'-');
        }
    }

    // Push with numbers-only on: "-" is 0; a 32-bit whole number (leading blanks, sign
    // and decimal digits, or $ x X 0x 0X and hex digits as a bit pattern) is written in
    // plain decimal; anything else stays.
    static QString normalisedNumber(const QString& text) {
        const QString t = text == QStringLiteral("-") ? QStringLiteral("0") : text;
        const std::optional<qint64> value = readNumber(t);
        return value ? QString::number(*value) : t;
    }
    static std::optional<qint64> readNumber(const QString& text) {
        QString rest = text;
        while (rest.startsWith(u' '))
            rest.remove(0, 1);
        int base = 10;
        if (rest.startsWith(u'$') || rest.startsWith(u'x') || rest.startsWith(u'X')) {
            rest.remove(0, 1);
            base = 16;
        } else if (rest.startsWith(QStringLiteral("0x")) || rest.startsWith(QStringLiteral("0X"))) {
            rest.remove(0, 2);
            base = 16;
        }
        bool negative = false;
        // A sign is read only before decimal digits, so $-5 is no number.
        if (base == 10 && (rest.startsWith(u'-') || rest.startsWith(u'+'))) {
            negative = rest.startsWith(u'-');
            rest.remove(0, 1);
        }
        if (rest.isEmpty())
            return std::nullopt;
        qint64 value = 0;
        for (QChar c : rest) {
            const int d = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
            if (c.unicode() > 127 || d < 0 || d >= base)
                return std::nullopt;
            value = value * base + d;
            // Checked after each digit, so value can't overflow however long the text is.
            if (value > 0xFFFFFFFFLL)
                return std::nullopt;
        }
        // The upper half of the 32-bit range turns negative: $FFFFFFFF gives -1.
        if (base == 16)
            return qint64(qint32(quint32(value)));
        if (negative)
            value = -value;
        // Checked after the sign is applied, so -2147483648 passes and 2147483648 does not.
        if (value < -2147483648LL || value > 2147483647LL)
            return std::nullopt;
        return value;
    }

    // Tells whether the stored elements carry quotes; must start equal to quoting.
    bool m_quotesStored = true;
};
