/*
 * Builds and runs a frame window around an imbalance list, with a symbol bar above it and a status
 * bar of buy and sell totals. PreCreateWindow reads the saved bar flags, OnCreate builds the parts
 * from them, and RegisterForUpdates then fills the symbol box, subscribes to alerts and loads the
 * rows. Alerts go straight to the view, while the list's refresh waits for the next OnTick2s.
 * MultiSym decides whether a symbol from the box, a link or a key replaces the current one or
 * joins the view's list. Handlers test View and the box's window handle first, because some can
 * run before these exist.
 */
#include "FrontEnd/Manager/market/imbalance/ImbMonFrame.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/framework/controls/GuiFormatWide.h"
#include "FrontEnd/Manager/market/imbalance/ImbMonView.h"
#include "FrontEnd/Manager/market/imbalance/ImbalanceIds.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Manager/market/SymbolListDlg.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cwchar>

QEL_USE_RESOURCES(Imbalance);

namespace {
constexpr int DefaultWidth = 600, DefaultHeight = 640;
constexpr int TwoSecondTick = 0x04;
// Serves both Subscribe and OnUpdateMsg, so a type added here is registered for and recognised on
// arrival in one step.
constexpr MsgTypes AlertTypes[] = {MsgTypes::Alert2Msg, MsgTypes::NasdaqAlertMsg, MsgTypes::BovespaAlertMsg,
                                   MsgTypes::TmxAlertMsg, MsgTypes::ArcaAlertMsg};

bool IsImbalanceAlert(int type)
{
    for (MsgTypes alert : AlertTypes)
        if (alert == type)
            return true;
    return false;
}
} // namespace

// The plain command numbers below are repeated as LevelOneCommand to ClassicChartCommand further
// down; both places must change together, or the handlers open windows under ids the menu does not
// send.
IMPLEMENT_DYNCREATE(CImbMonFrame, CSwListFrame)

BEGIN_MESSAGE_MAP(CImbMonFrame, CSwListFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_ACTIVATE()
    ON_CONTROL(CBN_SELENDOK, imbmon::SymbolBoxId, &CImbMonFrame::OnSymbolChosen)
    ON_CONTROL(CBN_KILLFOCUS, imbmon::SymbolBoxId, &CImbMonFrame::OnSymbolLeft)
    ON_COMMAND(imbmon::MultipleId, &CImbMonFrame::OnMultiple)
    ON_UPDATE_COMMAND_UI(imbmon::SymbolBoxId, &CImbMonFrame::OnUpdateSymbolBox)
    ON_UPDATE_COMMAND_UI(imbmon::MultipleId, &CImbMonFrame::OnUpdateMultiple)
    ON_UPDATE_COMMAND_UI(imbmon::SymbolListId, &CImbMonFrame::OnUpdateSymbolList)
    ON_COMMAND(imbmon::SymbolListId, &CImbMonFrame::OnSymbolList)
    ON_COMMAND(32892, &CImbMonFrame::OnLevelOne)
    ON_COMMAND(32882, &CImbMonFrame::OnLevelTwo)
    ON_COMMAND(32808, &CImbMonFrame::OnTimeAndSales)
    ON_COMMAND(33391, &CImbMonFrame::OnChart)
    ON_COMMAND(32817, &CImbMonFrame::OnClassicChart)
    ON_UPDATE_COMMAND_UI(32892, &CImbMonFrame::OnUpdateSymbolWindow)
    ON_UPDATE_COMMAND_UI(32882, &CImbMonFrame::OnUpdateSymbolWindow)
    ON_UPDATE_COMMAND_UI(32808, &CImbMonFrame::OnUpdateSymbolWindow)
    ON_UPDATE_COMMAND_UI(33391, &CImbMonFrame::OnUpdateSymbolWindow)
    ON_UPDATE_COMMAND_UI(32817, &CImbMonFrame::OnUpdateSymbolWindow)
    ON_COMMAND(32803, &CImbMonFrame::OnSymbolBarCommand)
    ON_UPDATE_COMMAND_UI(32803, &CImbMonFrame::OnUpdateSymbolBarCommand)
END_MESSAGE_MAP()

CImbMonFrame::CImbMonFrame() : CSwListFrame(imbmon::Kind, imbmon::MenuId, _T("ImbalanceMonitor"))
{
    TickMask = TwoSecondTick;
}

CImbMonFrame::~CImbMonFrame() = default;

BOOL CImbMonFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    const CString ini = LastStateIni();
    TakeSavedPlace(cs, DefaultWidth, DefaultHeight);
    // "caption,menu,symbol bar,status bar,heading": a missing field is 0,
    // the heading's 1.
    int fields[5] = {0, 0, 0, 0, 1};
    // With no saved key the text "1,1,0,1,1" applies: everything shown but the symbol bar. A saved
    // "1,0,1" gives title on, menu off, symbol bar on, status bar off and, from the preset array,
    // heading on.
    ReadSectionNumbers(SectionName, _T("ControlBars"), ini, fields, L"%d,%d,%d,%d,%d", _T("1,1,0,1,1"));
    ShowTitle = fields[0] != 0;
    ShowMenu = fields[1] != 0;
    ShowSymbolBar = fields[2] != 0;
    ShowStatus = fields[3] != 0;
    ShowHeading = fields[4] != 0;
    // Calls CBaseFrame directly, not the base class CSwListFrame, so anything the latter does at
    // this step is bypassed; OnCreate does the same and calls CreateListFrame itself.
    return CBaseFrame::PreCreateWindow(cs);
}

int CImbMonFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Each failing step returns -1, which makes Windows destroy the half-built window.
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    ApplySavedPlace();
    if (CreateListFrame(lpCreateStruct) == -1)
        return -1;
    // The symbol box is a control of this bar's template, so the bar must exist before
    // SubclassDlgItem can attach SymbolBox to it.
    if (!SymbolBar.Create(this, imbmon::SymbolBarTemplate, WS_CHILD | WS_VISIBLE | CBRS_TOP, imbmon::SymbolBarId,
                          static_cast<int>(imbmon::SymbolBoxId)))
        return -1;
    // Init and UpdateSymbolBoxColour do nothing while this back pointer is null.
    SymbolBar.Frame = this;
    SymbolBar.m_crEdit = SymbolBar.BoxColour;
    SymbolBar.UpdateEditBrush();
    SymbolBox.SubclassDlgItem(imbmon::SymbolBoxId, &SymbolBar);
    SymbolBox.LimitText(30);
    // The bar is created even when it is to stay hidden: links and saved symbols still go through
    // its box, and the toggle command only has to show it.
    if (!ShowSymbolBar)
        ShowControlBar(&SymbolBar, FALSE, FALSE);
    // Four panes: the buy total, the sell total, a stretching one and the
    // connection icon.
    static constexpr UINT Indicators[] = {imbmon::BuyIndicator, imbmon::SellIndicator, 2, 59142};
    if (!StatusBar.SetIndicators(Indicators, 4))
        return -1;
    UINT id = 0, style = 0;
    int width = 0;
    // The totals panes draw their histograms themselves.
    StatusBar.GetPaneInfo(0, id, style, width);
    // SetPaneInfo replaces id, style and width together, so the current values are fetched first
    // and the owner-draw bit is added to them.
    StatusBar.SetPaneInfo(0, id, style | SBPS_OWNERDRAW, 200);
    StatusBar.GetPaneInfo(1, id, style, width);
    StatusBar.SetPaneInfo(1, id, style | SBPS_OWNERDRAW, 200);
    StatusBar.GetPaneInfo(2, id, style, width);
    // The old style is dropped here on purpose of layout: this pane takes whatever width the three
    // fixed panes leave.
    StatusBar.SetPaneInfo(2, id, SBPS_STRETCH | SBPS_NOBORDERS, 0);
    StatusBar.GetPaneInfo(3, id, style, width);
    StatusBar.SetPaneInfo(3, id, style, 15);
    // Buy is right-aligned and sell left-aligned, so the two figures meet at the border between
    // their panes.
    StatusBar.SetTextFormat(0, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    StatusBar.SetTextFormat(1, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // The messenger's pane (its double click too) is pane 3 here.
    IndicatorPane = 3;
    if (!ShowStatus)
        StatusBar.ShowWindow(SW_HIDE);
    return 0;
}

CWnd* CImbMonFrame::ListView() const { return View; }

// The given title gets through only when a single symbol is current. In multiple mode a filled
// list shows the "multiple" text and an empty one the "all" text, so callers pass an empty string
// just to have the title worked out again.
void CImbMonFrame::SetWindowTitle(const CString& title)
{
    CString shown = title;
    if (MultiSym != 0)
        shown = LoadResString(View != nullptr && !View->SymbolList.empty() ? IDS_IMB_MULTIPLE : IDS_IMB_ALL);
    else if (CurrentSymbol.IsEmpty())
        shown = LoadResString(IDS_IMB_ALL);
    CBaseFrame::SetWindowTitle(shown);
}

void CImbMonFrame::RegisterForUpdates()
{
    // The bar comes first, so that the saved symbol or mode is already applied when
    // SubscribeAndReload loads the rows.
    SymbolBar.Init();
    if (SymbolBox.GetSafeHwnd() != nullptr)
        SymbolBox.SetFocus();
    SetWindowTitle(CString());
    SubscribeAndReload();
    // Brings the bar's buttons and the box colour up to date now, without waiting for the next
    // idle time.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void CImbMonFrame::Subscribe()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CRegisterMsg alerts;
    alerts.Registering = true;
    // The registration names this one object and no symbols; narrowing to the chosen symbols is
    // left to the view.
    alerts.AddObject("-ALERT-");
    for (MsgTypes type : AlertTypes)
        alerts.AddMsgType(type);
    global->Services.SendRegistration(&alerts, this, false);
}

// Also serves RefreshData, so a manual refresh sends the registration again as well as reloading.
void CImbMonFrame::SubscribeAndReload()
{
    Subscribe();
    if (View != nullptr)
        View->ReloadRows(true);
}

void CImbMonFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM)
{
    if (msg == nullptr || View == nullptr)
        return;
    const int type = msg->MsgType;
    if (type == MsgTypes::StationConfigMsg) {
        View->ReloadRows(true);
    } else if (IsImbalanceAlert(type)) {
        // Marks the list as stale without refreshing it: fifty alerts between two ticks mean fifty
        // OnAlert calls but one RefreshRows.
        AlertsPending = true;
        View->OnAlert(*msg);
    }
}

void CImbMonFrame::OnTick2s()
{
    // While there is no view the flag stays set, so the refresh is put off and not lost.
    if (!AlertsPending || View == nullptr)
        return;
    View->RefreshRows();
    AlertsPending = false;
}

// The reply serves only as a signal; its content is not read here.
void CImbMonFrame::OnMdxListReply(CBaseMsg*)
{
    if (View != nullptr)
        View->ReloadRows(false);
}

void CImbMonFrame::RefreshData() { SubscribeAndReload(); }

CString CImbMonFrame::GetSymbol() const { return View != nullptr ? View->GetCurrentSymbol() : CString(); }

void CImbMonFrame::UpdateImbalanceTotals(const imbmon::Totals& totals)
{
    // Totals that come while the status bar is hidden are dropped, not kept for later.
    if (StatusBar.GetSafeHwnd() == nullptr || !StatusBar.IsWindowVisible())
        return;
    const long long scale = totals.Scale();
    // The bars in thousandths of the scale, so that 64-bit sums fit.
    const auto share = [scale](long long value) { return static_cast<int>(value * 1000 / scale); };
    StatusBar.SetHistogramValues(0, share(totals.buy), 1000);
    StatusBar.SetHistogramValues(1, share(-totals.sell), 1000);
    StatusBar.SetPaneText(0, FormatQty64(totals.buy, true, false));
    // Sell totals are held as negative numbers and negated for both bar and text. The leading
    // space keeps the left-aligned figure off the pane's edge.
    StatusBar.SetPaneText(1, _T(" ") + FormatQty64(-totals.sell, true, false));
    StatusBar.Invalidate();
}

void CImbMonFrame::ApplyTotalsColours()
{
    if (View == nullptr || StatusBar.GetSafeHwnd() == nullptr)
        return;
    const auto& c = View->Colours;
    StatusBar.SetHistogram(0, true, false, c[CImbMonView::BuyBack], c[CImbMonView::BuyBack]);
    StatusBar.SetHistogram(1, true, true, c[CImbMonView::SellBack], c[CImbMonView::SellBack]);
    StatusBar.SetTextColor(0, c[CImbMonView::BuyText]);
    StatusBar.SetTextColor(1, c[CImbMonView::SellText]);
}

void CImbMonFrame::WriteControlBars(const CString& section) const
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    // Style and menu can be asked only of an existing window; before creation both are written as
    // 0. The field order must match the one PreCreateWindow reads.
    const bool created = GetSafeHwnd() != nullptr;
    CString bars;
    bars.Format(_T("%d,%d,%d,%d,%d"), created && (GetStyle() & WS_CAPTION) != 0 ? 1 : 0,
                created && GetMenu() != nullptr ? 1 : 0, ShowSymbolBar ? 1 : 0,
                StatusBar.GetSafeHwnd() != nullptr && StatusBar.IsWindowVisible() ? 1 : 0, ShowHeading ? 1 : 0);
    WritePrivateProfileString(section, _T("ControlBars"), bars, global->LastStateIni);
}

void CImbMonFrame::WriteSettings(bool)
{
    if (View == nullptr)
        return;
    // Saves twice, with each value of the flag, whereas WriteClosedSettings makes only the first
    // of these saves.
    View->SaveViewSettings(false);
    View->SaveViewSettings(true);
}

void CImbMonFrame::WriteClosedSettings()
{
    if (View != nullptr)
        View->SaveViewSettings(false);
}

void CImbMonFrame::CloseFrame()
{
    SaveOnClose = false;
    // The window the user closes becomes the template of the next (the
    // kind frame's close).
    OnClose();
}

// ------------------------------------------------------------ symbol bar

void CImbMonSymbolBar::Init()
{
    CGlobal* global = CGlobal::Instance();
    if (Frame == nullptr || Frame->View == nullptr || Frame->SymbolBox.GetSafeHwnd() == nullptr || global == nullptr)
        return;
    CSymbolCombo& box = Frame->SymbolBox;
    // The button must be set before OnMultipleClicked, which reads MultiSym back from it;
    // otherwise the saved mode would be overwritten by the button's initial state.
    CheckDlgButton(imbmon::MultipleId, Frame->MultiSym != 0 ? BST_CHECKED : BST_UNCHECKED);
    Frame->OnMultipleClicked();
    box.SetAutoComplete(global->Settings.SymAutoComplete);
    // A template section takes the symbol already in CurrentSymbol, and an ordinary one reads its
    // saved "Symbol" key. Multiple mode stops here, as OnMultipleClicked has already dealt with
    // the list.
    if (Frame->IsTemplateSection())
        box.SetWindowText(Frame->CurrentSymbol);
    else if (Frame->MultiSym != 0)
        return;
    else
        box.SetWindowText(
            GetPrivateProfileString(Frame->SectionName, _T("Symbol"), _T(""), global->LastStateIni).Left(255));
    // ApplySymbol is given no symbol, so the box has to be filled before this call.
    Frame->View->ApplySymbol(false, false);
}

void CImbMonFrame::OnMultipleClicked()
{
    if (View == nullptr)
        return;
    // The button is the source of the mode and MultiSym its copy, so code that changes the mode
    // must set the button first.
    MultiSym = SymbolBar.IsDlgButtonChecked(imbmon::MultipleId) == BST_CHECKED ? 1 : 0;
    if (MultiSym != 0) {
        CurrentSymbol.Empty();
        View->AddListSymbol();
    } else {
        View->ApplySymbol(false, true);
    }
    if (SymbolBox.GetSafeHwnd() != nullptr) {
        SymbolBox.SetFocus();
        // Selects the whole text, so the next typed symbol replaces it.
        SymbolBox.SetEditSel(0, -1);
    }
}

void CImbMonFrame::OnMultiple() { OnMultipleClicked(); }

void CImbMonFrame::OnSymbolChosen()
{
    // In multiple mode choosing from the box or leaving it adds nothing; a symbol joins the list
    // on Enter, by a link or when the mode is switched on.
    if (MultiSym == 0 && View != nullptr)
        View->ApplySymbol(true, true);
}

void CImbMonFrame::OnSymbolLeft()
{
    if (MultiSym == 0 && View != nullptr)
        View->ApplySymbol(false, true);
}

void CImbMonFrame::OnUpdateSymbolBox(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    // The colour is checked at each command update, so it follows typing without a handler for
    // edit changes.
    SymbolBar.UpdateSymbolBoxColour();
}

void CImbMonFrame::OnUpdateMultiple(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CImbMonFrame::OnUpdateSymbolList(CCmdUI* pCmdUI) { pCmdUI->Enable(MultiSym != 0); }

namespace {

// The view's symbol list as the symbol list dialog edits it.
class CImbMonListOwner : public ISymbolListOwner {
public:
    explicit CImbMonListOwner(CImbMonFrame& frame) : m_frame(frame) {}
    std::vector<CString> ListedSymbols() const override
    {
        // Hands out a copy, so the dialog can edit freely and nothing changes until
        // TakeListedSymbols.
        return m_frame.View != nullptr ? m_frame.View->SymbolList : std::vector<CString>();
    }
    void TakeListedSymbols(const std::vector<CString>& symbols) override
    {
        if (m_frame.View == nullptr)
            return;
        // The window's list holds each symbol once, however often a loaded
        // stock list names it.
        std::vector<CString>& list = m_frame.View->SymbolList;
        // The argument must not be the view's own list, which is emptied before the argument is
        // read. First occurrences keep their order: A, B, A and an empty entry become A, B.
        list.clear();
        for (const CString& symbol : symbols)
            if (!symbol.IsEmpty() && std::find(list.begin(), list.end(), symbol) == list.end())
                list.push_back(symbol);
        m_frame.View->ListSymbolsInBox();
        m_frame.View->ApplyFilter();
        // The title depends on whether the list is empty, so it is set after the list has changed.
        m_frame.SetWindowTitle(CString());
    }

private:
    CImbMonFrame& m_frame;
};

} // namespace

void CImbMonFrame::OnSymbolList()
{
    CGlobal* global = CGlobal::Instance();
    if (MultiSym == 0 || View == nullptr || global == nullptr)
        return;
    // Declared before the dialog that uses it, so it outlives the dialog; it holds only a
    // reference to this frame.
    CImbMonListOwner owner(*this);
    CImbMonSymbolListDlg dialog(LoadResString(imbmon::MenuId), owner, this);
    global->DoModalDialog(&dialog, true);
}

void CImbMonSymbolBar::UpdateSymbolBoxColour()
{
    if (Frame == nullptr || Frame->SymbolBox.GetSafeHwnd() == nullptr)
        return;
    CString text;
    Frame->SymbolBox.GetWindowText(text);
    // The pending colour marks text that has not been applied yet. With "IBM" current, typing "IB"
    // turns the box to it, and applying or restoring the symbol turns it back. Multiple mode has
    // no single symbol to compare with and keeps the bar colour.
    const COLORREF colour =
        Frame->MultiSym != 0 || text == Frame->CurrentSymbol ? imbmon::BarColour : imbmon::PendingColour;
    // This runs at every command update, so without the early return the bar would be repainted
    // constantly.
    if (colour == BoxColour)
        return;
    BoxColour = colour;
    m_crEdit = colour;
    UpdateEditBrush();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

BOOL CImbMonFrame::PreTranslateMessage(MSG* pMsg)
{
    // Bit 30 is set when the key was already down, so a held key fires its hot key once and key
    // releases are passed over.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && (pMsg->lParam & (1 << 30)) == 0 &&
        TranslateViewHotKey(View, pMsg))
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && CycleWindowsByKey(*this, pMsg))
        return TRUE;
    // Keyboard messages normally go to the edit control inside the combo box, so both window
    // handles are compared.
    const bool inBox = SymbolBox.GetSafeHwnd() != nullptr &&
                       (pMsg->hwnd == SymbolBox.m_edit.GetSafeHwnd() || pMsg->hwnd == SymbolBox.GetSafeHwnd());
    if (pMsg->message == WM_KEYDOWN && inBox && pMsg->wParam == VK_RETURN && (pMsg->lParam & (1 << 30)) == 0) {
        SymbolBox.ShowDropDown(FALSE);
        if (View != nullptr) {
            if (MultiSym != 0)
                View->AddListSymbol();
            else
                View->ApplySymbol(false, true);
        }
        // Enter is used up here and does not reach the default handling.
        return TRUE;
    }
    // Backspace clears the whole box, not one character; the key is still passed on and then finds
    // the box empty.
    if (pMsg->message == WM_KEYDOWN && inBox && pMsg->wParam == VK_BACK)
        SymbolBox.SetWindowText(_T(""));
    return CSwListFrame::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------------ commands

namespace {
constexpr UINT LevelOneCommand = 32892, LevelTwoCommand = 32882, TimeSalesCommand = 32808, ChartCommand = 33391,
               ClassicChartCommand = 32817;
bool IsSymbolWindowCommand(UINT id)
{
    return id == LevelOneCommand || id == LevelTwoCommand || id == TimeSalesCommand || id == ChartCommand ||
           id == ClassicChartCommand;
}
} // namespace

void CImbMonFrame::OnLevelOne() { OpenSymbolWindow(LevelOneCommand); }
void CImbMonFrame::OnLevelTwo() { OpenSymbolWindow(LevelTwoCommand); }
void CImbMonFrame::OnTimeAndSales() { OpenSymbolWindow(TimeSalesCommand); }
void CImbMonFrame::OnChart() { OpenSymbolWindow(ChartCommand); }
void CImbMonFrame::OnClassicChart() { OpenSymbolWindow(ClassicChartCommand); }

void CImbMonFrame::OpenSymbolWindow(UINT id)
{
    CGlobal* global = CGlobal::Instance();
    const CString symbol = View != nullptr ? View->GetCurrentSymbol() : CString();
    // The id test matters because the switch treats any id without its own case as the classic
    // chart.
    if (global == nullptr || symbol.IsEmpty() || !IsSymbolWindowCommand(id))
        return;
    switch (id) {
    case LevelOneCommand: global->OpenLevelOne(false, symbol, CString(), nullptr, this); break;
    case LevelTwoCommand: global->OpenLevelTwo(false, symbol, CString()); break;
    case TimeSalesCommand: global->OpenTimeAndSales(0, symbol); break;
    case ChartCommand: global->OpenChart(0, symbol); break;
    default: global->LaunchChart(symbol); break;
    }
}

void CImbMonFrame::OnUpdateSymbolWindow(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(View != nullptr && View->GetCurrentRecord() != nullptr);
}

void CImbMonFrame::OnSymbolBarCommand()
{
    ShowSymbolBar = !ShowSymbolBar;
    ShowControlBar(&SymbolBar, ShowSymbolBar ? TRUE : FALSE, FALSE);
    // Lets the list take up or give back the bar's space.
    RecalcLayout();
}

void CImbMonFrame::OnUpdateSymbolBarCommand(CCmdUI* pCmdUI) { pCmdUI->SetCheck(ShowSymbolBar ? 1 : 0); }

void CImbMonFrame::LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR, void*, WORD)
{
    CGlobal* global = CGlobal::Instance();
    if (group != LinkGroup || View == nullptr || global == nullptr || SymbolBox.GetSafeHwnd() == nullptr)
        return;
    // A symbol containing ".O" anywhere is replaced by the accompanying text; the exchange part is
    // then split off and only the base goes into the box.
    const CString linked = symbol.Find(_T(".O")) >= 0 ? text : symbol;
    CString base, exchange;
    global->SplitSymbolExchange(linked, base, exchange);
    SymbolBox.SetWindowText(base);
    if (MultiSym != 0)
        View->AddListSymbol();
    else
        View->ApplySymbol(false, false);
}

void CImbMonFrame::OnSettingsChanged(void*, LPARAM)
{
    if (CGlobal* global = CGlobal::Instance(); global != nullptr && SymbolBox.GetSafeHwnd() != nullptr)
        SymbolBox.SetAutoComplete(global->Settings.SymAutoComplete);
    if (View != nullptr)
        View->Invalidate();
}

void CImbMonFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    // The test below also wants the frame enabled, since a modal dialog disables its owner and the
    // box must not take the focus then.
    CSwListFrame::OnActivate(nState, pWndOther, bMinimized);
    // Focus only from outside: a dialog of this frame keeps its own.
    if (nState != WA_INACTIVE && SymbolBox.GetSafeHwnd() != nullptr && !bMinimized &&
        (pWndOther == nullptr || pWndOther->GetParentFrame() != this) && IsWindowEnabled())
        SymbolBox.SetFocus();
}

void InstallImbalanceMonitorWindow()
{
    // Passing runtime classes means the frame is created dynamically, which relies on
    // IMPLEMENT_DYNCREATE and the constructor without arguments.
    SetWindowKindClasses(imbmon::Kind, RUNTIME_CLASS(CImbMonFrame), RUNTIME_CLASS(CImbMonView));
}
