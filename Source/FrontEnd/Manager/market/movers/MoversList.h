// What the two movers list windows (most active options, risers and
// fallers) share: the row of one list item, the price, volume, exchange
// and feed rule an item must pass, the frame that asks the quote server
// for a list by its code (CRnfRqstMsg through CAppServices::SendRnfRequest,
// the old list's registration dropped at a change) and applies the replies
// (CRnfRplyMsg, type 206), and the view that keeps the reused rows, the
// section's common keys, the commands on the selection, the hot keys and
// the double click. Each window names its list codes, its columns and how
// an item becomes a row's texts.
#pragma once

#include "FrontEnd/Manager/trading/listkit/SwListFrame.h"
#include "FrontEnd/Manager/trading/listkit/SwListView.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CGlobal;
class CMoversSettingsDlg;
class CRnfItem;
class CRnfRplyMsg;
class CStationCfg;

namespace movers {
constexpr int DataColumns = 17, FillerColumn = 17, ListColumns = 18;
// A column's width when none is stored (a stored width below 0).
constexpr int DefaultWidth = 60;
// The texts of columns 1 to 16 of a row (column 0 is the symbol).
constexpr int CellCount = 16, CellLength = 30;
constexpr int BlankRows = 100;
constexpr UINT SettingsCommand = 32919, MenuBarCommand = 32804, SettingsDialog = 2400;
// The frames take the 30, 60 and 300 second ticks.
constexpr int TickMask = 0x080 | 0x100 | 0x200;

// The filter of a window's section.
struct CFilter {
    float MinPrice = 0, MaxPrice = 10000;
    std::uint32_t MinVolume = 10, MaxVolume = 999999999;
    bool IncludeNasdaq = true, IncludeNYSE = true, IncludeNYSEAmerican = true, IncludeNYSEArca = true,
         IncludeExchAll = true;
};
// The last price and volume within the bounds (inclusive), and the primary
// exchange text exactly "Q", "N", "A" or "P" of an included exchange,
// unless every exchange is included.
bool PassesFilter(const CFilter& filter, double last, std::uint32_t volume, const CString& exchange);
// A feed code the station may show: its entitlement bit, 127 (everyone)
// or 126 (the item carries none).
bool FeedEntitled(const CStationCfg& station, int code);
// Shown only when it passes the filter and its feed is entitled.
bool ShowsItem(const CFilter& filter, const CStationCfg& station, const CRnfItem& item);
// The text of a bound as the settings dialog shows it and a section keeps
// it (a price the shortest text of its float, the C locale; a volume whole)
// and back; a text that does not parse gives `fallback`.
CString BoundText(double value);
float ParseBound(const CString& text, float fallback);
// A whole text (blanks around it aside) as an unsigned number; false when
// it is none.
bool ParseCount(const CString& text, std::uint32_t& value);
// The display decimals of "LocalPrec": 0 to 4 give 2 to 6, 5 the program's
// "Precision"; at most 6.
int DisplayDecimals(int localPrec, int globalPrecision);
} // namespace movers

// One row: the symbol (CSwRow::Symbol; empty for a blank row), the primary
// or listing exchange, the underlying, and the cells' texts, each at most
// 30 characters. The list item owns it.
class CMoversRow : public CSwRow {
public:
    int Index = 0;
    CString Exchange;
    CString Underlying;
    // The change and percent change as the reply gave them (their colour
    // follows their sign, not their text).
    double Change = 0, PctChange = 0;
    wchar_t Cells[movers::CellCount][movers::CellLength + 1] = {};
    // A cell's text, cut at 30 characters (column 1 to 16).
    void SetCell(int column, const CString& text);
    const wchar_t* Cell(int column) const;
};

class CMoversView;

class CMoversFrame : public CSwListFrame {
    DECLARE_DYNAMIC(CMoversFrame)
public:
    CMoversFrame(int kind, UINT menuId, LPCTSTR sectionPrefix);
    ~CMoversFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void SetWindowTitle(const CString& title) override;
    void RegisterForUpdates() override;
    void RefreshData() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void CloseFrame() override;
    // SaveAndClose and SaveSettings are the list frame's (WriteSettings).
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    void OnTick30s() override;
    void OnTick60s() override;
    void OnTick300s() override;
    CString GetSymbol() const override;

    // With `keep` the current code becomes `code`, else it is emptied (and
    // the frame's registration of the code dropped); a code that is not
    // empty is asked for with the frame's token. Every row's index becomes
    // its place in the list.
    void RequestList(const CString& code, bool keep);
    // A reply or push of type 206: ignored when it names a list other than
    // the current one; otherwise the view's rows follow it.
    void OnListMessage(CBaseMsg* msg);

    const UINT MenuId;
    CMoversView* View = nullptr;
    CString ListCode;

protected:
    // The view's settings; the layout's close and the user's close (into
    // the template section) are the kind frame's.
    void WriteSettings(bool closing) override;
    void WriteClosedSettings() override;
    CWnd* ListView() const override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

protected:
    // The list choice command (Space).
    UINT m_listCommand = 0;

private:
    void SendListRequest(CGlobal& global, const CString& code, bool keep);
};

class CMoversView : public CSwListView {
    DECLARE_DYNAMIC(CMoversView)
public:
    CMoversView();
    ~CMoversView() override;

    void OnInitialUpdate() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // --- What each window names.
    // The title and the code of the current list choice.
    virtual void CurrentList(CString& title, CString& code) const = 0;
    static CString ColumnTitle(int column);
    virtual CString ColumnTitleOf(int column) const = 0;
    // An item's texts into a row.
    virtual void FormatRow(CMoversRow& row, const CRnfItem& item) const = 0;
    // The order window of the selection with a side ("BUY", "SELL",
    // "SSHRT"; empty for none).
    virtual void OpenOrderWindow(const CString& side) = 0;
    // The keys of the window's own (the list choice, the column widths).
    virtual void LoadOwnSettings(const CString& section, const CString& ini) = 0;
    virtual void SaveOwnSettings(const CString& section, const CString& ini) = 0;
    // Column widths before the columns are built, and after a header change.
    virtual int StoredWidth(int column) const = 0;
    void OnColumnWidth(int column, int width) override = 0;
    // The settings dialog of the window (dialog 2400).
    virtual std::unique_ptr<CMoversSettingsDlg> MakeSettingsDialog() = 0;
    // Around the two requests of a list change.
    virtual void BeforeListRequests() {}
    virtual void AfterListRequests() {}
    // The settings command: the dialog on a copy, on OK the values applied,
    // saved and the list asked for again (MoversSettingsDlg.cpp).
    void OnSettings();
    // The list command ids the window answers (menus); false otherwise.
    virtual bool OnListCommand(UINT id) = 0;

    // --- The list
    // The title, and when the code differs from the frame's or `force`: the
    // rows cleared, the old code and then the new one requested.
    void ChangeList(bool force);
    // The rows from a reply: reused, grown, the surplus deleted, only the
    // filled ones repainted.
    void FillFromReply(const CRnfRplyMsg& reply);
    CMoversRow* MoverAt(int position) const;
    void AppendBlankRows(int count);
    void DeleteAllRows();

    // --- Settings (the section's common keys)
    void LoadViewSettings(bool fromIni);
    // Into the frame's section, or with `asTemplate` into the template when
    // the section is the first window's.
    void SaveViewSettings(bool asTemplate);
    void BuildColumns();
    void ReadColumnWidths();

    // --- Commands on the rows
    CMoversRow* SingleSelected() const;
    void SetMoverLinkSymbol();
    void SwitchMoverToFocus();
    // The selected rows' symbols in list order (blank rows skipped).
    std::vector<CString> SelectedSymbols() const;
    CString MoversDragText() const;
    void DoubleClick(int item, int column);
    // The side of double-click action 8 on a column.
    virtual CString DoubleClickSide(int column) const;
    // A hot key command: the key id (the secondary range less 2000) of a
    // window-command row; false when `id` is no hot key.
    bool OnHotKeyCommand(int id);
    void CancelSelectedSymbols();
    // Opens the list order entry window for the selected symbols (with the
    // ListOE switch): at the list's left edge below the first selected row,
    // or with `atRow` at that row's corner; false when nothing qualifies.
    bool OpenListOrderEntry(const CString& side, bool atRow = false);

    // --- Cells
    CString GetCellText(const CSwRow* row, int column) const override;
    COLORREF GetCellColors(const CSwRow* row, int column, COLORREF& background) const override;
    int GetColumnAlignment(int column) const override { return column == 0 || column == movers::FillerColumn ? 0 : 2; }

    CMoversFrame* m_frame = nullptr;
    movers::CFilter Filter;
    int LocalPrec = 0;
    int Decimals = 2;
    int RefreshInterval = 60;
    CPoint OeDlgPos{-1, -1};
    std::uint16_t LastHotKeyId = 0;
    // By display position: the column id (17 entries and the filler).
    std::array<int, movers::ListColumns> ColumnOrder{};
    // The rows the last reply filled (the first ones of the list).
    int FilledRows = 0;

protected:
    CBaseFrame* ListFrame() const override;
    bool FrameActive() const override;
    void OnHeaderClick(CPoint screen) override;
    // The colour of a column's text (default: the text colour, the symbol's
    // blue inverted).
    virtual COLORREF TextColourOf(const CMoversRow& row, int column) const;
    CGlobal& Global() const;
    INT_PTR RunDialog(CDialog& dialog);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnDestroy();
    afx_msg void OnDeleteMoverRow(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRowRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
    afx_msg BOOL OnViewCommand(UINT id);
    afx_msg void OnUpdateViewCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

protected:
    // The popup of menu 1140 that the right button shows.
    virtual LPCTSTR RowMenuName() const = 0;
    // Whether the order commands are enabled.
    virtual bool OrderCommandEnabled(UINT id) const;
};
