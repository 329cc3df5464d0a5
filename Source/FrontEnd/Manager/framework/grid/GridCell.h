// CGridCell: the standard grid cell (text, copy text, data, image, format,
// colours, font, margin, its grid and its in-place editor) and the base of
// every other cell class. Unset properties (format 0xFFFFFFFF, colours
// CLR_DEFAULT, no own font, margin 0xFFFFFFFF) are taken from the grid's
// default cell at each use, so changing a default cell changes every cell
// that left the property unset.
//
// CGridDefaultCell: the grid's four default cells, which carry the default
// format, colours, font, margin and cell size.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCellBase.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/GdiObject.h"

#include <memory>

class CGridCell : public CGridCellBase {
    DECLARE_DYNCREATE(CGridCell)
public:
    CGridCell();
    ~CGridCell() override;

    void SetText(LPCTSTR szText) override { Text = szText != nullptr ? szText : _T(""); }
    void SetCopyText(LPCTSTR szText) override { CopyText = szText != nullptr ? szText : _T(""); }
    void SetImage(int nImage) override { Image = nImage; }
    void SetData(LPARAM lParam) override { Data = lParam; }
    void SetFormat(DWORD nFormat) override { Format = nFormat; }
    void SetTextClr(COLORREF clr) override { TextClr = clr; }
    void SetBackClr(COLORREF clr) override { BackClr = clr; }
    void SetFont(const LOGFONT* plf) override;
    void SetMargin(UINT nMargin) override { Margin = nMargin; }
    void SetGrid(CGridCtrl* pGrid) override { Grid = pGrid; }
    void SetCoords(int, int) override {}

    LPCTSTR GetText() const override { return Text.GetString(); }
    LPCTSTR GetCopyText() const override { return CopyText.GetString(); }
    int GetImage() const override { return Image; }
    LPARAM GetData() const override { return Data; }
    DWORD GetFormat() const override;
    COLORREF GetTextClr() const override { return TextClr; }
    COLORREF GetBackClr() const override { return BackClr; }
    const LOGFONT* GetFont() const override;
    // With an own font, the grid's font object for that LOGFONT (the grid
    // keeps one per distinct LOGFONT, so the object stays valid while the
    // grid lives); else the default cell's.
    CFont* GetFontObject() const override;
    CGridCtrl* GetGrid() const override { return Grid; }
    CWnd* GetEditWnd() const override { return EditWnd; }
    UINT GetMargin() const override;

    BOOL IsDefaultFont() const override { return Font == nullptr; }
    BOOL IsEditing() const override { return Editing; }

    void Reset() override;

    BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;
    void EndEdit() override;
    void OnEndEdit() override;

protected:
    // Opens the in-place editor in an input mode, or gives the character to
    // the one already open.
    BOOL OpenEditor(int nRow, int nCol, CRect rect, UINT nID, UINT nChar, DWORD style, int mode, int precision = 99,
        bool negative = false);

    CString Text;
    CString CopyText;
    LPARAM Data = 0;
    int Image = -1;
    DWORD Format = 0xFFFFFFFF;
    COLORREF TextClr = CLR_DEFAULT;
    COLORREF BackClr = CLR_DEFAULT;
    std::unique_ptr<LOGFONT> Font;
    UINT Margin = 0xFFFFFFFF;
    BOOL Editing = FALSE;
    CGridCtrl* Grid = nullptr;
    CWnd* EditWnd = nullptr;
};

class CGridDefaultCell : public CGridCell {
    DECLARE_DYNCREATE(CGridDefaultCell)
public:
    CGridDefaultCell();
    ~CGridDefaultCell() override;

    void SetData(LPARAM) override {}
    void SetState(DWORD) override {}
    // NULL is ignored; otherwise the font object is made again and the cell
    // measured with it.
    void SetFont(const LOGFONT* plf) override;
    void SetCoords(int, int) override {}
    // A default cell always reads as read-only.
    DWORD GetState() const override { return State | CellReadOnly; }
    const LOGFONT* GetFont() const override { return &LogFont; }
    CFont* GetFontObject() const override;

    virtual int GetWidth() const { return Width; }
    virtual int GetHeight() const { return Height; }
    virtual void SetWidth(int nWidth) { Width = nWidth; }
    virtual void SetHeight(int nHeight) { Height = nHeight; }

protected:
    int Width = 30;
    int Height = 10;
    CFont FontObject;

private:
    void Measure();
    LOGFONT LogFont{};
};
