// The exchange alerts window ("Exchange Alerts", kind 122, sections
// "MdxStatus-%d", "MdxStatus-0" the template of new windows, 650 x 400,
// menu 361, mail pane 5, a 2-second tick).
//
// CMdxFrame registers the alert types under "-ALERT-" (again at every
// reconnect), hands the permitted alerts with content to the view (stored
// when the filters let them through, shown at the next tick), keeps the title (the
// company name of the window's symbol, "[All Symbols]" or "[Multiple
// Symbols]") and the status bar's four imbalance totals. CMdxFilterBar
// (dialog bar 207) holds the symbol box, the symbol list switch, the time
// window and the twelve exchange and kind switches; a change clears the
// stored rows and rebuilds them from the cache.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelDlgBar.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/market/UtilityFrame.h"
#include "FrontEnd/Manager/market/alerts/MdxRows.h"
#include "Platform/Gui/DateTimeCtrl.h"

class CMdxView;
class CQuoteRplyMsg;
class CMdxFrame;

namespace mdxwindow {
constexpr int Kind = 122;
constexpr UINT MenuId = 361, FilterBarId = 207, FilterBarControl = 501;
constexpr UINT SettingsCommand = 33133;
constexpr UINT SymbolBoxId = 1950, MultiSymId = 1968, SymbolListId = 1037, FromTimeId = 1266, ToTimeId = 1267;
constexpr int DefaultWidth = 650, DefaultHeight = 400;
constexpr LPCTSTR Object = _T("-ALERT-");
// The twelve switches: control id, key, default.
struct Switch {
    UINT Id;
    LPCTSTR Key;
    bool CMdxFilter::*Value;
    int Default; // -1: the value read for NYSE
};
const Switch* Switches(std::size_t& count);
} // namespace mdxwindow

class CMdxFilterBar : public CQelDlgBar {
public:
    explicit CMdxFilterBar(CMdxFrame& frame);
    // The switches and times of the frame's section, and the symbol box's
    // auto-completion.
    void LoadSettings();
    // The symbol box completes symbols as the program-wide setting says.
    void FollowAutoComplete();
    void WriteSettings(LPCTSTR section);
    // The controls' values into the view's filter.
    void TakeControls();
    void ShowValues();
    // The symbol box's state colour: dark while it shows the window's
    // symbol (always in multiple-symbols mode), blue while it shows another.
    void UpdateStateColor();
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    static constexpr COLORREF AppliedColor = RGB(24, 24, 24), PendingColor = RGB(0, 114, 198);

    CSymbolCombo SymbolBox;
    CDateTimeCtrl FromPicker, ToPicker;

    // Any of the twelve switches: the controls' values taken, then the
    // clearing rebuild.
    void OnFilterChanged();
    // A picker's change: its time (when ticked), then as a switch.
    void OnFromTimeChange();
    void OnToTimeChange();
    // "Multiple symbols": the set loaded (on) or saved and emptied (off).
    void OnMultipleSymbols();
    // "Symbol List...": the symbol list dialog.
    void OnSymbolList();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A time picker's change: its time (when ticked) into the filter, then
    // the display pass.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg void OnUpdateSymbolList(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAlways(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CMdxFrame& m_frame;
};

class CMdxFrame : public CUtilityFrame {
    DECLARE_DYNCREATE(CMdxFrame)
public:
    CMdxFrame();
    ~CMdxFrame() override;

    void SetOpenerValues(const CString& account, const CString& symbol, const CString& text) override;
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void RefreshData() override;
    void OnTick2s() override;
    void OnMdxListReply(CBaseMsg* msg) override;
    // After a quote reply: the window's symbol asked once more with neither
    // registering nor a snapshot, so its quotes stop coming.
    void RequestQuotes(CQuoteRplyMsg* reply) override;
    void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) override;
    void OnSettingsChanged(void* pointer, LPARAM argument) override;

    void RegisterAlerts();
    // A permitted alert with content goes to the view; false when dropped.
    bool OnAlert(const CAlert2Msg& alert);
    void ChangeSymbol(const CString& symbol, bool link, bool force);
    void UpdateTitle();
    void OnCompanyNameReply(const CQuoteRplyMsg& reply);
    void UpdateImbalanceTotals();
    // The view's rows rebuilt from the cache (clearing or for one list).
    void Rebuild(bool clear, const CString& exchangeCode);
    // The cache's records.
    static std::vector<const CMdxInfo*> CacheRecords();

    CMdxView* View = nullptr;
    CMdxFilterBar FilterBar;
    CString StartSymbol;
    CString CompanyName;
    bool Updated = false;
    bool TotalsToggle = false;
    CMdxTotals Totals;

protected:
    std::vector<UINT> OwnStatusPanes() const override { return {5, 6, 3, 4}; }
    bool CreateKindBars() override;
    void SaveWindowKeys() override;
    void SaveContentKeys() override;
    // The filter bar's values and the font into `section`.
    void WriteFrameKeys(const CString& section);
    bool CanSave() const override { return View != nullptr; }
    CString FocusWindowSymbol() const override;
public:
    // "S&ettings..." (33133): the settings dialog, applied on OK.
    afx_msg void OnSettings();
protected:
    DECLARE_MESSAGE_MAP()
};

void InstallExchangeAlertsWindow();
