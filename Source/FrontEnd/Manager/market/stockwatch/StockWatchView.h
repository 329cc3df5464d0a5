// CStockWatchView: the list of the stock watch window (kind 104).
//
// Every list item holds one heap CSwRow as its item data and owns it: the
// delete-item notification deletes it, and a row moved to another item is
// detached from its old item first. After every insert, delete, move and
// sort the row index (list position to row), the symbol maps (symbol key
// and market status key to rows) are rebuilt. The quote, position, status
// and spread records the rows link to are the cache's.
//
// Rows keep their texts formatted (StockWatchQuotes.cpp); painting copies
// them (StockWatchPaint.cpp) at the refresh tick for the positions in the
// dirty list only. The settings of the window's section
// (StockWatchSettings.cpp), editing and list files (StockWatchEdit.cpp),
// cells (StockWatchCells.cpp), highlights and alerts
// (StockWatchHighlights.cpp), hot key orders (StockWatchHotKeys.cpp) and
// the row commands and mouse (StockWatchCommands.cpp).
#pragma once

#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/trading/listkit/SwListView.h"
#include "FrontEnd/Manager/trading/orders/RowHotKeys.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/WinGdi.h"

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CImageList;

class CBaseMsg;
class CCmdUI;
class CGlobal;
class CHotKeyRow;
class COrderMsg;
class CQuoteMsg;
class CQuoteRplyMsg;
class CSpreadInfo;
class CStockWatchFrame;
struct NMLVCUSTOMDRAW;

class CStockWatchView : public CSwListView, public CRowHotKeys {
    DECLARE_DYNCREATE(CStockWatchView)
public:
    static constexpr int DataColumns = 64;
    static constexpr int FillerColumn = 64;
    static constexpr int ListColumns = 65;
    static constexpr COLORREF SelectedColour = qel::swlist::SelectedColour;
    static constexpr COLORREF LabelColour = RGB(230, 230, 25);
    static constexpr COLORREF DefaultLongColour = RGB(88, 184, 254);
    // Private message: start editing a row.
    static constexpr UINT EditRowMessage = 33290;

    CStockWatchView();
    ~CStockWatchView() override;

    void OnInitialUpdate() override;

    // --- Columns, rows and quote requests (StockWatchView.cpp)
    static CString ColumnTitle(int column);
    static int ColumnFormat(int column); // LVCFMT_LEFT, LVCFMT_RIGHT or LVCFMT_CENTER
    void SetupListControl();
    void InsertColumns();
    void ReadColumnLayout();
    void RequestQuotes(bool subscribe, bool registering);
    CSwRow* AddRow(const CSwRow* source, bool rebuildIndex, int position);
    CSwRow* RowAt(int position) const override;
    // The list's rows compared by a column (see CompareRows).
    static int CompareRows(const CSwRow* first, const CSwRow* second, int column, bool ascending);

    // --- Settings (StockWatchSettings.cpp)
    void LoadSettings(bool full);
    void SaveSettings(bool release, bool asTemplate);
    void ComputePrecision();
    void OnSettings();
    // What the settings dialog hands back on OK.
    struct CDialogValues {
        CSwSettings Settings;
        CString LocalPrec;
        bool HaveFont = false;
        LOGFONT Font{};
        std::array<bool, DataColumns> Checked{};
        bool Propagate = false;
        int PropagateMode = 0; // 0 all settings, 1 changes only
    };
    CDialogValues CurrentDialogValues() const;
    void ApplyDialogValues(const CDialogValues& values);
    void WriteDefaultSettings(const CDialogValues& values);
    void ApplyDefaultSettings();
    // Runs the settings dialog in place of the sheet; false on Cancel.
    std::function<bool(CDialogValues&)> SettingsEditor;

    // --- Quote data (StockWatchQuotes.cpp)
    void OnQuoteReply(CQuoteRplyMsg* reply);
    void OnQuoteMsg(const CQuoteMsg& msg);
    void RefreshRowTexts();
    void FillRowTexts(CSwRow& row);
    void LinkRowStatusItem(CSwRow& row);
    CString FormatLast(const CSwRow& row) const;
    CString FormatChange(double value) const;
    static bool ExchangePasses(const CGlobal& global, int exchangeId);

    // --- Cells (StockWatchCells.cpp)
    CString GetCellText(const CSwRow* row, int column) const override;
    COLORREF GetCellColors(const CSwRow* row, int column, COLORREF& background) const override;
    // The row-wide override of an alert or imbalance; false when none.
    bool GetRowOverride(const CSwRow& row, COLORREF& text, COLORREF& background) const override;
    // A cell lit by one tick or direction ('U', 'D') under the highlight
    // style; any other character leaves both colours.
    void GetTickColors(char tick, COLORREF& text, COLORREF& background) const;
    // The colours of a row under "Row" highlighting (label rows unchanged).
    void GetRowHighlightColors(COLORREF& text, COLORREF& background, const CSwRow& row) const;
    COLORREF IndicationColour() const { return qel::swlist::IndicationColour(Settings); }
    int GetColumnAlignment(int column) const override; // 0 left, 1 centre, 2 right

    // --- The list's frame, selection and header (StockWatchPaint.cpp)
    CBaseFrame* ListFrame() const override;
    bool FrameActive() const override;
    int SelectionStyle() const override;
    bool HeaderShown() const override;
    bool OpenImbalanceIcons() const override { return true; }
    // The grid's vertical lines stop at the last data column's left edge.
    bool GridLinesOverFiller() const override { return false; }
    void OnColumnWidth(int column, int width) override;
    void OnHeaderClick(CPoint screen) override;

    // --- Highlights, alerts and the maps (StockWatchHighlights.cpp)
    void RebuildRowIndex();
    void RebuildSymbolMaps();
    void ClearSymbolMaps();
    // The distinct symbol keys of the symbol and spread rows, answered or
    // not: what the symbol limit counts.
    int GetStockCount() const;
    // Room for one more row of `key` (a key already listed always fits).
    bool HasRoomFor(const CString& key) const;
    // The list position to repaint at the next refresh tick (once however
    // often it is marked).
    void MarkDirty(int position)
    {
        if (position < 0) {
            m_dirtyElsewhere = true;
            return;
        }
        const auto index = static_cast<std::size_t>(position);
        if (index >= m_dirtyMarks.size())
            m_dirtyMarks.resize(index + 1, 0);
        if (m_dirtyMarks[index] != 0)
            return;
        m_dirtyMarks[index] = 1;
        m_dirty.push_back(position);
    }
    void RepaintDirtyRows();
    void TickHighlights();
    void OnExchangeAlertMsg(CBaseMsg* msg);
    void OnNewsHeadline(CBaseMsg* msg);
    void OnCustomAlert(const CString& text);
    void OnSpreadUpdate(CSpreadInfo* spread);
    void RelinkPositions();
    void MarkOptionRowsDirty();
    void DropPositionLinks();
    void DropRecordLinks();
    void LoadHiliteSyms(const CString& text);
    CString SaveHiliteSyms() const;
    void ApplyHighlightSettings();
    void ResetAlertHighlights();
    void RemoveAllAlertHighlights();
    // 32916: the selected symbol into the specific-highlight set or out of
    // it; SetSymbolHighlight turns its rows' highlight on or off.
    void ToggleSpecificHighlight();
    void SetSymbolHighlight(const CString& key, bool on);
    // The selected rows' alert highlights end.
    void RemoveAlertHighlight();
    void OnAlertsCellClick(int position, CPoint point);
    const std::unordered_set<CString>& HiliteSymbols() const { return m_hiliteSyms; }

    // --- Editing and list files (StockWatchEdit.cpp)
    void InsertSymbol();
    void InsertLabel();
    void EditRowSymbol(int position);
    void InsertBlankRow(int position);
    void AddSpreadRow(const CString& name);
    // "Spread...": a spread picked in the spread list, added as a row.
    void AddSpreadFromList();
    void DeleteRow(bool remove);
    void ApplyRowText(int position, const CString& text);
    void MoveRowUp();
    void MoveRowDown();
    void SortRows(int column, bool ascending);
    void SortByHeader(int column);
    void RemoveEmptyRows();
    void NewList();
    void LoadListCommand();
    bool LoadList(const CString& path);
    bool SaveList(const CString& path);
    void SaveListCommand();
    void SaveListAsCommand();
    bool PromptSaveList(bool cancelAllowed, bool ask);
    void ApplyGridColors();
    int ReadSymbolLimit();
    bool IsSpreadName(const CString& name) const;
    void UpdateFrameTitle();
    // The file dialogs' answers in place of the dialogs (empty: Cancel).
    std::function<CString(bool save, const CString& start)> FileChooser;

    // --- Row commands, mouse and menus (StockWatchCommands.cpp)
    // The time-and-sales type of the window's quote requests ('q').
    static int GetQuoteRequestCode() { return 'q'; }
    // A Level I window for the row's symbol with a side, linked to this
    // window and given the row's quote record.
    void OpenLevelOneFor(const CSwRow& row, const CString& side) override;
    void EditSymbol();
    // Closes at market, with the close kind (19 all, 20 longs, 21 shorts,
    // 59 calls, 58 puts), the percentage of each account's position in
    // every selected symbol; asks first when `confirm` and the option say so.
    void CoverPositions(int kind, int percent, bool confirm);
    // The "All Visible" covers: every row selected, then covered (not on an
    // 'S' station).
    void CloseAllVisible(int kind);
    void SelectAllRows();
    void DeselectAllRows();
    void CancelSelectedOrders(UINT id);
    void ShowRowMenu(CPoint screen);
    // The window's menu at `screen`: the frame menu's "Actions", "&Symbols"
    // and "View", "System", "Exit" and "Exit All" (a click on the header).
    void ShowWindowMenu(CPoint screen);
    void CancelRowDrag();
    void CancelBandSelect();
    bool IsDraggingRow() const { return m_dragging; }
    bool IsBandSelecting() const { return m_bandSelecting; }
    void ApplyHeaderStyle();
    // "Column &Header": the header shown or hidden.
    void ToggleColumnHeader();
    // Exactly one row selected, and it is a symbol row with quote data.
    bool HasSingleQuotedSelection() const;
    void UpdateSortMarker();
    void ResortRows();
    void DoubleClick(int item, int column);
    CString GetDoubleClickSideText(const CSwRow& row, int column) const;
    // Adds dropped symbols up to the symbol limit; their count.
    int AddDroppedSymbols(const std::vector<CString>& symbols);
    // Answers a close-out question in place of the box (IDYES, IDNO).
    std::function<int(const CString& question)> Confirm;

    // --- Hot keys (StockWatchHotKeys.cpp): the table's ranges through
    // CRowHotKeys::OnHotKeyCommand; a row of the window-command kind runs
    // ExecuteSpecialHotKey, an order row its orders for the selected row.
    void ExecuteSpecialHotKey(const CHotKeyRow& row) override;
    // A special hot key (mode 3): the window's own commands by its type,
    // any other through CGlobal::ExecuteFrameCommand.
    void RunHotKeyRow(const CHotKeyRow& row);
    void ExecuteHotKey(const CHotKeyRow* row) override;
    // The order series of a copy of `source` for `row` (one destination).
    bool ExecuteHotKeyOrder(const CHotKeyRow& source, const CSwRow* row, const CString& destOverride);
    // The selected row as an order's target, found again by its symbol key:
    // its quote record and symbol; the account is the hot key's.
    TargetLookup RowTarget(const CSwRow* selected);
    CString AlgoRefusal(char instrument) const override;
    CRowHotKeyStyle HotKeyStyle() const override;
    CBaseFrame* CommandFrame() const override;
    CWnd* GetDialogOwner() override;
    CString WindowCaption() const override;
    CString PositionAccountOf(const CString& symbol) const override;
    int ShowHotKeyBox(const CString& text, const CString& caption, UINT type) override;
    // Shows a box in place of ShowAppMessageBox (tests).
    std::function<int(const CString& text, UINT type)> MessageBox;
    // The window's caption when `caption` is empty.
    int ShowBox(const CString& text, UINT type, const CString& caption = CString()) const;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;

    CStockWatchFrame* m_frame = nullptr;
    CString ListFile;
    CString LocalPrec;
    int Precision = -1;
    int SymbolLimit = 250;
    int SortColumn = -1;
    bool SortAscending = false;
    bool Modified = false;
    CPoint OeDlgPos{-1, -1};
    COLORREF LongColor = DefaultLongColour;
    std::array<int, ListColumns> ColumnOrder{};
    std::array<int, ListColumns> ColumnWidths{};
    // In-place editing.
    int PendingEditRow = -1;
    bool ChainedEntry = false;
    bool ChainedEditPending = false;
    bool NewRow = false;
    CString StartingText;
    // The list's edit control while a symbol row is edited in place.
    CSymbolEdit InPlaceEdit;
    bool AutoSortPaused = false;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnDestroy();
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRowRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKeyDownList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnEditRowMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // Commands.
    afx_msg BOOL OnListCommand(UINT id);
    afx_msg void OnUpdateListCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CGlobal& Global() const;

    std::unordered_map<int, CSwRow*> m_rowIndex;
    std::unordered_map<CString, std::vector<CSwRow*>> m_symbolRows;
    std::unordered_map<CString, std::vector<CSwRow*>> m_statusRows;
    // The marked positions in the order marked, and a mark by position;
    // whether a position before the list's first was marked.
    std::vector<int> m_dirty;
    std::vector<char> m_dirtyMarks;
    bool m_dirtyElsewhere = false;
    // The symbol key of a pushed quote, built in place.
    CString m_quoteKey;
    std::unordered_set<CString> m_hiliteSyms;
    COleDropTarget m_dropTarget;
    // Dragging.
    int m_dragRow = -1, m_dropRow = -1, m_prevDropRow = -1;
    bool m_dragging = false;
    // The dragged row's picture while a row moves.
    std::unique_ptr<CImageList> m_dragImage;
    bool m_bandSelecting = false;
    CPoint m_bandAnchor;
};
