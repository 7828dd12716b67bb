#include "options/conversions.h"

#include "stack/stack_operations.h"

namespace conversions {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

template <typename Rewrite> void rewriteOccupiedRows(StackGrid& grid, qint32 anzahl, Rewrite f) {
    if (anzahl <= 0)
        return;
    const int last = grid.rowCount() - 1;
    for (int row = stack::topRow(anzahl); row <= last; ++row)
        grid.setCell(row, f(grid.cell(row)));
}

// Appends the numeric characters of text to t; a minus only while t holds nothing
// but the given prefix.
void appendNumeric(QString& t, const QString& text, const QString& prefix) {
    for (QChar c : text) {
        if (isDigit(c))
            t.append(c);
        else if (c == u'-' && t == prefix)
            t.append(c);
    }
}

} // namespace

void addQuotes(StackGrid& grid, qint32 anzahl) {
    rewriteOccupiedRows(grid, anzahl, [](const QString& text) { return u'"' + text + u'"'; });
}

void removeQuotes(StackGrid& grid, qint32 anzahl) {
    rewriteOccupiedRows(grid, anzahl, [](const QString& text) {
        return text.size() < 2 ? QString() : text.mid(1, text.size() - 2);
    });
}

QString numericElement(const QString& text, bool quoting) {
    const QString quote = quoting ? QStringLiteral("\"") : QString();
    QString t = quote;
    appendNumeric(t, text, quote);
    t += quote;
    if (t == quote + u'-' + quote)
        t = quote + u'0' + quote;
    return t;
}

void keepOnlyNumbers(StackGrid& grid, qint32 anzahl, bool quoting) {
    rewriteOccupiedRows(grid, anzahl,
                        [quoting](const QString& text) { return numericElement(text, quoting); });
}

QString numericEntry(const QString& text) {
    QString t;
    appendNumeric(t, text, QString());
    return t;
}

} // namespace conversions
