/*
 * Puts the settings object's host interface on top of the global object. TakeCacheSettings copies
 * the settings that the data cache keeps for itself, and an adapter class hidden in the unnamed
 * namespace answers the host calls from the command line, the main frame, the frame list and the
 * cache. The adapter holds no state beyond its reference to the global object, so a call reads or
 * changes the live program directly. Calls that need the main frame or its account view do nothing
 * while these do not exist. Where a recalculation or broadcast depends on changed settings, the
 * cache's copy is refreshed first.
 */
#include "FrontEnd/Manager/core/app/settings/GlobalSettingsHost.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/accounts/AccountView.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/settings/SettingsDialogHost.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"

// Copies field by field, so a change in Settings reaches the cache only when this runs, and a
// further setting the cache is to keep needs its own line here. These are plain assignments:
// running it twice for one OK, once from RecalcOptionValues and once from
// BroadcastSettingsChanged, does no harm.
void TakeCacheSettings(CGlobal& global)
{
    const CSettings& s = global.Settings;
    CQuoteSettings& quotes = global.Cache.QuoteSettings;
    quotes.PrePostTrades = s.PrePostTrades;
    quotes.L1OddLotTrades = s.L1OddLotTrades;
    quotes.GreekModel = s.GreekModel;
    quotes.BinomSteps = s.BinomSteps;
    quotes.VolType = s.VolType;
    quotes.Volatility = s.Volatility;
    global.Cache.CxlAllByTrader = s.CxlAllByTrader;
    global.Cache.QtyPerSym = s.QtyPerSym;
}

namespace {

// Callers get this class only as a CSettingsHost from MakeGlobalSettingsHost, so anything they
// need must be part of that interface.
class CGlobalSettingsHost final : public CSettingsHost {
public:
    explicit CGlobalSettingsHost(CGlobal& global) : m_global(global) {}

    CString LastStateIni() const override { return m_global.LastStateIni; }
    bool MultiSwitch() const override { return m_global.CmdLine.Multi; }
    CString LabelSwitch() const override { return m_global.CmdLine.Label; }
    bool Tarnwick() const override { return m_global.CmdLine.Tarnwick; }
    bool DirectConnect() const override { return m_global.CmdLine.DirectConnect; }
    bool ManagerFlag() const override { return m_global.ManagerMode; }
    bool Norcastle() const override { return m_global.Norcastle; }
    bool Tamberlyn() const override { return m_global.Tamberlyn; }
    CString CommandLineServerHost() const override { return m_global.CmdLine.m_strServerIP; }
    UINT CommandLineServerPort() const override { return static_cast<UINT>(m_global.CmdLine.m_nServerPort); }

    // The saved rectangle carries the size corrections the frame measured at
    // its creation (SaveWindowPos adds them); they come off again here.
    void PlaceMainFrame(int left, int top, int right, int bottom) override
    {
        // MoveWindow takes a width and a height, not the right and bottom edges. With left 100,
        // right 1100 and a WidthAdjust of 16 the frame becomes 984 wide. Leaving the correction in
        // would make the window grow by it with each save and restore.
        if (CMainFrame* frame = m_global.MainFrame) {
            frame->MoveWindow(left, top, right - left - frame->WidthAdjust, bottom - top - frame->HeightAdjust, TRUE);
            frame->RedrawWindow();
        }
    }

    void ApplyBarState() override
    {
        if (CAccountView* view = MainAccountView())
            view->ApplyBarVisibility();
    }

    void SetHotKeyModes(int mode, int overrideKey) override
    {
        // HotKeyModes may be unset. The modes are then dropped, not kept for a later call.
        if (m_global.HotKeyModes)
            m_global.HotKeyModes(mode, overrideKey);
    }

    // Hands out the address of the live configuration, never null, so a caller that keeps the
    // pointer sees later changes to it. It stays owned by the global object.
    const CStationCfg* Station() const override { return &m_global.StationCfg; }
    // Bit 0 of the connect server's last login reply; the directory's server
    // list that the handler keeps carries no Flags.
    bool LoginFlagsBit0() const override { return m_global.ServerStop; }
    void FillDestinationCombo(CComboBox& combo, wchar_t instrument) const override
    {
        m_global.FillDestinationCombo(combo, static_cast<TCHAR>(instrument));
    }
    // The destination list's exchange-side name, else the name itself.
    CString RealDestination(const CString& dest, wchar_t instrument) const override
    {
        // The list holds narrow strings, so the name is converted once before the loop and the
        // match is converted back on return.
        const CStringA name = qel::WideToAnsi(dest);
        const auto& list = m_global.Cache.m_listPropDest;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            const CPropDestItemEx* item = list.GetNext(pos);
            // An entry with an empty RealDest does not end the search; a later one with the same
            // name and instrument may still supply it. The cast to unsigned char keeps an
            // instrument code above 127 from turning negative and missing its wide counterpart.
            // The first full match wins.
            if (item->Dest == name && static_cast<unsigned char>(item->Instrument) == instrument && !item->RealDest.IsEmpty())
                return qel::AnsiToWide(item->RealDest.GetString());
        }
        return dest;
    }
    // The cache and the server list are handed out for changing in place; the caller must not
    // delete them.
    CBaseCache* Cache() override { return &m_global.Cache; }
    CStringList* ServerList() override { return &m_global.ServerList; }

    void ShowError(const CString& text) override
    {
        ShowAppMessageBox(nullptr, text, LoadResString(IDS_ERROR_CAPTION), MB_ICONERROR);
    }
    void WriteLog(const CString& line) override { m_global.WriteActivityLog(line); }
    void ReportServersExhausted() override
    {
        // The activity log and the login progress get the short text from the resources before the
        // box with the longer advice is asked for, so both have it however long the box stays up.
        const CString text = LoadResString(IDS_UNABLE_TO_CONNECT_SCSD);
        m_global.WriteActivityLog(text);
        m_global.ReportLoginProgress(text, false);
        AppMessageBoxExtra extra;
        extra.TimeoutSeconds = 15;
        extra.Foreground = true;
        ShowAppMessageBox(nullptr,
            _T("Unable to connect.\n\nPlease verify the Trader ID is correct. Contact your manager if neccessary.")
            _T("\n\nOperational hours for Velmora Platforms are from 3:45AM until 11:45PM ET. Connections are")
            _T(" not supported outside of that time range."),
            _T("Error"), MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND, &extra);
    }
    void CloseProgram() override
    {
        // Cleared before the exit is posted, so the flag already stands when the exit is carried
        // out.
        m_global.CloseWithSave = false;
        m_global.PostExit();
    }

    // --- Window groups ---------------------------------------------------------
    std::vector<int> FrameLinkGroups() const override
    {
        std::vector<int> groups;
        for (POSITION pos = m_global.Frames.GetHeadPosition(); pos != nullptr;) {
            const CBaseFrame* frame = m_global.Frames.GetNext(pos);
            // A null frame still adds a 0, which keeps position i of the result on position i of
            // the frame list. SetFrameLinkGroup counts on that: for frames with groups 3, none and
            // 5 the result is 3, 0, 5, and index 2 addresses the last one. Indexes hold only as
            // long as the list is not changed in between.
            groups.push_back(frame ? frame->LinkGroup : 0);
        }
        return groups;
    }
    void SetFrameLinkGroup(std::size_t index, int colour) override
    {
        // An index past the end gives a null position and is ignored, as is an entry without a
        // frame.
        if (const POSITION pos = m_global.Frames.FindIndex(static_cast<INT_PTR>(index)))
            if (CBaseFrame* frame = m_global.Frames.GetAt(pos))
                frame->LinkGroup = colour;
    }
    void SendGroupRenumber(int oldColour, int newColour) override { m_global.SendGroupRenumber(oldColour, newColour); }
    // --- The settings sheet (SettingsDialogHost.cpp) ------------------------
    INT_PTR DoModalSheet(CPropertySheet& sheet) override { return m_global.DoModalSheet(sheet); }
    int AppMessageBox(const CString& text, const CString& caption, UINT style) override
    {
        return qel::settings::ShowSheetBox(m_global, text, caption, style);
    }
    void PlainMessageBox(const CString& text) override { AfxMessageBox(text, MB_OK); }
    CString ProductTitle() const override { return m_global.ProductTitle; }
    bool OptionsPermission() const override { return m_global.GetStationPermission1(); }
    bool FuturesPermission() const override { return m_global.GetStationPermission2(); }
    bool ListOeSwitch() const override { return m_global.CmdLine.ListOe; }
    // What the settings gave the hot key table: the keys as last written.
    void GetHotKeyModes(int& mode, int& modeNumber) const override
    {
        // Read from the file on each call, so a change not yet written there does not show. A
        // missing key gives mode 2 and override 1.
        mode = static_cast<int>(GetPrivateProfileInt(_T("OES-HotKeys"), _T("Mode"), 2, m_global.LastStateIni));
        const int overrideKey =
            static_cast<int>(GetPrivateProfileInt(_T("OES-HotKeys"), _T("Override"), 1, m_global.LastStateIni));
        // Only 2 and 3 pass through; any other number in the file, such as 0 or 7, comes back as
        // 1.
        modeNumber = overrideKey == 2 || overrideKey == 3 ? overrideKey : 1;
    }
    // The main frame's toggle-filter hot key, which its accelerators hold.
    void GetToggleFilterHotKey(WORD& code, WORD& modifiers) const override
    {
        // Both are zeroed first, so without a main frame the caller gets "no key" and not whatever
        // its variables held.
        code = modifiers = 0;
        if (const CMainFrame* frame = m_global.MainFrame) {
            code = frame->ToggleKeyCode;
            modifiers = frame->ToggleKeyModifier;
        }
    }
    // Changes the two members only. The accelerators are built by the separate call
    // BuildBaseAccelerators, which has to come after this one to pick up the new key.
    void SetToggleFilterHotKey(WORD code, WORD modifiers) override
    {
        if (CMainFrame* frame = m_global.MainFrame) {
            frame->ToggleKeyCode = code;
            frame->ToggleKeyModifier = modifiers;
        }
    }
    // A new exit time counts even after the trader kept the program open.
    void RearmAutoShutdown() override
    {
        // The two flags are set together, so an earlier shutdown round leaves neither of them off
        // for the new time.
        if (CMainFrame* frame = m_global.MainFrame) {
            frame->AutoShutdownArmed = true;
            frame->AutoShutdownAskable = true;
        }
    }
    void RepaintAllCaptions() override { m_global.RepaintAllCaptions(); }
    void BuildBaseAccelerators() override
    {
        if (m_global.MainFrame != nullptr)
            m_global.MainFrame->BuildBaseAccelerators();
    }
    void BroadcastSettingsChanged(const CString& changeMask) override
    {
        // The quote records and the group cancels read the cache's copy.
        TakeCacheSettings(m_global);
        // Comes after the copy, so whatever recalculates in answer to the broadcast finds the new
        // values in the cache.
        qel::settings::BroadcastSheetChanges(m_global, changeMask);
    }
    void FillManagerPages(CMgrGeneralPg& general, CMgrHilitePg& hilite) override
    {
        if (CAccountView* view = MainAccountView())
            view->FillSettingsPages(general, hilite);
    }
    void ApplyManagerPages(CMgrGeneralPg& general, CMgrHilitePg& hilite) override
    {
        if (CAccountView* view = MainAccountView())
            view->ApplySettingsPages(general, hilite);
    }
    void ReopenLevelTwoWindows() override { m_global.ReopenLevelTwoWindows(); }
    // The new model and volatility count already in this recalculation.
    void RecalcOptionValues() override
    {
        TakeCacheSettings(m_global);
        m_global.Cache.RecalcOptionValues(CStringA(), true);
    }
    // A changed risk display: every risk figure at once, the account list
    // with it, as the account timer does.
    void RecalcAccountItems(bool deltaTolChanged) override
    {
        // The figures are recalculated before the view is refreshed; in the other order the list
        // would be refreshed from the old ones.
        m_global.Cache.RecalcAll(deltaTolChanged);
        if (CAccountView* view = MainAccountView())
            view->RefreshAll();
    }
    // The trader's rates replaced: the server's merged in again by the
    // ServerIntRates rule as the dialog left it.
    void RefreshInterestRates() override
    {
        // TakeCacheSettings does not carry this rule, so it is copied here, and before the merge,
        // which would otherwise run under the previous rule.
        m_global.Cache.ServerIntRates = m_global.Settings.ServerIntRates;
        m_global.Cache.MergeServerIntRates();
    }
    CString LayoutFile() const override { return m_global.LayoutFile; }
    // --- The main window's caption (the multi-instance title) ---
    CString TraderId() const override { return m_global.CmdLine.m_strPid; }
    void SetMainWindowTitle(const CString& title) override
    {
        // The frame object can exist before its window is created or after it is destroyed, hence
        // the check of the handle as well as of the pointer.
        if (CMainFrame* frame = m_global.MainFrame; frame != nullptr && frame->GetSafeHwnd() != nullptr)
            frame->SetWindowTitle(title);
    }

private:
    // Null without a main frame, and also when the frame has no account view. Callers have to test
    // the result each time and should not keep it.
    CAccountView* MainAccountView() const { return m_global.MainFrame != nullptr ? m_global.MainFrame->AccountView : nullptr; }
    // Not owned: the global object must outlive the host.
    CGlobal& m_global;
};

} // namespace

// The caller owns the returned host and has to release it before the global object goes.
std::unique_ptr<CSettingsHost> MakeGlobalSettingsHost(CGlobal& global)
{
    return std::make_unique<CGlobalSettingsHost>(global);
}
