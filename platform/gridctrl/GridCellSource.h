#pragma once
#include "GridCell.h"

// What a CGridCtrl shows. Rows and columns count the fixed header row and
// column too: cell(0, c) is the header row, cell(r, 0) the fixed column.
class CGridCellSource {
public:
    virtual ~CGridCellSource() = default;
    virtual int gridRowCount() const = 0;
    virtual int gridColumnCount() const = 0;
    virtual CGridCell gridCell(int row, int column) const = 0;
};
