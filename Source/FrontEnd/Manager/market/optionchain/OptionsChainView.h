// The option chain's upper pane: the underlying's symbol box, its level 1
// row and the chain grid of calls and puts by expiry and strike.
//
// Ownership: every option row belongs to the view's symbol map from the
// moment it is placed in the grid (or to a build holder before that); the
// grid's cells only point to rows, and rows are freed after the grid has
// been emptied, never before. Quote records are the cache's; a row points to
// one only while the frame is registered for it, so a release always clears
// the sides that point to the record before the request leaves.
//
// A pushed quote costs one lookup in the symbol map and one insert into the
// dirty set; the refresh timer repaints the dirty rows.
#pragma once

#include "FrontEnd/Manager/core/cache/QelColumn.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/FormView.h"
#include "FrontEnd/Manager/framework/controls/QelTabCtrl.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/ThemedImageButton.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CGlobal;
class CQuoteInfo;
class CQuoteRplyMsg;
class COptionsChainFrame;
class COcCpDescCell;
class COcGeneralPg;
class CPositionMsg;
class COcMiscPg;

// The view's display settings that the cells and the build read.
struct COcSettings {
    COLORREF SkinFirstColor = RGB(12, 12, 12);
    COLORREF SkinSecondColor = RGB(24, 24, 24);
    COLORREF SkinTextColor = RGB(230, 230, 230);
    COLORREF SkinGridColor = RGB(45, 45, 45);
    COLORREF SkinPosColor = RGB(64, 255, 64);
    COLORREF SkinNegColor = RGB(255, 72, 72);
    COLORREF SkinDescBack = RGB(64, 64, 64);
    COLORREF SkinDescText = RGB(230, 230, 230);
    COLORREF SkinInTheMoneyColor = RGB(0, 64, 0);
    COLORREF SkinMonthlyColor = RGB(32, 32, 255);
    bool SkinGridLines = true;
    bool ShowInTheMoney = false;
    bool ShowMonthly = false;
    bool HiliteLast = false;
    bool HiliteBidAsk = true;
    bool FiniteHilite = false;
    int Hilite = 3;
    int HiliteDuration = 0;
    bool ShowZeroBids = true;
    bool SymRoot = false;
    bool MiniOptions = true;
    bool JumboOptions = true;
    int DoubleClkAct = 3;
    int Expanded = 1;
    int Strikes = 5;
    bool SortTabs = false;
    bool KeepOC = false;
    bool FilterBySym = false;
    bool PnlGraph = true;
    int DescWidth = 80;

    // Expanded at most 2, Strikes at most 10; with every month expanded
    // a negative Strikes becomes 10.
    void Clamp();
};

class COptionsChainView : public CFormView {
    DECLARE_DYNCREATE(COptionsChainView)
public:
    static constexpr UINT IDD = 227;
    static constexpr int CallColumns = 30;
    static constexpr int DescColumn = 30;
    static constexpr int DescKind = 99;
    static constexpr int PutKindBase = 100;
    static constexpr int ChainColumnCount = 61;
    static constexpr int L1ColumnCount = 22;
    static constexpr int MaxHoldersPerStep = 1000;
    // The first chain row below the heading.
    static constexpr int FirstRow = 1;

    COptionsChainView();
    ~COptionsChainView() override;

    void OnInitialUpdate() override;

    // --- Columns
    void SetUpGrids();
    // The columns in display order (kind, width; a width below 0 takes the
    // default). Kinds outside a grid's range and repeated kinds make no
    // column; the kinds a list lacks follow at width 0, so each side always
    // has all its columns and the description stays in the middle.
    void BuildL1Columns(const std::vector<CQelColumn>& columns);
    void BuildChainColumns(const std::vector<CQelColumn>& call, const std::vector<CQelColumn>& put, int descWidth);
    static std::vector<CQelColumn> DefaultL1Columns();
    static std::vector<CQelColumn> DefaultCallColumns();
    static std::vector<CQelColumn> DefaultPutColumns();
    static std::vector<CQelColumn> CompleteColumns(const std::vector<CQelColumn>& columns, int firstKind, int count);
    std::vector<CQelColumn> CollectL1Columns() const;
    std::vector<CQelColumn> CollectCallColumns() const;
    std::vector<CQelColumn> CollectPutColumns() const;
    int GetL1ColumnIndex(int kind) const;
    int GetChainColumnIndex(int kind) const;
    int GetL1ColumnKind(int column) const;
    int GetChainColumnKind(int column) const;
    void ApplyColors();
    COLORREF GetRowBackColor(int row) const;
    // The row heights changed: the stripes are counted again at the next
    // paint, once for all rows.
    void InvalidateStripes() { m_stripesValid = false; }
    void LayoutControls();

    // --- Build and live quotes
    void OnQuoteReply(CQuoteRplyMsg* reply);
    void BuildChainStep();
    int InsertChainRow(CSwRow* call, CSwRow* put, int position, const CString& expiryDate, bool hidden,
                       int expiryType);
    void SetChainCell(int row, int column, int kind, CSwRow* call, CSwRow* put);
    void IndexOptionRows();
    void FreeOptionRows();
    void HideZeroBidRows();
    void OnQuoteMsg(CQuoteMsg* msg);
    void RepaintDirtyRows();
    // Stops a running build: its holders are emptied and their rows freed.
    void DropBuildHolders();

    // --- Arranging and strikes
    void ArrangeChain();
    void RefreshExpiryTypes();
    void ExpandCollapse(bool expand, int months, bool collect);
    void ShowStrikes(int header, bool all, bool collect);
    void HideStrikes(int header);
    void SetCallQuote(int row, CQuoteInfo* quote);
    void SetPutQuote(int row, CQuoteInfo* quote);
    void CountDownHighlights();
    bool IsOptionShown(const CSwRow* row) const;
    // The releasing entries of a row's options ("SYM@O"), their sides cleared.
    void ClearRowSides(int row, CQuoteRqstMsg* release);

    // --- Commands
    // The option of the chain grid's focus cell (the call side left of the
    // description, the put side right of it); null when none.
    CSwRow* GetFocusedOption() const;
    // "Options Order Entry" (33181): an options order window on the option.
    void OnOptionsOrderEntry();
    // "BUY Spread" and "SELL Spread": a new spread of the strategy on the
    // focused option, after the spread dialog.
    void AddStrategySpread(UINT commandId);
    void OnUpdateStrategySpread(CCmdUI* pCmdUI);
    // The legs a strategy command starts with.
    static void StrategyLegCounts(int commandId, int& legs, bool& stockLeg);

    // --- Positions: each row links its symbol's position (the chosen
    // account's, or every account's summed).
    bool LinkPosition(CSwRow& row, const CStringA& symbol, char instrument);
    bool LinkRowPosition(CSwRow& row);
    bool HasPositionLink(const CSwRow& row) const;
    void OnAccountChosen();
    void RelinkPositions();
    void OnPositionUpdate(const CPositionMsg& msg);

    // --- Grid queries
    COcCpDescCell* DescCell(int row) const;
    bool IsHeaderRow(int row) const;
    CSwRow* CallRowOf(int row) const;
    CSwRow* PutRowOf(int row) const;
    int ChainRowCount() const { return m_chainGrid.GetSafeHwnd() != nullptr ? m_chainGrid.GetRowCount() : 0; }
    bool HasOptionRows() const { return !m_optionRows.empty(); }
    std::size_t OptionRowCount() const { return m_optionRows.size(); }
    std::size_t HolderCount() const { return m_holders.size(); }
    CSwRow* FindOptionRow(const CString& symbol) const;
    const std::unordered_set<int>& DirtyRows() const { return m_dirtyRows; }
    void ClearDirtyRows() { m_dirtyRows.clear(); }

    // --- Settings of the window's section
    // The grids' font: set on the default and header cells of both grids
    // and of the spread pane's grid; the rows follow its height.
    void SetViewFont(const LOGFONT& font);
    const LOGFONT& ViewFont() const { return m_viewLogFont; }
    // The application's default font (8-point "Microsoft Sans Serif"
    // without one).
    LOGFONT DefaultFont() const;
    // The header rows 1.25 (level 1) and 1.44 (chain) times the row height
    // of the font, every visible row that height; hidden rows stay hidden.
    // The spread pane's rows follow its own grid's height.
    void ApplyRowHeights();
    void LoadSettings(bool readSection);
    void WriteSettings(bool copyToDefaults);
    // "Settin&gs..." (33172): the settings sheet; after OK the chain is
    // loaded again with the new settings.
    void OnSettings();
    void FillSettingsPages(COcGeneralPg& general, COcMiscPg& misc);
    void TakeSettingsPages(const COcGeneralPg& general, const COcMiscPg& misc);

    // --- Symbol box
    CString GetSymbolText() const;
    void SetSymbolText(const CString& text, bool select);
    // Whether the symbol box's edit holds the focus.
    bool SymbolEditHasFocus() const;
    // The frame emptied the chain: rows deleted, option rows freed.
    void ClearChain();
    // The underlying's row fails a release: its quote link dropped first.
    CSwRow& UnderlyingRow() { return *m_underlying; }
    const CSwRow& UnderlyingRow() const { return *m_underlying; }

    COptionsChainFrame* Frame() const { return m_frame; }
    CGridCtrl& ChainGrid() { return m_chainGrid; }
    CGridCtrl& L1Grid() { return m_l1Grid; }
    const CGridCtrl& ChainGrid() const { return m_chainGrid; }

    COcSettings Settings;
    // The long position colour, from the text colour.
    COLORREF LongColor() const { return Settings.SkinTextColor != RGB(0, 0, 0) ? RGB(88, 184, 254) : RGB(0, 0, 255); }
    // The last quote message handled (not owned).
    CQuoteMsg* LastQuoteMsg = nullptr;
    // The request of the options' first load.
    CQuoteRqstMsg OptionRequest;
    CString Account;

    // The build key of an option: root, expiry "YYYYMMDD", strike with four
    // decimals.
    static CString BuildKey(const CString& root, const CStringA& expiry, double strike);
    // Today as "YYYYMMDD" in local time.
    static CStringA TodayText();

protected:
    CGlobal* m_global = nullptr;
    COptionsChainFrame* m_frame = nullptr;
    CSymbolCombo m_symbol;
    CAcctCombo m_account;
    CQelTabCtrl m_tabs;
    CThemedImageButton m_spreadButton;
    CGridCtrl m_l1Grid;
    CGridCtrl m_chainGrid;
    std::unique_ptr<CSwRow> m_underlying;
    // Moving the window with the right button: the start point +/- 3
    // pixels, the frame's rectangle then and the cursor's offset in it.
    bool m_dragging = false;
    CRect m_dragStart;
    CRect m_dragFrame;
    CPoint m_dragOffset;
    // The background is painted once after each resize.
    bool m_backgroundErased = false;
    LOGFONT m_viewLogFont{};
    std::unique_ptr<CFont> m_viewFont;
    int m_l1Columns[L1ColumnCount] = {};
    int m_spreadIconShown = -1; // the pane state the button's icon shows; -1 none yet
    int m_chainColumns[ChainColumnCount] = {};
    std::unordered_set<int> m_dirtyRows;
    // Per chain row: 1 when it is an odd visible row (the second background).
    mutable std::vector<BYTE> m_stripes;
    mutable bool m_stripesValid = false;
    std::unordered_map<CString, CSwRow*> m_optionRows;
    std::unordered_map<CString, std::vector<CSwRow*>> m_holders;
    // Every row placed in the grid, in placement order: the owner (the
    // symbol map is its index, and two rows may share a symbol).
    std::vector<CSwRow*> m_ownedRows;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    // The right button on the view's background moves the window.
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSymbolChosen();
    afx_msg void OnChainRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnChainClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnChainDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    // The right button's drag: from its start at `screen`, and the frame
    // following the cursor.
    void StartWindowDrag(CPoint screen);
    void DragWindowTo(CPoint screen);
    // The chain grid's mouse messages, forwarded as commands: a right
    // button down on the heading row starts moving the window, a move while
    // the grid holds the mouse moves it.
    void OnChainGridMouse(UINT message);

public:
    // The chain's menu: the strike, link and order commands and the BUY and
    // SELL Spread pop-ups.
    void ShowChainMenu(CPoint screen);

    // The focused option's side by the focused column: the bid side's
    // price and exchange, the ask side's, or none.
    struct CClickedSide {
        double Price = 0;
        TCHAR Exchange = 0;
        bool BidSide = false;
    };
    CClickedSide GetClickedSide() const;
    // The focused month: every strike, or the default strikes around the
    // money.
    void ShowMonthStrikes(bool all);
    void SetLinkSymbol();
    void SwitchToFocusWindow();
    void OnShowAllStrikes();
    void OnShowDefaultStrikes();
    void OnExpandAll();
    void OnCollapseAll();
    void OnUpdateGreeks();
    void OnSpreadButton();
    // A click on a month's heading: its strikes collapse when they were
    // shown, and show when they were collapsed.
    void ToggleExpiry(int row);
    // A double click by `DoubleClkAct`: 1 link, 2 focus window, 3 options
    // order entry; any other value nothing.
    void RunDoubleClickAction();
    // --- The symbol box: dark while it shows the loaded symbol, blue while
    // another is typed; Backspace empties it, Enter and leaving it load it.
    bool SymbolBoxLoaded = true;
    CComboBox& SymbolBox() { return m_symbol; }
    bool IsSymbolBoxWindow(HWND window) const;
    void UpdateSymbolBoxColour();
    // The spread pane button's arrow follows the pane.
    void UpdateSpreadButtonIcon();
    void LoadTypedSymbol();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A hot key's command: a special row's "Focus To OE" (30) is "Switch to
    // Focus Window", any other special action the frame's; order rows do
    // nothing here.
    void HandleHotKey(int id);
    bool IsMovingWindow() const { return m_dragging; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // --- Column moves: (kind, width) in display order.
    void MoveLevel1Column(int from, int to);
    void MoveChainColumn(int from, int to);
    void ApplyLevel1ColumnOrder(const std::vector<std::pair<int, int>>& columns);
    void ApplyCallColumnOrder(const std::vector<std::pair<int, int>>& columns);
    void ApplyPutColumnOrder(const std::vector<std::pair<int, int>>& columns);

    // --- The symbol tabs.
    void AddSymbolTab(const CString& symbol);
    void ResortSymbolTabs();
    void SaveSymbolTabs(const CString& section);
    void LoadSymbolTabs();
    void ShowTabMenu(int tab, CPoint screen);
    void RemoveTab(int tab);
    void RemoveAllTabs();
    CString TabText(int tab) const;
    int TabCount() const;
    CQelTabCtrl& Tabs() { return m_tabs; }
    // The tab the menu was opened on; -1 for none.
    int RightClickedTab = -1;

    // The text an option cell drags ("1=SYM~2=UNDER~"); empty for any other.
    CString DragTextAt(const CCellID& cell) const;
    // A dropped record's symbol loads the window; false when it holds none.
    bool DropSymbolText(const CString& text);
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;

protected:
    afx_msg void OnUpdateSetLinkSymbol(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOptionsOrderEntry(CCmdUI* pCmdUI);
    afx_msg void OnChainBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTabSelected(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnColumnMoved(WPARAM wParam, LPARAM lParam);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnSymbolKillFocus();
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    std::vector<CQelColumn> CollectColumns(const CGridCtrl& grid, const int* kinds, int first, int count) const;
    void ApplyChainColumnOrder(int first, const std::vector<std::pair<int, int>>& columns);
    afx_msg void OnTabRightClick(NMHDR* pNMHDR, LRESULT* pResult);

protected:
    DECLARE_MESSAGE_MAP()

private:
    bool FillSide(CSwRow* row, const CQuoteItem& item, const CString& fullSymbol);
    void RevealRow(int row, int height);
    void SetChainRowHeight(int row, int height, bool resetScroll);
};
