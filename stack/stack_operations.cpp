/*
 * Carries out the stack operations on elements that are kept as cell texts in the grid's column.
 * Each operation works on the StackContext it is given and keeps the count and the grid in step,
 * because the rows are worked out from the count. Operations that need a stack or an element check
 * for it first and end with an error message if it is missing.
 */
#include "stack/stack_operations.h"

#include "stack/whole_number.h"

#include <algorithm>

namespace stack {

const QString kMsgStackExists =
    QStringLiteral("Es existiert schon ein Stapel.\r\nMehr sind in dieser Demo nicht möglich!");
const QString kMsgNoStack = QStringLiteral("Es existiert noch kein Stapel!");
const QString kMsgStackEmpty = QStringLiteral("Der Stapel ist leer!");
const QString kMsgIsEmptyTrue = QStringLiteral("Rückgabewert TRUE:\r\nDer Stapel ist leer!");
const QString kMsgIsEmptyFalse =
    QStringLiteral("Rückgabewert FALSE:\r\nDer Stapel ist nicht leer!");
const QString kMsgPoppedPrefix = QStringLiteral("Folgender Eintrag wurde entnommen:\r\n\r\n");
const QString kMsgTopPrefix = QStringLiteral("Folgender Eintrag steht ganz oben:\r\n\r\n");

namespace {

bool requireStack(StackContext& ctx) {
    if (!ctx.stapelExistiert)
        ctx.messages.show(MessageKind::Error, kMsgNoStack);
    return ctx.stapelExistiert;
}

bool requireElements(StackContext& ctx) {
    if (ctx.anzahl <= 0)
        ctx.messages.show(MessageKind::Error, kMsgStackEmpty);
    return ctx.anzahl > 0;
}

// Pop's removal, shared with Neu beginnen: below twelve elements the column keeps its
// twelve rows and only the cell is emptied; above, the top row goes.
void removeTopElement(StackContext& ctx) {
    // The count drops first, so the row to empty is 12 minus the old count: going from 5 to 4
    // empties row 7. From 13 to 12 the removed row leaves exactly twelve.
    ctx.anzahl -= 1;
    if (ctx.anzahl < kFixedRows)
        ctx.grid.setCell(kFixedRows - (ctx.anzahl + 1), QString());
    else
        ctx.grid.removeRow(0);
}

} // namespace

// Three elements put the top in row 9, twelve or more in row 0. An empty stack gives 12, which is
// past the last of the twelve rows, so pop and top check for elements first.
int topRow(qint32 anzahl) {
    return std::max(0, kFixedRows - anzahl);
}

void adjustView(StackGrid& grid, StackHost& host, qint32 anzahl) {
    grid.setCurrentRow(0);
    grid.setCurrentColumn(0);
    // From the thirteenth element on the scroll bar needs room: a 60-pixel column then gives a
    // grid of 81 pixels, not 64.
    const int extra = anzahl > kFixedRows ? kGridBorder + kScrollBarWidth : kGridBorder;
    const int width = grid.defaultColWidth() + extra;
    grid.setWidth(width);
    host.setClientWidth(grid.left() + width + 2);
}

QString normalisedNumberEntry(const QString& entry) {
    const QString text = entry == QStringLiteral("-") ? QStringLiteral("0") : entry;
    const auto number = readWholeNumber(text);
    return number ? QString::number(*number) : text;
}

void erzeugen(StackContext& ctx) {
    if (ctx.stapelExistiert) {
        ctx.messages.show(MessageKind::Error, kMsgStackExists);
        return;
    }
    ctx.grid.setVisible(true);
    ctx.grid.setDrawSelection(false);
    ctx.grid.setGridLineWidth(1);
    ctx.stapelExistiert = true;
    ctx.anzahl = 0;
    ctx.adjustView();
}

void leer(StackContext& ctx) {
    if (!requireStack(ctx))
        return;
    ctx.messages.show(MessageKind::Information,
                      ctx.anzahl > 0 ? kMsgIsEmptyFalse : kMsgIsEmptyTrue);
}

void push(StackContext& ctx) {
    if (!requireStack(ctx))
        return;
    if (ctx.options.numbersOnly()) {
        const QString normalised = normalisedNumberEntry(ctx.host.entryText());
        if (normalised != ctx.host.entryText())
            ctx.host.setEntryText(normalised);
    }
    const QString entry = ctx.host.entryText();
    // The quotes become part of the cell's text, and pop and top show the cell as it stands.
    const QString element = ctx.options.quoting() ? u'"' + entry + u'"' : entry;

    ctx.anzahl += 1;
    // The twelfth element takes row 0, the last free one; the thirteenth moves the others down
    // with a new row.
    if (ctx.anzahl <= kFixedRows) {
        ctx.grid.setCell(kFixedRows - ctx.anzahl, element);
    } else {
        ctx.grid.insertRow(0);
        ctx.grid.setCell(0, element);
    }
    ctx.adjustView();
    ctx.host.clearEntry();
}

void pop(StackContext& ctx) {
    if (!requireStack(ctx) || !requireElements(ctx))
        return;
    // The stack is changed before the message, so a timer running inside the message's
    // loop already sees the new state.
    const QString text = ctx.grid.cell(topRow(ctx.anzahl));
    removeTopElement(ctx);
    if (ctx.options.popReturnsValue())
        ctx.messages.show(MessageKind::Information, kMsgPoppedPrefix + text);
    ctx.adjustView();
}

void top(StackContext& ctx) {
    if (!requireStack(ctx) || !requireElements(ctx))
        return;
    ctx.adjustView();
    const QString text = ctx.grid.cell(topRow(ctx.anzahl));
    ctx.messages.show(MessageKind::Information, kMsgTopPrefix + text);
}

void neuBeginnen(StackContext& ctx) {
    // Removing one at a time brings the grid back to twelve empty rows: with 15 elements three
    // rows go, then twelve cells are emptied.
    while (ctx.anzahl > 0)
        removeTopElement(ctx);
    ctx.grid.setDrawSelection(false);
    ctx.grid.setGridLineWidth(0);
    ctx.stapelExistiert = false;
    ctx.anzahl = 0;
    ctx.grid.setVisible(false);
    ctx.host.clearEntry();
}

} // namespace stack
