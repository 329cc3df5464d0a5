/*
 * Builds the window around the list view and passes outside events on to it. Registration
 * subscribes first and then has the view load its rows; after that, quote replies bind quotes
 * again, recalculations refresh the figures, and a coming release of cache records makes the view
 * drop them. View can be null, so the handlers test it before use. The commands on a row share
 * SelectedPositionRow, which both enables them and supplies the row they act on, so the two can't
 * disagree.
 */
#include "FrontEnd/Manager/trading/positions/GlobalPsFrame.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsView.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/TradeAllocMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

QEL_USE_RESOURCES(GlobalPs);
QEL_USE_RESOURCES(PositionSummary);
QEL_USE_RESOURCES(ListMenus);

namespace {

constexpr UINT Indicators[] = {2, 0xE711, 0xE710, 0xE70E, 0xE70F, 0xE706};
constexpr UINT StatusBarId = 0xE801;

// Loads a resource text, with the English one as the fallback when the resource is missing or
// empty.
CString Text(UINT id, LPCTSTR english)
{
    const CString loaded = LoadResString(id);
    return loaded.IsEmpty() ? CString(english) : loaded;
}

} // namespace

// ------------------------------------------------------------- totals bar

BOOL CGlobalPsTotalsBar::Create(CWnd* parent) { return CPositionTotalsBar::Create(parent, CBRS_TOP | CBRS_BORDER_BOTTOM); }

// ------------------------------------------------------------------ frame

IMPLEMENT_DYNCREATE(CGlobalPsFrame, CPositionListFrame)

BEGIN_MESSAGE_MAP(CGlobalPsFrame, CPositionListFrame)
    ON_PS_LIST_FRAME_MESSAGES(gpsum::MenuBarCommand)
    ON_KIND_FRAME_SYSTEM_COMMANDS(CGlobalPsFrame)
    ON_COMMAND_EX(gpsum::LevelOneCommand, &CGlobalPsFrame::OnOrderWindowEx)
    ON_COMMAND_EX(gpsum::LevelTwoCommand, &CGlobalPsFrame::OnOrderWindowEx)
    ON_COMMAND(gpsum::TimeAndSalesCommand, &CGlobalPsFrame::OnTimeAndSales)
    ON_COMMAND(gpsum::ChartCommand, &CGlobalPsFrame::OnChart)
    ON_COMMAND(gpsum::ClassicChartCommand, &CGlobalPsFrame::OnClassicChart)
    ON_UPDATE_COMMAND_UI(gpsum::LevelOneCommand, &CGlobalPsFrame::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(gpsum::LevelTwoCommand, &CGlobalPsFrame::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(gpsum::TimeAndSalesCommand, &CGlobalPsFrame::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(gpsum::ChartCommand, &CGlobalPsFrame::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(gpsum::ClassicChartCommand, &CGlobalPsFrame::OnUpdateRowCommand)
END_MESSAGE_MAP()

CGlobalPsFrame::CGlobalPsFrame() : CPositionListFrame(gpsum::Kind, _T("GlobalPosSum"))
{
    TickMask = 0;
    MenuBarId = gpsum::MenuId;
    KeepsOwnSection = true;
}

CGlobalPsFrame::~CGlobalPsFrame() { TickMask = 0; }

BOOL CGlobalPsFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    TakeSavedPlace(cs, gpsum::DefaultWidth, gpsum::DefaultHeight);
    // One number read is enough to apply the saved state; with none, ShowTitle and ShowMenu keep
    // their values. A stored "0,1,0,0" hides the title and shows the menu, and the last two
    // numbers are not used here.
    if (int bars[4] = {1, 1, 0, 0}; ReadControlBarNumbers(SectionName, LastStateIni(), bars, _T("1,1,0,0")) >= 1) {
        ShowTitle = bars[0] != 0;
        ShowMenu = bars[1] != 0;
    }
    // Set after the saved state has been read and before the base class goes on, so no stored
    // value can bring the status bar back.
    ShowStatus = false;
    return CBaseFrame::PreCreateWindow(cs);
}

BOOL CGlobalPsFrame::PreTranslateMessage(MSG* pMsg)
{
    // Escape ends a row move or a band selection before a hot key on
    // Escape can fire, and goes no further.
    if (TranslateListKeys(pMsg, true))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

int CGlobalPsFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The totals bar is made through a callback, which lets CreateListWindow choose its moment
    // among the other parts of the window.
    return CreateListWindow(lpCreateStruct, StatusBarId, Indicators, static_cast<int>(std::size(Indicators)),
                            [this] { return TotalsBar.Create(this) != FALSE; });
}

CPsListView* CGlobalPsFrame::ListView() const { return View; }

// The same view as ListView returns, under its other base class; both give null while there is no
// view.
CPositionRows* CGlobalPsFrame::PositionRows() const { return View; }

void CGlobalPsFrame::Resort()
{
    if (View != nullptr)
        View->Resort();
}

// ----------------------------------------------------------- the protocol

void CGlobalPsFrame::RegisterForUpdates()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    // Subscribing comes before loading, so that a change arriving after the rows are read is
    // already covered. This also runs at each login, so it must bear being repeated.
    SubscribeEveryAccount(*this, static_cast<int>(MsgTypes::PositionMsg));
    if (View != nullptr)
        View->LoadRows();
    // Brings buttons and other command states in the child windows up to date at once, without
    // waiting for the next idle time.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void CGlobalPsFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr)
        return;
    // The message type decides what the reply really is, so the cast to CTradeAllocRqstMsg is
    // valid only inside its own case.
    switch (reply->MsgType) {
    case static_cast<int>(MsgTypes::QuoteRplyMsg):
        if (View != nullptr)
            View->BindQuotes();
        break;
    case static_cast<int>(MsgTypes::TradeAllocRqstMsg):
        ShowAppMessageBox(this, CString(static_cast<CTradeAllocRqstMsg*>(reply)->Text), Text(3954, _T("Allocate")),
                          MB_OK | MB_ICONERROR);
        break;
    default: break; // no position maintenance from this window
    }
}

void CGlobalPsFrame::OnCacheRecalculated() { OnPositionsRecalculated(); }

void CGlobalPsFrame::OnPositionsRecalculated()
{
    if (View != nullptr)
        View->RefreshAfterRecalc();
}

void CGlobalPsFrame::OnAccountAliasChanged()
{
    // GetCellText asks the settings for the alias each time, so a redraw is enough to show the new
    // one.
    if (View != nullptr)
        View->RedrawRows(true, true, true);
}

void CGlobalPsFrame::OnCacheRecordsFreeing()
{
    // Rows hold pointers to cache records, not copies. They must be let go before the records are
    // freed, or the next paint would read freed memory.
    if (View != nullptr)
        View->DropCacheRecords();
}

CString CGlobalPsFrame::GetSymbol() const
{
    // The first selected row's, however many are selected.
    if (View == nullptr || View->GetSafeHwnd() == nullptr)
        return CString();
    // With nothing selected GetNextItem gives -1, and RowAt is relied on to return null for it. A
    // row without a symbol key gives an empty symbol.
    const CPosRow* row = View->RowAt(View->GetListCtrl().GetNextItem(-1, LVNI_SELECTED));
    return row != nullptr && row->Item != nullptr && !row->SymbolKey.IsEmpty() ? CString(row->Item->Sym) : CString();
}

// ------------------------------------------------------------- commands

const CPosRow* CGlobalPsFrame::SelectedPositionRow() const
{
    if (View == nullptr || View->GetSafeHwnd() == nullptr)
        return nullptr;
    auto& list = View->GetListCtrl();
    // Stricter than GetSymbol: with two rows selected this gives null and the row commands are
    // greyed, while GetSymbol still reports the first row.
    if (list.GetSelectedCount() != 1)
        return nullptr;
    const CPosRow* row = View->RowAt(list.GetNextItem(-1, LVNI_SELECTED));
    return row != nullptr && row->Item != nullptr && !row->SymbolKey.IsEmpty() ? row : nullptr;
}

// One handler serves the order window, time and sales and chart commands, since all of them need
// the same single row.
void CGlobalPsFrame::OnUpdateRowCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(SelectedPositionRow() != nullptr); }

BOOL CGlobalPsFrame::OnOrderWindowEx(UINT id)
{
    // The id picks the kind of order window: true for LevelOneCommand, false for LevelTwoCommand.
    // Without a suitable row nothing opens, but the command still counts as handled.
    if (const CPosRow* row = SelectedPositionRow(); row != nullptr && !row->IsAccountRow)
        OpenOrderWindowFor(*row, id == gpsum::LevelOneCommand, nullptr);
    return TRUE;
}

void CGlobalPsFrame::OnTimeAndSales()
{
    const CPosRow* row = SelectedPositionRow();
    // The selection is read again when the command runs, so a missing row simply opens nothing.
    if (CGlobal* global = CGlobal::Instance(); global != nullptr && row != nullptr)
        global->OpenTimeAndSales(LinkGroup, row->SymbolKey);
}

void CGlobalPsFrame::OnChart()
{
    OpenChartOf(CPositionSummaryView::ChartSymbolOf(SelectedPositionRow()), false);
}

void CGlobalPsFrame::OnClassicChart()
{
    // Takes the same path as OnChart; only the last argument differs.
    OpenChartOf(CPositionSummaryView::ChartSymbolOf(SelectedPositionRow()), true);
}

void InstallGlobalPositionSummaryWindow()
{
    // Windows of this kind are created from the two runtime classes stored here, so this has to
    // run before the first one is opened.
    SetWindowKindClasses(gpsum::Kind, RUNTIME_CLASS(CGlobalPsFrame), RUNTIME_CLASS(CGlobalPsView));
}
