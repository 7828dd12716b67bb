#pragma once

// Where a string grid's rows come from. The grid keeps no copy of a text: it asks for
// the rows it paints or a screen reader reads, and is told when they change.

#include <QString>

class GridRows {
public:
    virtual ~GridRows() = default;
    virtual int rowCount() const = 0;
    // The text of one row; at most maxLength characters of it when maxLength is not
    // negative, so that painting a row never copies a text longer than it can show.
    virtual QString text(int row, qsizetype maxLength = -1) const = 0;
    // The first row that holds something: a column filled from below leaves the rows
    // above it free.
    virtual int firstFilledRow() const { return 0; }
};
