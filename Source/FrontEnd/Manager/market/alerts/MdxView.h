// CMdxView: the exchange alerts window's list: an owner-data report list of
// 1,000 items showing the display slots of its CMdxRows (texts by callback),
// the Side and Qty columns in the buy or sell colour, the header's sort
// (Time first oldest first, again newest first), copy and drag of the
// selected rows' symbols, the section's colours, columns, widths, live
// sorting and symbol set, and the symbol list dialog's owner.
#pragma once

#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/market/SymbolListDlg.h"
#include "FrontEnd/Manager/market/alerts/MdxRows.h"
#include "Platform/Gui/GdiObject.h"

class CMdxFrame;
struct NMHDR;

class CMdxView : public CQelListView, public ISymbolListOwner {
    DECLARE_DYNCREATE(CMdxView)
public:
    CMdxView();
    ~CMdxView() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}

    void LoadSettings();
    void WriteSettings(bool templateSection);
    void CreateColumns();
    void ApplyColors();
    // The display pass, then the list repainted.
    void Refresh();
    void SortRows(int column, bool ascending);

    // The symbol set.
    bool AddSymbol(const CString& symbol);
    // The symbol without its exchange suffix leaves the set (the symbol
    // box's list is left alone).
    void RemoveSymbol(const CString& symbol);
    CString GetFirstSymbol() const;
    CString GetSymbolListText() const { return mdx::SymbolListText(Rows.Symbols); }
    void LoadSymbolList();
    void SaveSymbolList(LPCTSTR section);
    void LoadInitialSymbol();
    std::vector<CString> ListedSymbols() const override;
    void TakeListedSymbols(const std::vector<CString>& symbols) override;

    CString CopyText() const;
    // What a drag of the selected rows carries: their symbols as a
    // CDragAndDropInfo record.
    CString DragText() const;
    // "Copy": the selected rows' lines to the clipboard.
    void CopySelection();
    // The 1,000 list items (texts by callback), the list repainted.
    void CreateRowPool();
    // "Switch to Focus Window": the symbol box's text to the focus windows.
    void SwitchToFocusWindow();
    // A hot key row's command: 30 switches to the focus window, the other
    // window commands go to the frame.
    void OnHotKeyCommand(UINT id);
    static constexpr UINT FitLastColumnMessage = WM_APP + 518;

    CMdxRows Rows;
    CMdxFrame* Frame = nullptr;
    COLORREF Back = RGB(24, 24, 24), Text = RGB(230, 230, 230), Buy = RGB(88, 184, 254), Sell = RGB(255, 72, 72),
             HotBack = RGB(96, 96, 0);
    bool LiveSort = false;
    int SortColumn = -1;
    bool Ascending = true;
    int Order[mdx::ColumnCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    int Widths[mdx::ColumnCount + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    CFont ListFont;
    CQelHeaderCtrl Header;
    // The margins are painted once after each resize.
    bool BackgroundErased = false;
    // The columns exist (the header's last column may be stretched).
    bool ColumnsReady = false;

    // The header's events (header client points): a right-button drag
    // moves the window, a click opens the menu.
    void OnHeaderMouse(WORD event, CPoint point);
    // Shift+Tab in the list moves the focus to the filter bar's symbol box.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // The header's right button moves the window, a click opens the window
    // menu; hot key commands.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnFitLastColumn(WPARAM, LPARAM);
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnUpdateCopy(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<const CMdxRow*> SelectedRows() const;
    void ReadColumnLayout();
    CHeaderFrameDrag m_headerDrag;
    CPoint m_headerPress;
};
