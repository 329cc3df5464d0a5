// CVopGroupOrderFrame: the group order window (kind 166), one order or one
// option spread sent for every sub-account of a newsletter. The frame holds
// the form CVopGroupOrderView, the quote subscription of the form's symbol
// and the refresh flag that quotes set and the refresh tick consumes. Its
// section is "VopGroupOrder-%d"; "VopGroupOrder-0" is the template of new
// windows, which a window closed by hand saves its form into.
#pragma once

#include "FrontEnd/Manager/core/app/windows/KindFrame.h"

class CGlobal;
class CVopGroupOrderView;

namespace grouporder {
constexpr int Kind = 166;
constexpr UINT MenuId = 864;
constexpr int DefaultWidth = 635, DefaultHeight = 540;
constexpr LPCTSTR Template = _T("VopGroupOrder-0");
// RqstId of the frame's own requests: a leg's underlying, a recall.
constexpr int LegQuoteRqstId = -5, RecallRqstId = -6, ChainRqstId = -4;
} // namespace grouporder

// The frame's keys as PreCreateWindow reads them. `WindowPos` with four
// numbers gives the size, and the place unless the section is a template
// and the window is not the first of its kind; a missing or empty key
// gives 635 x 540; fewer numbers leave size and place to the framework.
struct CGoWindowKeys {
    bool HasSize = false;
    bool TakePlace = false;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool ShowCaption = true, ShowMenu = true, ThirdBar = true;
};
CGoWindowKeys ParseGoWindowKeys(const CString& section, const CString& windowPos, const CString& controlBars,
                                bool firstOfKind);

class CVopGroupOrderFrame : public CKindFrame {
    DECLARE_DYNCREATE(CVopGroupOrderFrame)
public:
    CVopGroupOrderFrame();
    ~CVopGroupOrderFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- Frame protocol
    void SetWindowTitle(const CString& title) override;
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void OnBlinkTimer() override;
    void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) override;
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    // SaveSettings, SaveAndClose and CloseFrame are the kind frame's
    // (WriteSettings).
    void OnAccountsUpdated() override {}
    void OnLoggedIn() override {}
    void OnTick2s() override {}
    CString GetSymbol() const override { return CurrentSymbol; }

    // The Symbol field may have changed: a new text releases the old symbol
    // and subscribes the new one (and, with `link`, tells the link group).
    void OnSymbolChanged(bool link, bool recall);
    // One quote request of the frame: `symbol` subscribed or released;
    // RqstId -5 with `legMarker`, else -6 with `recallMarker`.
    void RequestSymbolQuote(CString symbol, bool subscribe, bool legMarker, bool recallMarker);
    // The refresh step: leg quotes and the spread price, once.
    void RunRefresh();
    // "WindowPos" of its own section only.
    void SaveWindowPos() override;
    // The frame's popup menu at the screen point (Actions, View, System, Exit).
    void ShowWindowMenu(CPoint screen);

    CVopGroupOrderView* View = nullptr;
    CString CurrentSymbol;
    bool RefreshPending = false;
    // How often the refresh tick refreshed the legs (the hot path's count).
    int Refreshes = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnSystemCommand(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    // Both parts of the view's settings; a window closed by the user leaves
    // the first part for the next new window.
    void WriteSettings(bool closing) override;
    void WriteClosedSettings() override;
    CGlobal* m_global = nullptr;
};

// Puts the window's classes into the kind-to-classes table.
void InstallVopGroupOrderWindow();
