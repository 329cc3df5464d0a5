// CFunDataView: the fundamental data window's list: twelve rows of two
// blocks, the change and the fundamentals on the left, the level 1 quote on
// the right, each block a field name and its value. The values are texts
// formatted from the cache's record of the frame's symbol when a reply
// comes and piece by piece from pushed quotes; the list asks for them by
// callback. The record is the cache's and is dropped at every symbol
// change and re-subscription. The view reads and writes the window's keys.
#pragma once

#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/market/fundata/FunDataFrame.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Ole.h"

#include <array>
#include <memory>

class CQuoteInfo;
class CQuoteMsg;
class CQuoteRplyMsg;

namespace fundata {
// The symbol of a dropped drag-and-drop record: the first entry of its second
// list (tag 2: the underlying or the symbol of a position row), else its first
// symbol; empty when it names none or does not decode.
CString DroppedRecordSymbol(const CString& record);
// Dropped plain text as one symbol: trimmed and upper-cased, unparsed
// (an exchange suffix such as "IBM@N" stays). Empty when nothing is left,
// when it is over 30 characters (the symbol boxes' limit), or when it holds
// a "~" (the field separator of records and requests) or a control
// character (a line break would split the window's "Symbol" key).
CString PlainTextSymbol(const CString& text);
} // namespace fundata

class CFunDataView : public CQelListView {
    DECLARE_DYNCREATE(CFunDataView)
public:
    static constexpr int RowCount = 12, ColumnCount = 6, FillerColumn = 5;
    // The value cells: row r of the left block is r, of the right block 12 + r.
    enum Value {
        Change, ListExch, Currency, Volume, AvgVolume, MarketCap, SharesOut, ShortInt, DivDate, DivFreq, DivAmt,
        DivYield, Last, Bid, Ask, Sizes, High, Low, Open, Close, TodayClose, Vwap, High52, Low52, ValueCount
    };
    enum Colour { Background, FieldText, ValueText, PositiveText, NegativeText, GridColour, ColourCount };
    static constexpr COLORREF DefaultColours[ColourCount] = {RGB(24, 24, 24),   RGB(180, 180, 180),
                                                             RGB(230, 230, 230), RGB(64, 255, 64),
                                                             RGB(255, 72, 72),   RGB(45, 45, 45)};

    CFunDataView();
    ~CFunDataView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}

    void OnQuoteReply(CQuoteRplyMsg* reply);
    void OnQuoteUpdate(const CQuoteMsg& msg, CQuoteInfo* record);
    // The change 0, every value empty, repainted at once (the company name
    // stays).
    void ClearValues();
    void FormatAllValues();
    // The title "Company [SYM]" ("[SYM] Company" with the symbol on the left).
    void ComposeTitle();
    void LoadViewSettings();
    void SaveViewSettings(bool asTemplate);
    void SetupColumns();
    void ApplyColours();
    void ApplyFont(const LOGFONT& font);
    void ReadColumnLayout();
    void ExecuteHotKey(UINT id);
    void SwitchToFocusWindow();
    // The window menu at a screen point (the frame gets its commands).
    void ShowContextMenu(CPoint screen);
    // A dropped symbol into the symbol box and shown, with link broadcast.
    void TakeDroppedSymbol(const CString& symbol);

    // The texts of a cell (columns 0 and 5 have none).
    CString CellText(int row, int column) const;
    COLORREF CellColour(int row, int column) const;
    static CString FrequencyText(int perYear);

    CFunDataFrame* m_frame = nullptr;
    CQuoteInfo* Record = nullptr; // the cache's; not owned
    double ChangeValue = 0;
    CString CompanyName;
    std::array<CString, ValueCount> Values;
    bool QuotesPermitted = true, BidAskPermitted = true;
    bool ColumnsReady = false, BackgroundErased = false;
    bool ShowHeader = true, ShowSymbolBar = true, ShowGridLines = true;
    std::array<COLORREF, ColourCount> Colours{};
    std::array<int, ColumnCount> ColumnOrder{};
    std::array<int, ColumnCount> ColumnWidths{};
    std::unique_ptr<CFont> Font;
    CQelHeaderCtrl Header;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHeaderChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnFitLastColumn(WPARAM, LPARAM);
    afx_msg void OnSymbolBarCommand();
    afx_msg void OnUpdateSymbolBar(CCmdUI* pCmdUI);
    afx_msg void OnHeaderCommand();
    afx_msg void OnUpdateHeader(CCmdUI* pCmdUI);
    afx_msg void OnFocusWindowCommand();
    DECLARE_MESSAGE_MAP()

private:
    void FormatLast();
    void FormatChange();
    void FormatPriceValue(Value value, double price);
    void FormatSizes();
    void DrawGridLines(CDC& dc, int row);
    void EndGesture(CPoint screen);
    CPen m_gridPen;
    CHeaderFrameDrag m_drag;
    COleDropTarget m_dropTarget;
    bool m_subItemPainted = false;
};
