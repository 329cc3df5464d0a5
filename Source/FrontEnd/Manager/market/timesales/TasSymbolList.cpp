// Symbol-list mode: the listed symbols' maps (the intake's), their
// subscriptions, the key SymbolList and the "Symbol List..." dialog.
#include "FrontEnd/Manager/market/timesales/TasGridView.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/SymbolTabs.h"
#include "FrontEnd/Manager/market/timesales/TasFrame.h"
#include "FrontEnd/Manager/market/timesales/TasIds.h"
#include "FrontEnd/Manager/market/timesales/TasSettingsPages.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

namespace {
// Most symbols LoadSymbolList takes from the key.
constexpr int MaxListed = 100;
} // namespace

void CTasGridView::AddListSymbol(const CString& symbol, const CString& display)
{
    Intake.AddListSymbol(symbol, display);
}

bool CTasGridView::RemoveListSymbol(const CString& symbol, const CString& display)
{
    return Intake.RemoveListSymbol(symbol, display);
}

// Sends one request per base symbol that has markets; subscribe chooses between registering with a
// snapshot and ending the registration. It reads the intake's maps, so they must still be filled
// when a subscription is being ended.
void CTasGridView::RequestListQuotes(bool subscribe)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return;
    Frame->SetWindowTitle(CString());
    // A copy: a request may change the maps (a reply from the cache).
    std::vector<std::pair<std::wstring, std::wstring>> listed;
    for (const auto& [base, entry] : Intake.Markets())
        if (!entry.Markets.empty())
            listed.emplace_back(base, entry.Markets);
    // Gives the requests a fixed order by base symbol.
    std::sort(listed.begin(), listed.end());
    for (const auto& [base, markets] : listed) {
        CQuoteRqstMsg request;
        request.Level = 1;
        request.Registering = subscribe;
        request.SnapQuote = subscribe;
        request.RecordCnt = 1;
        request.FundamentalData = 1;
        request.SourceThreadId = Frame->GetFrameId();
        const CStringA sym(base.c_str());
        // Applies when "O" is the whole market string. A string such as "ON" takes the other
        // branch, where the individual market letters aren't sent and the display mode picks the
        // request type: mode 2 gives "t" and 'T', the others "&" and 'Q'.
        if (markets == L"O") {
            request.AddSym(sym, "O");
            request.Object.Empty();
        } else {
            request.AddSym(sym, Settings.Mode == 2 ? "t" : "&");
            request.Object = "-MDCHARTS-";
            request.TimeSalesType = Settings.Mode == 2 ? 'T' : 'Q';
        }
        global->Services.RequestQuotes(&request, Frame, false);
    }
}

void CTasGridView::ClearSymbolList(bool emptyCombo)
{
    // Must come before the maps are cleared, as it walks them to find what to end; in the other
    // order no request would go out.
    RequestListQuotes(false);
    Intake.ClearListMaps();
    ResetRows();
    if (emptyCombo && Frame != nullptr && Frame->SymbolBar.Combo.GetSafeHwnd() != nullptr)
        Frame->SymbolBar.Combo.ResetContent();
}

void CTasGridView::SaveSymbolList()
{
    const CGlobal* global = CGlobal::Instance();
    if (Frame == nullptr || global == nullptr)
        return;
    WriteProfileValue(Frame->SectionName, _T("SymbolList"), Intake.SymbolListText(), global->LastStateIni);
}

// Fills the list once per view from the saved key and skips template sections. It sends no quote
// requests itself.
void CTasGridView::LoadSymbolList()
{
    static_assert(MaxListed == 100);
    const CGlobal* global = CGlobal::Instance();
    if (Frame == nullptr || global == nullptr || Frame->SectionName.Find(_T("-0")) >= 0 || m_listLoaded)
        return;
    // Set before the key is read, so a missing or blank key also counts as loaded and a later call
    // does nothing.
    m_listLoaded = true;
    // Read whole and split without a fixed buffer.
    const CString text = GetPrivateProfileString(Frame->SectionName, _T("SymbolList"), _T(""), global->LastStateIni);
    if (text.IsEmpty())
        return;
    int count = 0;
    for (const CString& symbol : symboltabs::ParseSymbolList(text)) {
        // Tested before adding, so exactly 100 symbols load silently and a 101st brings the
        // message and ends the loop.
        if (count == MaxListed) {
            Frame->ShowBox(tasids::TxtListTooLong, tasids::TxtCaption, MB_ICONWARNING);
            break;
        }
        AddListSymbol(symbol, symbol);
        ++count;
        CSymbolCombo& combo = Frame->SymbolBar.Combo;
        if (combo.GetSafeHwnd() != nullptr) {
            combo.SetWindowText(symbol);
            combo.AddStringToHistory();
        }
    }
}

void CTasGridView::OnSymbolList()
{
    // Matches OnUpdateSymbolList, which greys the command outside list mode. The dialog's result
    // is ignored because its changes have already been applied.
    if (!Settings.MultipleSymbols)
        return;
    CTasSymbolListDlg dialog(this);
    if (CGlobal* global = CGlobal::Instance())
        global->DoModalDialog(&dialog, false);
    else
        dialog.DoModal();
}

void CTasGridView::OnUpdateSymbolList(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Settings.MultipleSymbols);
}
