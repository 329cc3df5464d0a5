// CBOBView: the book of brokers' form (756): the symbol box, the broker
// box and its name, and the grid (1688) of rows. By symbol one row per
// broker of the symbol, by broker one row per symbol the broker traded.
// The view owns its rows (both maps and lists), freed in ClearRows; the
// grid's cells (CBOBCell) only point to them and take their texts from
// them when they draw.
#pragma once

#include "FrontEnd/Manager/core/cache/QelColumn.h"
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/grid/GridCell.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/market/brokers/BobRows.h"
#include "Platform/Gui/FormView.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Ole.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CBOBFrame;
class CBOBSettingsDlg;
class CProgressWnd;
class CQuoteMsg;
class CQuoteRplyMsg;

class CBOBCell : public CGridCell {
    DECLARE_DYNCREATE(CBOBCell)
public:
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE) override;

    int Kind = -1;
    CBOBRow* Row = nullptr; // the view's
};

// The grid's comparison of two data cells by the kind in `kind`.
int CALLBACK CompareBobRows(LPARAM first, LPARAM second, LPARAM kind);

class CBOBView : public CFormView {
    DECLARE_DYNCREATE(CBOBView)
public:
    CBOBView();
    ~CBOBView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Symbol mode with `text` (empty: the symbol box's text): rows cleared,
    // time and sales and the book requested, the symbol sent to the link.
    void ChangeSymbol(const CString& text);
    // The symbol box's text: its time and sales and book subscribed, and
    // sent to the link group.
    void SubscribeSymbol();
    // Broker mode with the broker box's text.
    void ShowBroker();
    void OnQuote(CQuoteMsg* quote);
    void OnBookReply(CQuoteRplyMsg* reply);
    void RefreshBrokerNames();
    void LoadSettings();
    void SaveSettings();
    // Releases the subscriptions and frees every row.
    void ClearRows();
    void SortRows();

    // The grid's columns from a layout (12 entries: kind and width).
    void BuildColumns(const std::vector<CQelColumn>& layout);
    std::vector<CQelColumn> GetColumnLayout() const;
    void AddGridRow(CBOBRow* row);
    // A column dragged from `from` and dropped before `to`.
    void MoveColumn(int from, int to);
    // The header line and the lines of the selected visible cells, each
    // line ended by "\r\n".
    // `perRow`, when given, runs after each data row (the export's
    // progress).
    CString BuildClipboardText(const std::function<void()>& perRow = {}) const;
    // Writes the outgoing text to `path` (UTF-16, no mark, a closing zero)
    // through a temporary file; false when it could not be written.
    bool ExportToFile(const CString& path, const std::function<void()>& perRow = {});
    // The settings dialog's result applied (after its OK).
    void ApplySettings(const CBOBSettingsDlg& dialog);
    void ApplyColours();
    // Blue while the symbol box's text is not the applied symbol (every
    // idle update).
    void UpdateSymbolBoxColour();
    // The texts of a kind for this window's options.
    bob::Formats RowFormats() const;
    // What a drag out of the grid carries: by symbol the outgoing text of
    // the selected cells, by broker a drag-and-drop record of the symbols
    // of the rows whose Symbol cell is selected, in grid order. Empty when
    // nothing is selected.
    CString BuildDragText() const;
    // A press in the symbol box's edit: the applied symbol dragged out as
    // a drag-and-drop record (nothing while it is empty).
    void DragSymbolOut();
    // A dropped drag-and-drop text: its symbol applied (ChangeSymbol);
    // false when it names none.
    bool DropSymbolText(const CString& text);
    // The right button on the grid (the grid hands on its press and moves):
    // the press takes the mouse and remembers a 7 x 7 box, moves drag the
    // frame, a left press ends the drag. The release answers the menu it
    // opened: 0 none (the frame was moved), 1 the row menu (103) on a data
    // row, 2 the caption menu on the header row.
    void GridRightPress(CPoint screen);
    void GridPointerMove(CPoint screen);
    void GridLeftPress(CPoint screen);
    int GridRightRelease(CPoint screen, int row);
    int KindAt(int position) const;
    int PositionOf(int kind) const;
    int RememberedWidth(int kind) const;

    CBOBFrame* Frame = nullptr;
    CGridCtrl Grid;
    CSymbolCombo SymbolBox;
    CQelEdit BrokerBox;
    bool SymbolMode = true;
    CString SymbolText;
    CString BrokerCode;
    bool QuotesRequested = false;
    std::map<CString, CBOBRow*> BrokerRows;
    std::vector<CBOBRow*> BrokerList;
    std::map<CString, CBOBRow*> SymbolRows;
    std::vector<CBOBRow*> SymbolList;
    COLORREF BackColour, TextColour;
    COLORREF BoxColour;
    CFont Font;
    bool SelectAll = false;
    // Shown only while an export runs.
    std::unique_ptr<CProgressWnd> Progress;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg LRESULT OnColumnMoved(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSymbolChosen();
    afx_msg void OnExportAll();
    afx_msg void OnExportSelected();
    afx_msg void OnUpdateExportAll(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedsSelection(CCmdUI* pCmdUI);
    afx_msg void OnCopy();
    afx_msg void OnSelectAll();
    afx_msg void OnUpdateSelectAll(CCmdUI* pCmdUI);
    afx_msg void OnBrokerCodes();
    afx_msg void OnBrokerLookup();
    afx_msg void OnSettings();
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void SetupGrid();
    void FitGrid();
    CBOBRow* RowAt(int gridRow) const;
    // The row of a broker (symbol mode), made when missing.
    CBOBRow* BrokerRow(const CString& exchange, const CString& code, const CString& symbol);
    // Time and sales of the broker-mode rows' symbols: each new row's
    // symbol once when subscribing, only those subscribed when releasing.
    void RequestRowQuotes(bool subscribe);
    void RunExport(bool all);
    void ApplyLayout(const std::vector<CQelColumn>& layout);
    void OnRowDoubleClick(int gridRow);
    void ShowCaptionMenu(CPoint screen);
    void ShowRowMenu(CPoint screen);
    CString HeaderText(int kind) const;
    CString Ini() const;

    std::array<int, bob::KindCount> m_positions{};
    std::array<int, 3> m_widths{-1, -1, -1};
    // The symbols whose time and sales the broker mode subscribed.
    std::vector<CString> m_subscribed;
    bool m_backgroundErased = true;
    CBrush m_boxBrush, m_bandBrush, m_editBrush;
    // The frame moved by the right mouse button on the band or the grid.
    CHeaderFrameDrag m_drag;
    bool m_gridDrag = false;
    COleDropTarget m_dropTarget;
    COLORREF m_brushColour = 0;
};
