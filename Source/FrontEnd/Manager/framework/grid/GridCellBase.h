// CGridCellBase: the abstract grid cell. The grid reads and writes a cell's
// properties, draws, measures, prints and edits it through these virtual
// operations; every cell class derives from it and is created by its
// run-time class. A cell does not know its position: the grid passes row
// and column to the operations that need them and tells the cell through its
// state bits whether it lies in a fixed row or column.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "Platform/Core/Object.h"
#include "Platform/Gui/Geometry.h"

class CDC;
class CFont;
class CWnd;
class CGridCtrl;

class CGridCellBase : public CObject {
    DECLARE_DYNAMIC(CGridCellBase)
public:
    CGridCellBase() = default;
    ~CGridCellBase() override = default;

    virtual void SetText(LPCTSTR szText) = 0;
    virtual void SetCopyText(LPCTSTR) {}
    virtual void SetImage(int nImage) = 0;
    virtual void SetData(LPARAM lParam) = 0;
    virtual void SetState(DWORD nState) { State = nState; }
    virtual void SetFormat(DWORD nFormat) = 0;
    virtual void SetTextClr(COLORREF clr) = 0;
    virtual void SetBackClr(COLORREF clr) = 0;
    virtual void SetFont(const LOGFONT* plf) = 0;
    virtual void SetMargin(UINT nMargin) = 0;
    virtual void SetGrid(CGridCtrl* pGrid) = 0;
    virtual void SetCoords(int nRow, int nCol) = 0;
    virtual void SetCanBeEnabled(BOOL bCanBeEnabled) { CanBeEnabled = bCanBeEnabled; }

    virtual LPCTSTR GetText() const = 0;
    virtual LPCTSTR GetCopyText() const { return _T(""); }
    // What a title tip shows.
    virtual LPCTSTR GetTipText() const { return GetText(); }
    virtual int GetImage() const = 0;
    virtual LPARAM GetData() const = 0;
    virtual DWORD GetState() const { return State; }
    virtual DWORD GetFormat() const = 0;
    virtual COLORREF GetTextClr() const = 0;
    virtual COLORREF GetBackClr() const = 0;
    virtual const LOGFONT* GetFont() const = 0;
    virtual CFont* GetFontObject() const = 0;
    virtual CGridCtrl* GetGrid() const = 0;
    virtual CWnd* GetEditWnd() const = 0;
    virtual UINT GetMargin() const = 0;
    virtual BOOL GetCanBeEnabled() const { return CanBeEnabled; }
    // The grid's default cell for this cell's fixed-row and fixed-column bits.
    virtual CGridCellBase* GetDefaultCell() const;

    virtual BOOL IsDefaultFont() const = 0;
    virtual BOOL IsEditing() const = 0;
    virtual BOOL IsFocused() const { return (GetState() & CellFocused) != 0; }
    virtual BOOL IsFixed() const { return (GetState() & CellFixed) != 0; }
    virtual BOOL IsFixedCol() const { return (GetState() & CellFixedCol) != 0; }
    virtual BOOL IsFixedRow() const { return (GetState() & CellFixedRow) != 0; }
    virtual BOOL IsSelected() const { return (GetState() & CellSelected) != 0; }
    virtual BOOL IsReadOnly() const { return (GetState() & CellReadOnly) != 0; }
    virtual BOOL IsModified() const { return (GetState() & CellModified) != 0; }
    virtual BOOL IsDropHilited() const { return (GetState() & CellDropHilited) != 0; }

    // Copies the content (not the copy text, the post-draw mark nor the
    // can-be-enabled flag) of another cell, of any class.
    virtual void CopyFrom(const CGridCellBase& source);
    virtual void Reset();

    // rect is the cell's inclusive rectangle in the DC's coordinates.
    virtual BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE);
    virtual BOOL GetTextRect(LPRECT pRect);
    virtual BOOL GetTipTextRect(LPRECT pRect) { return GetTextRect(pRect); }
    virtual CSize GetTextExtent(LPCTSTR szText, CDC* pDC = nullptr);
    virtual CSize GetCellExtent(CDC* pDC);

    virtual BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) { return FALSE; }
    virtual BOOL ValidateEdit(LPCTSTR) { return TRUE; }
    virtual void EndEdit() {}

    virtual BOOL PrintCell(CDC* pDC, int nRow, int nCol, CRect rect);

    virtual void OnEndEdit() {}
    virtual void OnMouseOver() {}
    virtual void OnClick(CPoint) {}
    virtual void OnClickDown(CPoint) {}
    virtual void OnRClick(CPoint) {}
    virtual void OnDblClick(CPoint) {}
    virtual BOOL OnSetCursor();

    // Not 0: the grid draws the cell after its grid lines.
    int PostDraw = 0;

protected:
    DWORD State = 0;
    BOOL CanBeEnabled = TRUE;
};
