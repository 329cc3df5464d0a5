// CScannerView: the scanner's grid (form 530, grid 2252): four columns
// (Time, Sym, Value, Trigger), one fixed header row and 150 data rows made
// once; the display pass binds them to the rows of CScannerRows that pass
// the filters, newest first, and the cells draw the row they are bound to
// in the colour of its kind. It holds the window's settings (keys of the
// "Scanner-%d" section) and the symbol set.
#pragma once

#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/grid/GridCell.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/market/SymbolListDlg.h"
#include "FrontEnd/Manager/market/scanner/ScannerRows.h"
#include "Platform/Gui/FormView.h"
#include "Platform/Gui/GdiObject.h"

#include <array>
#include <memory>
#include <set>
#include <vector>

class CScannerFrame;
class CScannerMsg;
class CScannerRplyMsg;
class CScannerView;

// A column's header text: "Time", "Sym", "Value", "Trigger".
CString ScannerColumnTitle(int id);

// A grid row's binding: the row it shows (null: blank).
class CScannerDataRow {
public:
    virtual ~CScannerDataRow() = default;
    const CScannerRow* Row = nullptr;
};

class CScannerCell : public CGridCell {
    DECLARE_DYNCREATE(CScannerCell)
public:
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE) override;

    int ColumnId = -1;
    CScannerDataRow* DataRow = nullptr; // not owned
    CScannerView* View = nullptr;       // not owned
};

// The view's settings, as the section holds them.
struct CScannerSettings {
    enum Colour { Back, Text, GridLine, High52, High, Low, Low52, ColourCount };
    static const COLORREF Defaults[ColourCount];
    static const wchar_t* const ColourKeys[ColourCount];

    bool ShowHeader = true, ShowScroll = false, ColorText = false;
    CScannerFilter Filter;
    int DoubleClickAction = 0;
    bool GridLines = true;
    std::array<COLORREF, ColourCount> Colours{};
    // Column ids and widths in display order.
    struct Column {
        int Id = -1, Width = -1;
    };
    std::array<Column, scanner::ColumnCount> Columns{};

    CScannerSettings();
    // The colour of a row's kind; none (false) outside 1 to 4.
    bool KindColour(int kind, COLORREF& colour) const;
};

class CScannerView : public CFormView, public ISymbolListOwner {
    DECLARE_DYNCREATE(CScannerView)
public:
    static constexpr UINT FormId = 530, GridId = 2252;

    CScannerView();
    ~CScannerView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}

    // --- Rows (called by the frame)
    void ResetRows();
    void OnScannerMsg(const CScannerMsg& msg);
    void AddReplyRows(const CScannerRplyMsg& reply);
    // The display pass: the grid rows bound anew, the grid repainted.
    void RefreshRows();
    void ReformatRows();
    void ApplyHeaderRow();
    void ApplyGridColors();
    // The grid's column at `position` (-1: none).
    int GetColumnIdAt(int position) const;
    // The text a data row's cell (grid row 1 and on) shows for a column id.
    CString GetCellText(int gridRow, int columnId) const;
    const CScannerRow* RowAt(int gridRow) const;

    // --- Settings (ScannerSettings.cpp)
    void LoadSettings();
    // The first part (false: the window's section) and the second (true:
    // "Scanner-0" when the section is "Scanner-1", else nothing).
    void WriteSettings(bool toTemplate);
    void LoadSymbolList();
    void SaveSymbolList(const CString& section);
    void BuildColumns();
    // "S&ettings...": the dialog on a copy; on OK the values, the font, the
    // columns shown, the colours, a display pass and the title.
    void EditSettings();
    // The grid's default cells take the view's font (the header's bold).
    void ApplyFont();
    // Every shown row at the font's height, the header at 1.44 times it
    // (0 when hidden); scroll bars reset, the grid repainted.
    void ApplyFontRowHeights();

    // --- Commands, menus and mouse (ScannerCommands.cpp)
    // The right button on the grid at a screen point: the drag starts, the
    // link symbol becomes the data row's symbol (empty elsewhere).
    void RightButtonDown(CPoint screen);
    // False when no drag runs.
    bool RightButtonMove(CPoint screen);
    // The drag ends; a click (within 3 pixels) opens the row menu on a data
    // row, the window menu on the header row. The menu opened: 0 none,
    // 1 the row menu, 2 the window menu.
    int RightButtonUp(CPoint screen);
    // The double-click action on a grid row.
    void DoubleClick(int gridRow);
    void SetLinkSymbol();
    bool CanSetLinkSymbol() const;
    // The text Copy All puts on the clipboard.
    CString CopyAllText() const;
    CString LinkSymbol;

    // --- The symbol set's owner (the symbol list dialog)
    std::vector<CString> ListedSymbols() const override;
    void TakeListedSymbols(const std::vector<CString>& symbols) override;

    CGridCtrl Grid;
    CScannerSettings Settings;
    std::set<CString> Symbols;
    CScannerRows Rows;
    std::unique_ptr<CFont> Font;
    CScannerFrame* Frame = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnColumnMoved(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSymbolListCommand();
    afx_msg void OnSettingsCommand();
    afx_msg void OnGridRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSetLinkSymbol();
    afx_msg void OnUpdateSetLinkSymbol(CCmdUI* pCmdUI);
    afx_msg void OnCopyAll();
    afx_msg void OnUpdateCopyAll(CCmdUI* pCmdUI);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg void OnUpdateSymbolList(CCmdUI* pCmdUI);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void InitGrid();
    void CreateRows();
    void ResizeGrid();
    std::vector<std::unique_ptr<CScannerDataRow>> m_dataRows;
    // The column ids in position order.
    std::vector<int> m_ids;
    bool m_backgroundPainted = false;
    bool m_rightDrag = false;
    CHeaderFrameDrag m_drag;
};
