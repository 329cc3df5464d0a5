// CTopTenView: the top ten window's list: exactly 20 CSwRow rows, made at
// the first update as the item data of 20 list items and reused for every
// list (a list item owns its row). RowsBySymbol maps a list symbol to the
// row that shows it (the rows point into the cache only while their quotes
// are subscribed); DirtyRows are repainted at the refresh tick. The
// settings (TopTenSettings.cpp) and the cells (TopTenCells.cpp) are the
// view's; the row painting and the list scaffolding are trading/orders'.
#pragma once

#include "FrontEnd/Manager/trading/listkit/SwListView.h"
#include "FrontEnd/Manager/market/topten/TopTenFrame.h"
#include "Platform/Gui/GdiObject.h"

#include <array>
#include <memory>
#include <set>
#include <unordered_map>

class CBaseMsg;
class CDialog;
class CGlobal;
class CQuoteMsg;
class CQuoteRplyMsg;

class CTopTenView : public CSwListView {
    DECLARE_DYNCREATE(CTopTenView)
public:
    CTopTenView();
    ~CTopTenView() override;

    void OnInitialUpdate() override;
    // Full-row selection, header drag and drop, the owner-drawn header and
    // the row painter's surface (once, before the settings are loaded).
    void CreateDrawingResources() { SetupList(); }

    // --- The list (TopTenView.cpp)
    // The list of SearchType and MarketSearch: the title, and, when its
    // code differs from the frame's or `force`, the old list released and
    // the new one subscribed.
    void SelectList(bool force);
    // Dialog 200 "Top Ten List"; on OK the chosen list.
    void OnSelectListCommand();
    // Every row reset to an empty line at its position; the list repainted.
    void ResetRows();
    void ResetRow(int position);
    // Exchanges the rows of two positions (their ListIndex follows).
    void SwapRows(int first, int second);
    void ClearSymbolMap() { RowsBySymbol.clear(); }
    void MapSymbol(const CString& symbol, int position);
    CSwRow* RowOf(const CString& symbol) const;

    // --- Quote data
    void OnQuoteReply(CQuoteRplyMsg* reply);
    void OnQuoteUpdate(const CQuoteMsg& msg);
    void OnAlert(CBaseMsg* msg);
    void OnCustomAlert(const CString& symbol);
    void FillRow(CSwRow& row);
    void RefillRows();
    void TickHighlights();
    void MarkDirty(int position) { DirtyRows.insert(position); }
    void RepaintDirtyRows();

    // --- Cells (TopTenCells.cpp)
    static CString ColumnTitle(int column);
    CString GetCellText(const CSwRow* row, int column) const override;
    // The text colour of a cell; `background` comes in as the row's and may
    // leave as the cell's own (the painter asks through GetCellColors).
    COLORREF GetCellColours(const CSwRow* row, int column, COLORREF& background) const;
    COLORREF GetCellColors(const CSwRow* row, int column, COLORREF& background) const override
    {
        return GetCellColours(row, column, background);
    }
    int GetColumnAlignment(int column) const override;
    // Each cell's text stops at the cell's 6-pixel insets.
    bool ClipsTextToInset() const override { return true; }
    void BuildColumns();

    // --- Settings (TopTenSettings.cpp)
    void LoadViewSettings(bool fromIni);
    void SaveViewSettings(bool release, bool asTemplate);
    void ComputeDecimals();
    void OnSettings();

    // --- Commands on the rows
    void DoubleClick(int item, int column);
    // The side of double-click action 9 by the clicked column.
    CString DoubleClickSide(const CSwRow& row, int column) const;
    void ShowRowMenu(CPoint screen);
    void OnAlertsCellClick(int item, CPoint point);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CTopTenFrame* m_frame = nullptr;
    int SearchType = -1, MarketSearch = -1;
    // 0 to 4: 2 to 6 decimals; 5 the program's "Precision".
    int LocalPrec = 3;
    int PriceDecimals = 5;
    CPoint OeDlgPos{-1, -1};
    std::unordered_map<CString, CSwRow*> RowsBySymbol;
    std::set<int> DirtyRows;
    // By display position: the column id; by column id: the width.
    std::array<int, topten::ListColumns> ColumnOrder{};
    std::array<int, topten::ListColumns> ColumnWidths{};

protected:
    CBaseFrame* ListFrame() const override;
    // The Level I windows opened from here come up where the last one was
    // closed.
    void NameLevelOneOpener(CLevelOneOpening& opening) const override;
    bool FrameActive() const override;
    void OnColumnWidth(int column, int width) override;
    void OnHeaderClick(CPoint screen) override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnDestroy();
    afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRowRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnViewCommand(UINT id);
    afx_msg void OnUpdateViewCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CGlobal& Global() const;
    INT_PTR RunDialog(CDialog& dialog);
    void LinkIndicators(CSwRow& row);
};
