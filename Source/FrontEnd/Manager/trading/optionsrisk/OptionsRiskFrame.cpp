/*
 * Connects the options risk view to its window frame, the message stream and the cache. Creation
 * builds the list, the hidden totals bar and the status panes; registering then subscribes to
 * positions and has the view rebuild its rows from the cache. After that, pushed messages, replies
 * and cache notifications come in through the overrides and are mostly passed to View, which holds
 * the rows, the sort and the totals. View may be null, so the methods that use it test it first.
 * The commands work the other way, turning the selected row into a symbol for the global windows.
 */
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskFrame.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskView.h"
#include "FrontEnd/Messages/OpeningPositionMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

QEL_USE_RESOURCES(OptionsRisk);

namespace {

// One entry for each status bar pane. OnCreate sets up indexes 0 to 2, so a change in length here
// needs the same change there.
constexpr UINT Indicators[] = {0, 1, 2};
constexpr UINT StatusBarId = 0xE801;

// The English text stands in when the resource is missing or empty, so a message is not shown
// blank.
CString Text(UINT id, LPCTSTR english)
{
    const CString loaded = LoadResString(id);
    return loaded.IsEmpty() ? CString(english) : loaded;
}

} // namespace

// ------------------------------------------------------------- totals bar

BOOL COrTotalsBar::Create(CWnd* parent)
{
    if (!CPositionTotalsBar::Create(parent, CBRS_TOP | CBRS_BORDER_BOTTOM, BarId))
        return FALSE;
    // Adds to the styles already set; passing the flag alone would drop the others.
    List.SetExtendedStyle(List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    return TRUE;
}

// ------------------------------------------------------------------ frame

IMPLEMENT_DYNCREATE(COptionsRiskFrame, CPsListFrame)

BEGIN_MESSAGE_MAP(COptionsRiskFrame, CPsListFrame)
    ON_PS_LIST_FRAME_MESSAGES(optrisk::MenuBarCommand)
    ON_WM_LBUTTONDBLCLK()
    ON_COMMAND(optrisk::LevelOneCommand, &COptionsRiskFrame::OnNoAction)
    ON_COMMAND(optrisk::LevelTwoCommand, &COptionsRiskFrame::OnNoAction)
    ON_COMMAND(optrisk::TimeAndSalesCommand, &COptionsRiskFrame::OnTimeAndSales)
    ON_COMMAND(optrisk::ChartCommand, &COptionsRiskFrame::OnChart)
    ON_COMMAND(optrisk::ClassicChartCommand, &COptionsRiskFrame::OnClassicChart)
    ON_UPDATE_COMMAND_UI(optrisk::LevelOneCommand, &COptionsRiskFrame::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(optrisk::LevelTwoCommand, &COptionsRiskFrame::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(optrisk::TimeAndSalesCommand, &COptionsRiskFrame::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(optrisk::ClassicChartCommand, &COptionsRiskFrame::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI_RANGE(SC_SIZE, SC_RESTORE, &COptionsRiskFrame::OnUpdateSystemCommand)
END_MESSAGE_MAP()

COptionsRiskFrame::COptionsRiskFrame() : CPsListFrame(optrisk::Kind, _T("OptionsRisk"))
{
    IndicatorPane = 2; // the messenger pane
    TickMask = 0;
    MenuBarId = optrisk::MenuId;
}

COptionsRiskFrame::~COptionsRiskFrame() { TickMask = 0; }

BOOL COptionsRiskFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // The place goes into cs before the base class and the window's creation read it.
    TakeSavedPlace(cs, optrisk::DefaultWidth, optrisk::DefaultHeight);
    ReadFrameBars(*this, LastStateIni());
    return CBaseFrame::PreCreateWindow(cs);
}

BOOL COptionsRiskFrame::PreTranslateMessage(MSG* pMsg)
{
    // Escape ends a row move or a band selection, and goes no further.
    if (TranslateListKeys(pMsg, true))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

int COptionsRiskFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Passed as a callback, so CreateListWindow decides when the totals bar is made. The bar
    // starts hidden although it is created docked at the top.
    const auto bars = [this] {
        if (!TotalsBar.Create(this))
            return false;
        TotalsBar.ShowWindow(SW_HIDE);
        return true;
    };
    // Returning -1 from the create handler makes Windows destroy the frame, so the pane setup
    // below runs only on a complete window.
    if (CreateListWindow(lpCreateStruct, StatusBarId, Indicators, static_cast<int>(std::size(Indicators)), bars) == -1)
        return -1;
    // The stretching pane takes the success texts that OnReplyMsg writes.
    StatusBar.SetPaneInfo(0, 0, SBPS_STRETCH, 0);
    {
        // Pane 1 shows the view's entry count and is sized for six digits. The inner block
        // releases the device context as soon as the text is measured.
        CClientDC dc(this);
        StatusBar.SetPaneInfo(1, 1, SBPS_NORMAL, dc.GetTextExtent(_T("999,999 Entries")).cx);
    }
    // Index 2 is the pane the constructor stored in IndicatorPane; the two must agree.
    StatusBar.SetPaneInfo(2, 2, SBPS_NORMAL, 15);
    return 0;
}

// The template gives the window its icons after the window is made: the
// window's own icons (1890) go in their place then.
BOOL COptionsRiskFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CBaseFrame::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    ReplaceIcons(optrisk::IconId);
    return TRUE;
}

void COptionsRiskFrame::SetWindowTitle(const CString& title)
{
    const CGlobal* global = CGlobal::Instance();
    const CString label = global != nullptr ? global->Settings.TitleLabel : CString();
    // With the label "Desk" and the title "Options Risk" the caption reads "Desk - Options Risk";
    // an empty label adds no separator.
    CBaseFrame::SetWindowTitle(label.IsEmpty() ? title : label + _T(" - ") + title);
}

void COptionsRiskFrame::ApplySortInterval()
{
    // Cleared first, so a frame without a view is left with no tick class.
    TickMask = 0;
    if (View == nullptr)
        return;
    Resort();
    TickMask = SortIntervalMask(View->m_sortInterval);
}

CPsListView* COptionsRiskFrame::ListView() const { return View; }

// A negative sort column means unsorted, and the rows stay as they are. This calls SortRows
// directly, not the view's own Resort, so the header's sort marks are left alone.
void COptionsRiskFrame::Resort()
{
    if (View != nullptr && View->m_sortColumn >= 0)
        View->SortRows(View->m_sortColumn, View->m_sortAscending);
}

// ----------------------------------------------------------- the protocol

void COptionsRiskFrame::RegisterForUpdates()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    RegisterPositions();
    // RebuildRows adds only items whose key has no row yet and then filters every row again, so
    // registering twice makes no duplicates.
    if (View != nullptr)
        View->RebuildRows();
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void COptionsRiskFrame::RegisterPositions() { SubscribeEveryAccount(*this, static_cast<int>(MsgTypes::PositionMsg)); }

void COptionsRiskFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM record)
{
    if (msg == nullptr || View == nullptr)
        return;
    // The message type alone decides what record is cast to, so a sender must pair each type with
    // its matching record.
    switch (msg->MsgType) {
    case static_cast<int>(MsgTypes::PositionMsg): View->OnPositionMsg(msg, reinterpret_cast<CPositionItemEx*>(record)); break;
    case static_cast<int>(MsgTypes::StationConfigMsg):
        View->Invalidate();
        View->UpdateWindow();
        break;
    case static_cast<int>(MsgTypes::AcctUpdateMsg): View->OnAcctUpdateMsg(msg, reinterpret_cast<CAcctItem*>(record)); break;
    default: break;
    }
}

void COptionsRiskFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr)
        return;
    const CString caption = Text(518, _T("Options Risk"));
    const auto status = [this](const CString& text) {
        if (StatusBar.GetSafeHwnd() != nullptr)
            StatusBar.SetPaneText(0, text);
    };
    switch (reply->MsgType) {
    // A request type arriving as a reply means the request was refused; the reply types further
    // down can report either outcome.
    case static_cast<int>(MsgTypes::OpeningPositionMaintRqstMsg):
        ShowAppMessageBox(this, Text(6321, _T("Opening position adjustment request rejected.")), caption,
                          MB_OK | MB_ICONWARNING);
        break;
    case static_cast<int>(MsgTypes::ConversionMaintRqstMsg):
        ShowAppMessageBox(this, Text(6322, _T("Conversion adjustment request rejected.")), caption, MB_OK | MB_ICONWARNING);
        break;
    case static_cast<int>(MsgTypes::OpeningPositionMaintRplyMsg):
        // Only a reject reason refuses; ordinary reasons go with a success.
        if (!reply->RejectReasons.empty())
            ShowAppMessageBox(this, Text(6321, _T("Opening position adjustment request rejected.")), caption,
                              MB_OK | MB_ICONWARNING);
        else
            status(Text(6323, _T("Opening position adjusted successfully")));
        break;
    case static_cast<int>(MsgTypes::ConversionMaintRplyMsg): {
        // Here the text itself is the result: any text is shown as a warning, and an empty one
        // means success.
        const CString text(static_cast<CConversionMaintRplyMsg*>(reply)->Text);
        if (!text.IsEmpty())
            ShowAppMessageBox(this, text, caption, MB_OK | MB_ICONWARNING);
        else
            status(Text(6324, _T("Conversion adjusted successfully")));
        break;
    }
    default: break;
    }
}

void COptionsRiskFrame::RefreshStatusBar()
{
    if (StatusBar.GetSafeHwnd() == nullptr)
        return;
    // Has the panes update now instead of at the next idle time; UpdateWindow then paints them at
    // once.
    StatusBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    StatusBar.UpdateWindow();
}

void COptionsRiskFrame::OnCacheRecalculated()
{
    // False re-filters only rows with positions whose quote record is unknown or marked updated,
    // or that have a recalculated position.
    if (View != nullptr)
        View->OnRecalc(false);
}

void COptionsRiskFrame::OnOptionValuesRecalculated()
{
    // True re-filters every row that holds positions, whatever its marks.
    if (View != nullptr)
        View->OnRecalc(true);
}

void COptionsRiskFrame::OnFeesChanged()
{
    if (View == nullptr)
        return;
    // Sums without re-filtering, so a fee change alters figures but not which rows are listed.
    View->RecalcTotals(false);
    View->Repaint(true, true);
}

void COptionsRiskFrame::OnItemInfo(LPARAM first, LPARAM second)
{
    const auto* key = reinterpret_cast<const CString*>(first);
    auto* item = reinterpret_cast<CItemInfo*>(second);
    // The row keeps this pointer, not a copy of the item. If the key already has a row, only its
    // item is replaced.
    if (View != nullptr && key != nullptr && item != nullptr)
        View->AddItemRow(*key, item);
}

void COptionsRiskFrame::OnAccountReply()
{
    // Rows with an underlying stay under their keys but lose their item and quote pointers; a
    // later OnItemInfo with the same key attaches an item again.
    if (View != nullptr)
        View->DetachRows();
}

void COptionsRiskFrame::OnLoggedIn()
{
    if (View != nullptr) {
        // The list goes first because its items hold pointers to the rows that DeleteAllRows
        // frees.
        View->GetListCtrl().DeleteAllItems();
        View->DeleteAllRows();
    }
    RegisterForUpdates();
}

// Gives the underlying of the one selected row. No selection, several rows or a row without an
// item give an empty string, on which the commands below do nothing.
CString COptionsRiskFrame::GetSymbol() const
{
    if (View == nullptr || View->GetSafeHwnd() == nullptr)
        return CString();
    CListCtrl& list = View->GetListCtrl();
    if (list.GetSelectedCount() != 1)
        return CString();
    const CPosRow* row = View->RowAt(list.GetSelectionMark());
    return row != nullptr && row->ItemInfo != nullptr ? row->ItemInfo->Underlying : CString();
}

// ------------------------------------------------------------- commands

void COptionsRiskFrame::OnUpdateRowCommand(CCmdUI* pCmdUI)
{
    const CPosRow* row = View != nullptr && View->GetSafeHwnd() != nullptr ? View->SingleSelectedRow() : nullptr;
    pCmdUI->Enable(row != nullptr && row->ItemInfo != nullptr);
}

void COptionsRiskFrame::OnTimeAndSales()
{
    const CString symbol = GetSymbol();
    if (CGlobal* global = CGlobal::Instance(); global != nullptr && !symbol.IsEmpty())
        global->OpenTimeAndSales(LinkGroup, symbol);
}

void COptionsRiskFrame::OnChart()
{
    const CString symbol = GetSymbol();
    if (CGlobal* global = CGlobal::Instance(); global != nullptr && !symbol.IsEmpty())
        global->OpenChart(LinkGroup, symbol);
}

void COptionsRiskFrame::OnClassicChart()
{
    const CString symbol = GetSymbol();
    if (CGlobal* global = CGlobal::Instance(); global != nullptr && !symbol.IsEmpty())
        global->LaunchChart(symbol);
}

void InstallOptionsRiskWindow()
{
    // The frame is registered by runtime class, which is why it needs DYNCREATE and a constructor
    // without arguments.
    SetWindowKindClasses(optrisk::Kind, RUNTIME_CLASS(COptionsRiskFrame), RUNTIME_CLASS(COptionsRiskView));
}
