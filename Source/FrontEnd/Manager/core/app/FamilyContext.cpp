/*
 * Gives callers one object through which they reach the global object's state and operations. The
 * constructor ties the context to a single CGlobal, and the methods then forward to that object,
 * adding no checks, defaults or state of their own. Behaviour therefore has to be changed in
 * CGlobal, not here. Instance finds the context by way of the current global object.
 */
#include "FrontEnd/Manager/core/app/FamilyContext.h"

#include "FrontEnd/Manager/core/app/Global.h"

// Services must be bound by reference, because CAppServices cannot be copied; calls through it act
// on the global's own instance. The members are initialised in the order the class declares them,
// whatever the order of this list.
CFamilyContext::CFamilyContext(CGlobal& global)
    : Services(global.Services), Cache(global.Cache), Settings(global.Settings), StationCfg(global.StationCfg),
      CmdLine(global.CmdLine), Frames(global.Frames), MainFrame(global.MainFrame),
      LoginProgressDlg(global.LoginProgressDlg), ServerSocket(global.ServerSocket), LinkTarget(global.LinkTarget),
      Font(global.Font), Icons(global.Icons), EditedBars(global.EditedBars), LastStateIni(global.LastStateIni),
      LayoutFile(global.LayoutFile), LoginId(global.LoginId), StationType(global.StationType),
      ManagerMode(global.ManagerMode), LayoutOpening(global.LayoutOpening),
      LayoutBusy(global.LayoutBusy), AllowAcctMaint(global.AllowAcctMaint), ServerStop(global.ServerStop),
      SessionFlag20(global.SessionFlag20), DemoFlag(global.DemoFlag), MarketDataDelayed(global.MarketDataDelayed),
      IsWindows11(global.IsWindows11),
      m_global(global)
{
}

// Null while there is no global object, so callers must test the result. The context belongs to
// the global object: callers must not delete it or keep the pointer beyond that object's life.
CFamilyContext* CFamilyContext::Instance()
{
    CGlobal* global = CGlobal::Instance();
    return global != nullptr ? &global->Family : nullptr;
}

bool CFamilyContext::IsStationTypeS() const { return m_global.IsStationTypeS(); }
CString CFamilyContext::EffectiveTraderId() const { return m_global.EffectiveTraderId(); }
__time64_t CFamilyContext::Now() const { return m_global.Now(); }
HWND CFamilyContext::MainWindow() const { return m_global.MainWindow(); }
bool CFamilyContext::IsKeyHeld(int key) const { return m_global.IsKeyHeld(key); }
CString CFamilyContext::FormatPrice(double price) const { return m_global.FormatPrice(price); }
CString CFamilyContext::FormatAbbrevNumber(double value) const { return m_global.FormatAbbrevNumber(value); }

CString CFamilyContext::FormatAmount(double value, int minDecimals, int maxDecimals, bool group) const
{
    return m_global.FormatAmount(value, minDecimals, maxDecimals, group);
}

// Both results come back through the reference parameters. Nothing is preset here, so a caller
// that needs a fallback value must set it before the call.
void CFamilyContext::GetFuturesTickInfo(const CString& symbol, double& tickInc, int& decimals) const
{
    m_global.GetFuturesTickInfo(symbol, tickInc, decimals);
}

bool CFamilyContext::SplitSymbolExchange(const CString& symbol, CString& base, CString& exchange) const
{
    return m_global.SplitSymbolExchange(symbol, base, exchange);
}

INT_PTR CFamilyContext::DoModalDialog(CDialog* dialog, bool track) const { return m_global.DoModalDialog(dialog, track); }
INT_PTR CFamilyContext::DoModalSheet(CPropertySheet& sheet) const { return m_global.DoModalSheet(sheet); }
// The global's answer is passed up as it is; a false result is neither retried nor logged here,
// which leaves handling it to the caller.
bool CFamilyContext::SendToServer(CBaseMsg* msg) const { return m_global.SendToServer(msg); }
void CFamilyContext::WriteActivityLog(LPCTSTR text) const { m_global.WriteActivityLog(text); }
void CFamilyContext::ExecuteFrameCommand(int code, CBaseFrame* frame) const { m_global.ExecuteFrameCommand(code, frame); }

void CFamilyContext::OpenLevelOne(bool fromLayout, const CLevelOneOpening& opening) const
{
    m_global.OpenLevelOne(fromLayout, opening);
}

// The strings are taken by value and moved on, which spares a second copy. After the forwarding
// call they must not be read again, so any code that needs symbol or account has to run before it.
void CFamilyContext::OpenLevelTwo(bool fromLayout, CString symbol, CString account) const
{
    m_global.OpenLevelTwo(fromLayout, std::move(symbol), std::move(account));
}

void CFamilyContext::OpenChart(int windowGroup, CString symbol) const { m_global.OpenChart(windowGroup, std::move(symbol)); }

void CFamilyContext::OpenOptionsOrderEntry(bool fromLayout, CString symbol, CString account, CString side, int qty) const
{
    m_global.OpenOptionsOrderEntry(fromLayout, std::move(symbol), std::move(account), std::move(side), qty);
}

void CFamilyContext::OpenDome(CString symbol, CString text, CString account, int qty) const
{
    m_global.OpenDome(std::move(symbol), std::move(text), std::move(account), qty);
}
