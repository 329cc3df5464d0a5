// The grid's small value types: a cell position, an inclusive range of
// cells, one cell's contents by value, and the records its notifications
// carry to the owner; with the cell state bits and the grid's own messages.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"

// Cell state bits.
constexpr UINT CellFocused = 0x01;
constexpr UINT CellSelected = 0x02;
constexpr UINT CellDropHilited = 0x04;
constexpr UINT CellReadOnly = 0x08;
constexpr UINT CellFixed = 0x10;
constexpr UINT CellFixedRow = 0x20;
constexpr UINT CellFixedCol = 0x40;
constexpr UINT CellModified = 0x80;

// _GV_ITEM mask bits.
constexpr UINT GVIF_TEXT = 0x001;
constexpr UINT GVIF_IMAGE = 0x002;
constexpr UINT GVIF_PARAM = 0x004;
constexpr UINT GVIF_STATE = 0x008;
constexpr UINT GVIF_BKCLR = 0x010;
constexpr UINT GVIF_FGCLR = 0x020;
constexpr UINT GVIF_FORMAT = 0x040;
constexpr UINT GVIF_FONT = 0x080;
constexpr UINT GVIF_MARGIN = 0x100;
constexpr UINT GVIF_ALL = 0xFFFFFFFF;

// Posted to the owner: wParam the grid's id; lParam the dragged column in
// the low word and its target position in the high word.
constexpr UINT WM_GRID_COLUMNMOVED = WM_APP + 524;
// Posted to the owner after the scroll bars were set: wParam the grid's id.
constexpr UINT WM_GRID_SCROLLRESET = WM_APP + 525;

// The control id of every in-place editor.
constexpr UINT IDC_INPLACE_CONTROL = 8;

class CCellID {
public:
    int row;
    int col;

    explicit CCellID(int nRow = -1, int nCol = -1) : row(nRow), col(nCol) {}
    bool IsValid() const { return row >= 0 && col >= 0; }
    bool operator==(const CCellID& rhs) const { return row == rhs.row && col == rhs.col; }
    bool operator!=(const CCellID& rhs) const { return !(*this == rhs); }
};

class CCellRange {
public:
    CCellRange(int nMinRow = -1, int nMinCol = -1, int nMaxRow = -1, int nMaxCol = -1)
        : MinRow(nMinRow), MinCol(nMinCol), MaxRow(nMaxRow), MaxCol(nMaxCol)
    {
    }
    void Set(int nMinRow = -1, int nMinCol = -1, int nMaxRow = -1, int nMaxCol = -1)
    {
        MinRow = nMinRow;
        MinCol = nMinCol;
        MaxRow = nMaxRow;
        MaxCol = nMaxCol;
    }

    int GetMinRow() const { return MinRow; }
    void SetMinRow(int n) { MinRow = n; }
    int GetMinCol() const { return MinCol; }
    void SetMinCol(int n) { MinCol = n; }
    int GetMaxRow() const { return MaxRow; }
    void SetMaxRow(int n) { MaxRow = n; }
    int GetMaxCol() const { return MaxCol; }
    void SetMaxCol(int n) { MaxCol = n; }

    bool IsValid() const
    {
        return MinRow >= 0 && MinCol >= 0 && MaxRow >= 0 && MaxCol >= 0 && MinRow <= MaxRow && MinCol <= MaxCol;
    }
    bool Contains(int row, int col) const { return MinRow <= row && row <= MaxRow && MinCol <= col && col <= MaxCol; }
    bool Contains(const CCellID& cell) const { return Contains(cell.row, cell.col); }
    CCellID TopLeft() const { return CCellID(MinRow, MinCol); }
    // May come out invalid.
    CCellRange Intersect(const CCellRange& rhs) const;
    bool operator==(const CCellRange& rhs) const
    {
        return MinRow == rhs.MinRow && MinCol == rhs.MinCol && MaxRow == rhs.MaxRow && MaxCol == rhs.MaxCol;
    }

private:
    int MinRow;
    int MinCol;
    int MaxRow;
    int MaxCol;
};

inline CCellRange CCellRange::Intersect(const CCellRange& rhs) const
{
    return CCellRange(MinRow > rhs.MinRow ? MinRow : rhs.MinRow, MinCol > rhs.MinCol ? MinCol : rhs.MinCol,
        MaxRow < rhs.MaxRow ? MaxRow : rhs.MaxRow, MaxCol < rhs.MaxCol ? MaxCol : rhs.MaxCol);
}

// One cell's contents by value; mask says which fields are meant.
struct _GV_ITEM {
    int row = 0;
    int col = 0;
    UINT mask = 0;
    UINT state = 0;
    UINT format = 0;
    int image = -1;
    COLORREF backColor = CLR_DEFAULT;
    COLORREF textColor = CLR_DEFAULT;
    LPARAM data = 0;
    LOGFONT font{};
    UINT margin = 0;
    CString text;
};
using GV_ITEM = _GV_ITEM;

struct tagGV_DISPINFO {
    NMHDR hdr;
    _GV_ITEM item;
};
using GV_DISPINFO = tagGV_DISPINFO;

struct GV_CELLNOTIFY {
    NMHDR hdr;
    int row;
    int column;
};

struct GV_RANGEHINT {
    NMHDR hdr;
    CCellRange range;
};
