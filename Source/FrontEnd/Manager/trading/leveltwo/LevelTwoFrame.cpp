/*
 * Runs one Level 2 window: it reads the saved placement and flags, creates eleven dialog bars
 * around a view, and passes commands, ticks, linked symbols and settings changes on to them. Work
 * goes in a fixed order: PreCreateWindow loads the keys, OnCreate makes the bars, and
 * RegisterForUpdates hides what the keys turn off, fills the lists and takes up a desk order. The
 * view holds the quote row and both grids, so most handlers test View and the row for null before
 * using them. Data arrivals only raise flags, which OnBlinkTimer turns into repaints. DeskOrder,
 * ThirdRow and ViewMode are the state the bars, the view and the commands share.
 */
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoValues.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Convert.h"
#include "FrontEnd/Manager/trading/ticket/HighlightListDlg.h"
#include "FrontEnd/Manager/trading/ticket/DestListEditor.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
#include "Platform/Core/Locale.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <cstdlib>

QEL_USE_RESOURCES(LevelTwo);
QEL_USE_RESOURCES(LevelTwoIcons);

namespace {

// The eleven bars: template, control id, style by layout, command.
struct BarRow {
    UINT Template;
    UINT Id;
    // OnCreate uses one of the two styles, by Settings.LevelTwoL2AtTop, and adds WS_CHILD and
    // WS_VISIBLE itself.
    DWORD Style;   // default layout
    DWORD StyleAtTop;
    UINT Command;
};
constexpr DWORD Top = CBRS_TOP, Bottom = CBRS_BOTTOM, Dynamic = CBRS_SIZE_DYNAMIC;
// These values index both Bars and the pointer array in OnCreate, so all three must keep the same
// order. A bar added to one only would be created with another bar's template and id.
enum BarIndex { BarLevelOne, BarOrderEntry, BarCanadian, BarOpenOrders, BarDesk, BarHotButton, BarExQuote, BarBbo,
                BarDepth, BarStatus, BarTodayClose, BarCount };
constexpr BarRow Bars[BarCount] = {
    {IDD_L2_LEVEL_ONE_BAR, 501, Top, Top, ID_L2_SYMBOL_BAR},
    {IDD_L2_ORDER_ENTRY_BAR, 502, Top, Bottom, ID_L2_ORDER_ENTRY_BAR},
    {IDD_L2_CANADIAN_BAR, 503, Top, Bottom, ID_L2_CANADIAN_BAR},
    {IDD_L2_OPEN_ORDERS_BAR, 504, Top | Dynamic, Bottom | Dynamic, ID_L2_OPEN_ORDERS_BAR},
    {IDD_L2_DESK_BAR, 505, Top, Bottom, ID_L2_DESK_BAR},
    {IDD_L2_HOT_BUTTON_BAR, 506, Top | Dynamic, Bottom | Dynamic, ID_L2_HOT_BUTTON_BAR},
    {IDD_L2_EX_QUOTE_BAR, 507, Top, Top, ID_L2_EX_QUOTE_BAR},
    {IDD_L2_BBO_BAR, 508, Top, Top, ID_L2_BBO_BAR},
    {IDD_L2_DEPTH_BAR, 509, Top, Top, ID_L2_DEPTH_BAR},
    {IDD_L2_STATUS_BAR, 510, Bottom | Dynamic, Bottom | Dynamic, ID_L2_STATUS_BAR},
    {IDD_L2_TODAY_CLOSE_BAR, 511, Top, Top, ID_L2_TODAY_CLOSE_BAR},
};
// Holds each BarIndex exactly once, as OrderAtTop does. OnCreate creates only the bars it finds
// here, so a bar left out gets no window and one listed twice would be created twice.
constexpr int OrderDefault[BarCount] = {BarLevelOne, BarOrderEntry, BarCanadian, BarOpenOrders, BarDesk, BarHotButton,
                                        BarTodayClose, BarExQuote, BarBbo, BarDepth, BarStatus};
// The book right under the quote bars, the order entry bars at the bottom.
constexpr int OrderAtTop[BarCount] = {BarLevelOne, BarTodayClose, BarExQuote, BarBbo, BarDepth, BarStatus,
                                      BarHotButton, BarDesk, BarOpenOrders, BarCanadian, BarOrderEntry};

constexpr unsigned ExpandedBarRight = 0x10000; // fifth station flag word

bool BarVisible(const CControlBar& bar)
{
    // Tests the bar's own style bit, not whether it can be seen on screen, so the answer stays
    // right while the frame is hidden or minimized. A bar without a window counts as hidden.
    return bar.GetSafeHwnd() != nullptr && (bar.GetStyle() & WS_VISIBLE) != 0;
}

} // namespace

// The match is on "-0" anywhere in the section name: "X-0" goes to the template file and "X-3" to
// the state file, but "X-05" would go to the template file too.
CString LevelTwoSettingsFile(const CString& section, const CString& stateFile)
{
    return section.Find(_T("-0")) >= 0 ? CString(CLevelTwoFrame::TemplateFile) : stateFile;
}

// Depends only on its arguments and the file and touches no window, so it can run before the frame
// exists. The caller decides what to do with the values.
CLevelTwoWindowKeys ReadLevelTwoWindowKeys(const CString& section, const CString& file, bool thirdRowGranted,
                                           bool firstOfKind)
{
    CLevelTwoWindowKeys keys;
    int rect[4] = {};
    const CString placement = GetPrivateProfileString(section, _T("WindowPos"), _T(""), file).Left(80);
    // All four numbers are needed. With fewer, HasRect keeps its initial value and the caller
    // leaves the size and place it was given.
    if (ParseIntList(placement, L' ', rect, 4) == 4) {
        keys.HasRect = true;
        keys.Left = rect[0];
        keys.Top = rect[1];
        // The file holds edges, not sizes: "100 100 900 700" gives 800 by 600. A right edge left
        // of the left one gives 0 here, which the minimum below then raises.
        keys.Width = std::max(rect[2] - rect[0], 0);
        keys.Height = std::max(rect[3] - rect[1], 0);
        if (keys.Width <= CLevelTwoFrame::MinWidth)
            keys.Width = CLevelTwoFrame::MinWidth;
        if (keys.Height <= CLevelTwoFrame::MinHeight)
            keys.Height = CLevelTwoFrame::MinHeight;
        // A section with "-0" can serve several windows. Only the first of its kind takes the
        // saved place; the others take just the size, so they do not all open on the same spot.
        keys.TakePlace = section.Find(_T("-0")) < 0 || firstOfKind;
    }
    // When ControlBars is present it outranks the three separate keys, which are then not read at
    // all.
    const CString bars = GetPrivateProfileString(section, _T("ControlBars"), _T(""), file).Left(80);
    if (!bars.IsEmpty()) {
        // The array starts at zero, so an entry the parser does not fill counts as off. The third
        // number is not used: "1,0,1,1" shows the title and the status but not the menu.
        int flags[4] = {};
        ParseIntList(bars, L',', flags, 4);
        keys.ShowTitle = flags[0] != 0;
        keys.ShowMenu = flags[1] != 0;
        keys.ShowStatus = flags[3] != 0;
    } else {
        // Without any saved value, the title, the menu and the status all show.
        keys.ShowTitle = GetPrivateProfileInt(section, _T("ShowTitle"), 1, file) != 0;
        keys.ShowMenu = GetPrivateProfileInt(section, _T("ShowMenu"), 1, file) != 0;
        keys.ShowStatus = GetPrivateProfileInt(section, _T("ShowStatus"), 1, file) != 0;
    }
    // The right is tested before the saved flag, so a row saved as shown stays hidden once the
    // station loses the right.
    keys.ThirdRow = thirdRowGranted && GetPrivateProfileInt(section, _T("ThirdRow"), 0, file) != 0;
    // Ten flags are kept but the default text names eight, so the last two, the Canadian and
    // today's close bars, start off. By the order PreCreateWindow uses, the default shows the
    // symbol, order entry and BBO bars.
    int flags[10] = {};
    ParseIntList(GetPrivateProfileString(section, _T("DialogBars"), _T("1,1,1,0,0,0,0,0"), file).Left(80), L',',
                 flags, 10);
    for (int i = 0; i < 10; ++i)
        keys.Bars[i] = flags[i] != 0;
    // The desk bar shows only for a desk order.
    keys.Bars[7] = false;
    return keys;
}

// Lets the frame be created from its runtime class, which is how InstallLevelTwoWindow registers
// it.
IMPLEMENT_DYNCREATE(CLevelTwoFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CLevelTwoFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_WM_SYSCOMMAND()
    ON_WM_GETMINMAXINFO()
    ON_WM_ACTIVATE()
    ON_KIND_FRAME_MENU_BAR(ID_L2_MENU_BAR, CLevelTwoFrame)
    ON_COMMAND_RANGE(ID_L2_SYMBOL_BAR, ID_L2_SYMBOL_BAR, &CLevelTwoFrame::OnToggleBar)
    ON_COMMAND_RANGE(ID_L2_ORDER_ENTRY_BAR, ID_L2_ORDER_ENTRY_BAR, &CLevelTwoFrame::OnToggleBar)
    ON_COMMAND_RANGE(ID_L2_CANADIAN_BAR, ID_L2_CANADIAN_BAR, &CLevelTwoFrame::OnToggleBar)
    ON_COMMAND_RANGE(ID_L2_OPEN_ORDERS_BAR, ID_L2_OPEN_ORDERS_BAR, &CLevelTwoFrame::OnToggleBar)
    ON_COMMAND_RANGE(ID_L2_TODAY_CLOSE_BAR, ID_L2_TODAY_CLOSE_BAR, &CLevelTwoFrame::OnToggleBar)
    ON_COMMAND_RANGE(ID_L2_EX_QUOTE_BAR, ID_L2_EX_QUOTE_BAR, &CLevelTwoFrame::OnToggleBar)
    ON_COMMAND_RANGE(ID_L2_BBO_BAR, ID_L2_BBO_BAR, &CLevelTwoFrame::OnToggleBar)
    ON_COMMAND_RANGE(ID_L2_DEPTH_BAR, ID_L2_DEPTH_BAR, &CLevelTwoFrame::OnToggleBar)
    ON_COMMAND_RANGE(ID_L2_STATUS_BAR, ID_L2_STATUS_BAR, &CLevelTwoFrame::OnToggleBar)
    ON_UPDATE_COMMAND_UI(ID_L2_SYMBOL_BAR, &CLevelTwoFrame::OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI(ID_L2_ORDER_ENTRY_BAR, &CLevelTwoFrame::OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI(ID_L2_CANADIAN_BAR, &CLevelTwoFrame::OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI(ID_L2_OPEN_ORDERS_BAR, &CLevelTwoFrame::OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI(ID_L2_TODAY_CLOSE_BAR, &CLevelTwoFrame::OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI(ID_L2_EX_QUOTE_BAR, &CLevelTwoFrame::OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI(ID_L2_BBO_BAR, &CLevelTwoFrame::OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI(ID_L2_DEPTH_BAR, &CLevelTwoFrame::OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI(ID_L2_STATUS_BAR, &CLevelTwoFrame::OnUpdateToggleBar)
    ON_COMMAND(ID_L2_EXPANDED_OE_BAR, &CLevelTwoFrame::OnExpandedOrderEntry)
    ON_UPDATE_COMMAND_UI(ID_L2_EXPANDED_OE_BAR, &CLevelTwoFrame::OnUpdateExpandedOrderEntry)
    ON_COMMAND(ID_L2_DESK_BAR, &CLevelTwoFrame::OnDeskBar)
    ON_UPDATE_COMMAND_UI(ID_L2_DESK_BAR, &CLevelTwoFrame::OnUpdateDeskBar)
    ON_UPDATE_COMMAND_UI(ID_L2_HOT_BUTTON_BAR, &CLevelTwoFrame::OnUpdateAlwaysDisabled)
    ON_UPDATE_COMMAND_UI(IDC_L2_CANCEL_LAST, &CLevelTwoFrame::OnUpdateAlwaysDisabled)
    ON_COMMAND_RANGE(ID_L2_MODE_DEPTH, ID_L2_MODE_LEVEL_TWO, &CLevelTwoFrame::OnViewMode)
    ON_UPDATE_COMMAND_UI_RANGE(ID_L2_MODE_DEPTH, ID_L2_MODE_LEVEL_TWO, &CLevelTwoFrame::OnUpdateViewMode)
    ON_UPDATE_COMMAND_UI_RANGE(ID_L2_OO_CANCEL, ID_L2_OO_HISTORY, &CLevelTwoFrame::OnUpdateOpenOrderCommand)
    ON_COMMAND_RANGE(IDC_L2_BUY, IDC_L2_BUY, &CLevelTwoFrame::OnSideButton)
    ON_CONTROL_RANGE(BN_DOUBLECLICKED, IDC_L2_BUY, IDC_L2_BUY, &CLevelTwoFrame::OnSideButton)
    ON_COMMAND_RANGE(IDC_L2_SELL, IDC_L2_SELL, &CLevelTwoFrame::OnSideButton)
    ON_CONTROL_RANGE(BN_DOUBLECLICKED, IDC_L2_SELL, IDC_L2_SELL, &CLevelTwoFrame::OnSideButton)
    ON_COMMAND_RANGE(IDC_L2_SHORT, IDC_L2_SHORT, &CLevelTwoFrame::OnSideButton)
    ON_CONTROL_RANGE(BN_DOUBLECLICKED, IDC_L2_SHORT, IDC_L2_SHORT, &CLevelTwoFrame::OnSideButton)
    ON_COMMAND_RANGE(IDC_L2_COVER, IDC_L2_COVER, &CLevelTwoFrame::OnSideButton)
    ON_CONTROL_RANGE(BN_DOUBLECLICKED, IDC_L2_COVER, IDC_L2_COVER, &CLevelTwoFrame::OnSideButton)
    ON_COMMAND_RANGE(IDC_L2_EXEMPT, IDC_L2_EXEMPT, &CLevelTwoFrame::OnSideButton)
    ON_CONTROL_RANGE(BN_DOUBLECLICKED, IDC_L2_EXEMPT, IDC_L2_EXEMPT, &CLevelTwoFrame::OnSideButton)
    ON_COMMAND(IDC_L2_CLEAR, &CLevelTwoFrame::OnClear)
    ON_COMMAND(IDC_L2_POSITION, &CLevelTwoFrame::OnPositionButton)
    ON_KIND_FRAME_SYSTEM_COMMANDS(CLevelTwoFrame)
END_MESSAGE_MAP()

CLevelTwoFrame::CLevelTwoFrame() : CKindFrame(Kind, _T("LevelTwo"))
{
    // 0x8 brings the 5-second tick.
    TickMask |= 0x1 | 0x8;
    MenuBarId = IDR_L2_MENU;
    // May be null; the methods below test it before each use.
    m_global = CGlobal::Instance();
}

// The frame owns the records in DeskOrderInfo and its two icons. DeskOrder is not deleted here, as
// it points to an order held by the cache.
CLevelTwoFrame::~CLevelTwoFrame()
{
    TickMask = 0;
    // GetNextAssoc moves the position on before the record is deleted, so the loop never steps
    // from a freed entry. RemoveAll then drops the pointers that are no longer valid.
    for (POSITION pos = DeskOrderInfo.GetStartPosition(); pos != nullptr;) {
        int key = 0;
        CDeskOrder* record = nullptr;
        DeskOrderInfo.GetNextAssoc(pos, key, record);
        delete record;
    }
    DeskOrderInfo.RemoveAll();
    // ReplaceIcons loads these without LR_SHARED, so Windows does not free them for us.
    for (HICON icon : {m_smallIcon, m_bigIcon})
        if (icon != nullptr)
            ::DestroyIcon(icon);
}

// Only keeps the values for later; the third argument is ignored.
void CLevelTwoFrame::SetOpenerValues(const CString& account, const CString& symbol, const CString&)
{
    InitialSymbol = symbol;
    InitialAccount = account;
}

// The result points to a constant array of BarCount entries, so the caller must not free it and
// needs no length.
const int* CLevelTwoFrame::CreationOrder(bool atTop)
{
    return atTop ? OrderAtTop : OrderDefault;
}

CString CLevelTwoFrame::SettingsFile() const
{
    // Without the global object the state file name is empty, but a section with "-0" still finds
    // the template file.
    return LevelTwoSettingsFile(SectionName, m_global != nullptr ? m_global->LastStateIni : CString());
}

// ------------------------------------------------------------- creation

BOOL CLevelTwoFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // The window does not exist yet, so the size and place go into the create structure, while the
    // flags are kept in members for OnCreate and RegisterForUpdates.
    if (m_global != nullptr) {
        const bool granted = (m_global->StationCfg.Features5 & ExpandedBarRight) != 0;
        const CLevelTwoWindowKeys keys = ReadLevelTwoWindowKeys(SectionName, SettingsFile(), granted, FirstOfKind);
        if (keys.HasRect) {
            cs.cx = keys.Width;
            cs.cy = keys.Height;
            if (keys.TakePlace) {
                cs.x = keys.Left;
                cs.y = keys.Top;
            }
        }
        ShowTitle = keys.ShowTitle;
        ShowMenu = keys.ShowMenu;
        ShowStatus = keys.ShowStatus;
        ThirdRow = keys.ThirdRow;
        // The order here is the order of the numbers in the DialogBars key, not that of BarIndex.
        // Index 2 is the BBO bar and index 7 is DeskMode, which ReadLevelTwoWindowKeys has turned
        // off. Moving an entry would change the meaning of files already saved.
        bool* flags[10] = {&ShowLevelOneBar, &ShowOrderEntryBar, &ShowBboBar,    &ShowOpenOrdersBar,
                           &ShowHotButtonBar, &ShowExQuoteBar, &ShowDepthBar, &DeskMode,
                           &ShowCanadianBar, &ShowTodayCloseBar};
        for (int i = 0; i < 10; ++i)
            *flags[i] = keys.Bars[i];
    }
    return CBaseFrame::PreCreateWindow(cs);
}

int CLevelTwoFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1, here or when a bar fails below, makes Windows give up creating the frame.
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!ShowTitle)
        ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    // Must stay in BarIndex order, since the loop below picks the bar and its row with the same
    // index.
    CL2DialogBar* bars[BarCount] = {&LevelOneBar, &OrderEntryBar, &CanadianBar, &OpenOrdersBar, &DeskBar,
                                    &HotButtonBar, &ExQuoteBar, &BboBar, &DepthBar, &StatusBar, &TodayCloseBar};
    // All back pointers are set before the first Create, so a bar's code can reach the frame even
    // from messages sent during its own creation.
    for (CL2DialogBar* bar : bars)
        bar->Frame = this;
    const bool atTop = m_global != nullptr && m_global->Settings.LevelTwoL2AtTop;
    const int* order = CreationOrder(atTop);
    for (int i = 0; i < BarCount; ++i) {
        const BarRow& row = Bars[order[i]];
        // Each bar starts visible whatever its saved flag says; RegisterForUpdates hides the
        // symbol and order entry bars when theirs are off.
        const DWORD style = WS_CHILD | WS_VISIBLE | (atTop ? row.StyleAtTop : row.Style);
        if (!bars[order[i]]->Create(this, row.Template, style, row.Id))
            return -1;
        // Keeps control ids by creation order, not by BarIndex. In the default layout this is 501
        // to 506, then 511, then 507 to 510.
        CreatedBars[i] = static_cast<int>(row.Id);
    }
    HotButtonBar.BuildButtons();
    if (!ShowMenu)
        OnMenuBar();
    ReplaceIcons();
    return 0;
}

// Loads each size on its own. When one fails to load, the icon in use for that size is kept.
void CLevelTwoFrame::ReplaceIcons()
{
    const HICON small = static_cast<HICON>(::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_L2_ICON), IMAGE_ICON,
                                                       GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    const HICON big = static_cast<HICON>(::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_L2_ICON), IMAGE_ICON,
                                                     GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    if (small != nullptr) {
        // The window gets the new icon before the old one is destroyed, so it never holds a dead
        // handle.
        SetIcon(small, FALSE);
        if (m_smallIcon != nullptr)
            ::DestroyIcon(m_smallIcon);
        m_smallIcon = small;
    }
    if (big != nullptr) {
        SetIcon(big, TRUE);
        if (m_bigIcon != nullptr)
            ::DestroyIcon(m_bigIcon);
        m_bigIcon = big;
    }
}

// Brings the window into its working state once the bars exist. The lists are filled before data
// is requested, and the desk order comes last, because choosing it can load the order entry bar
// from those lists.
void CLevelTwoFrame::RegisterForUpdates()
{
    if (OrderEntryBar.GetSafeHwnd() != nullptr) {
        // A hidden bar's third row is not touched here; OnToggleBar applies ThirdRow when the bar
        // is next shown.
        if (!ShowOrderEntryBar) {
            ShowControlBar(&OrderEntryBar, FALSE, FALSE);
            RecalcLayout();
        } else if (!ThirdRow) {
            OrderEntryBar.ShowThirdRow(false);
        }
    }
    if (!ShowLevelOneBar && LevelOneBar.GetSafeHwnd() != nullptr) {
        ShowControlBar(&LevelOneBar, FALSE, FALSE);
        RecalcLayout();
    }
    // A desk order given before this point puts the window in desk mode. The symbol box is
    // disabled because the symbol then comes from the order and not from typing.
    if (DeskOrder != nullptr && DeskBar.GetSafeHwnd() != nullptr) {
        DeskMode = true;
        if (LevelOneBar.GetSafeHwnd() != nullptr)
            if (CWnd* symbol = LevelOneBar.GetDlgItem(IDC_L2_SYMBOL))
                symbol->EnableWindow(FALSE);
        ShowControlBar(&DeskBar, TRUE, FALSE);
        RecalcLayout();
    }
    RegisterTypes();
    UpdateTitle(CString());
    if (OrderEntryBar.GetSafeHwnd() != nullptr) {
        OrderEntryBar.FillAccounts();
        OrderEntryBar.FillDestinations(CString());
        OrderEntryBar.FillCommissions();
    }
    RequestData(true);
    if (LevelOneBar.GetSafeHwnd() != nullptr)
        if (CWnd* symbol = LevelOneBar.GetDlgItem(IDC_L2_SYMBOL))
            symbol->SetFocus();
    if (View != nullptr)
        View->ApplyTabOrder();
    // The order is looked up again by its record id. If the cache no longer has it,
    // SelectDeskOrder tells the user and goes no further.
    if (DeskOrder != nullptr)
        DeskBar.SelectDeskOrder(DeskOrder->RecordId);
    // The bars' command states at once, not at the next idle time.
    if (CWinApp* app = AfxGetApp())
        app->OnIdle(0);
}

// Also places the grids, so whatever changes the room left by the bars must come through here.
void CLevelTwoFrame::RecalcLayout(BOOL bNotify)
{
    CBaseFrame::RecalcLayout(bNotify);
    // Layout can run while the view is not there yet; the base has done its part by then.
    if (View == nullptr || View->GetSafeHwnd() == nullptr)
        return;
    // Drawing is off while the grids move, so the steps in between do not flicker. Turning it on
    // again paints nothing by itself, hence the Invalidate and UpdateWindow calls.
    View->SendMessage(WM_SETREDRAW, FALSE);
    View->PlaceGrids();
    View->SendMessage(WM_SETREDRAW, TRUE);
    View->Invalidate();
    View->UpdateWindow();
    // The grids are windows of their own and are repainted explicitly; one that has not been
    // created is skipped.
    for (CWnd* grid : {static_cast<CWnd*>(&View->BidGrid), static_cast<CWnd*>(&View->AskGrid)})
        if (grid->GetSafeHwnd() != nullptr) {
            grid->Invalidate();
            grid->UpdateWindow();
        }
}

void CLevelTwoFrame::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // Set before the base handler runs, so the base sees these limits and has the last word.
    info->ptMinTrackSize.x = MinWidth;
    info->ptMinTrackSize.y = MinHeight;
    CBaseFrame::OnGetMinMaxInfo(info);
}

// ------------------------------------------------------------ the caption

CString CLevelTwoFrame::CurrentSymbolText() const
{
    // The symbol is shown only once its row has a quote, because the source code that names the
    // exchange is read from the quote. Until then the text is empty.
    if (m_global == nullptr || View == nullptr || View->QuoteRow == nullptr || View->QuoteRow->Quote == nullptr)
        return CString();
    return m_global->JoinSymbolExchange(BaseSymbol, static_cast<TCHAR>(View->QuoteRow->Quote->QuoteSource));
}

// An empty accountText means the account in the order entry bar is used, so callers that only
// change the symbol or the mode pass an empty string.
void CLevelTwoFrame::UpdateTitle(const CString& accountText)
{
    if (GetActiveDocument() == nullptr || m_global == nullptr)
        return;
    const CString symbol = CurrentSymbolText();
    // The cached company name has its "&" doubled already, so that it shows
    // as one "&" wherever "&" marks a mnemonic.
    CString description;
    if (View != nullptr && View->QuoteRow != nullptr && View->QuoteRow->Quote != nullptr)
        description = qel::AnsiToWide(qel::quote::CompanyName(*View->QuoteRow->Quote));
    CString account = accountText;
    if (account.IsEmpty() && OrderEntryBar.GetSafeHwnd() != nullptr)
        OrderEntryBar.GetDlgItemText(IDC_L2_ACCOUNT, account);
    // The dash is put on here, so the formats below need none. Symbol ABC and account 123 give
    // "[ABC-123] Name" with SymOnLeft and "Name [ABC-123]" without; with AcctInTitle off the
    // account becomes empty and "[ABC]" is left.
    account = m_global->Settings.AcctInTitle ? _T("-") + account : CString();
    CString caption;
    if (m_global->Settings.SymOnLeft)
        caption.Format(_T("[%s%s] %s"), symbol.GetString(), account.GetString(), description.GetString());
    else
        caption.Format(_T("%s [%s%s]"), description.GetString(), symbol.GetString(), account.GetString());
    // The base puts the label, delayed-data and demo prefixes in front.
    SetWindowTitle(caption);
}

// The document's title (the caption UpdateTitle made), then the view
// mode's name.
void CLevelTwoFrame::OnUpdateFrameTitle(BOOL)
{
    CString caption;
    if (CDocument* document = GetActiveDocument())
        caption = document->GetTitle();
    // The dash is added only between two parts that both have text, so a missing caption or mode
    // name leaves no stray separator.
    if (!m_strTitle.IsEmpty())
        caption = caption.IsEmpty() ? m_strTitle : caption + _T(" - ") + m_strTitle;
    SetWindowText(caption);
}

// A mode outside 1 to 5 has an empty name, and OnUpdateFrameTitle then adds nothing to the
// caption.
CString CLevelTwoFrame::ViewModeName(int mode)
{
    switch (mode) {
    case 1: return LoadResString(IDS_L2_QUOTE_VIEW);
    case 2: return LoadResString(IDS_L2_DEPTH_VIEW);
    case 3: return LoadResString(IDS_L2_POWER_VIEW);
    case 4: return LoadResString(IDS_L2_TOTAL_VIEW);
    case 5: return LoadResString(IDS_L2_LEVEL_TWO);
    default: return CString();
    }
}

// With resubscribe false only the mode and the title change, and no request goes out. The symbol
// is copied first, so it outlasts anything the release does to the quote row.
void CLevelTwoFrame::SetViewMode(int mode, bool resubscribe)
{
    // The symbol is released and asked for again under the new mode.
    const CString symbol = resubscribe && View != nullptr && View->QuoteRow != nullptr ? View->QuoteRow->Symbol : CString();
    if (!symbol.IsEmpty())
        Subscribe(symbol, false, true);
    // Changed between the two calls on purpose: the release runs while the old mode is set and the
    // new request while the new one is. Moving this line would mix the two.
    ViewMode = mode;
    if (!symbol.IsEmpty())
        Subscribe(symbol, true, true);
    m_strTitle = ViewModeName(mode);
    UpdateTitle(CString());
}

void CLevelTwoFrame::OnViewMode(UINT id)
{
    // The command ids must run without gaps in mode order. The first, ID_L2_MODE_DEPTH, gives 0 +
    // 2 = mode 2, and the id three further on gives mode 5. Mode 1 has no command in this range.
    SetViewMode(static_cast<int>(id - ID_L2_MODE_DEPTH) + 2, true);
}

void CLevelTwoFrame::OnUpdateViewMode(CCmdUI* pCmdUI)
{
    const int mode = static_cast<int>(pCmdUI->m_nID - ID_L2_MODE_DEPTH) + 2;
    pCmdUI->SetCheck(mode == ViewMode);
    // The other modes stay greyed, though the current one is still checked.
    pCmdUI->Enable(pCmdUI->m_nID == ID_L2_MODE_LEVEL_TWO);
}

// --------------------------------------------------------------- the bars

CControlBar* CLevelTwoFrame::BarOfCommand(UINT id)
{
    switch (id) {
    case ID_L2_SYMBOL_BAR: return &LevelOneBar;
    case ID_L2_ORDER_ENTRY_BAR: return &OrderEntryBar;
    case ID_L2_CANADIAN_BAR: return &CanadianBar;
    case ID_L2_OPEN_ORDERS_BAR: return &OpenOrdersBar;
    case ID_L2_DESK_BAR: return &DeskBar;
    case ID_L2_HOT_BUTTON_BAR: return &HotButtonBar;
    case ID_L2_TODAY_CLOSE_BAR: return &TodayCloseBar;
    case ID_L2_EX_QUOTE_BAR: return &ExQuoteBar;
    case ID_L2_BBO_BAR: return &BboBar;
    case ID_L2_DEPTH_BAR: return &DepthBar;
    case ID_L2_STATUS_BAR: return &StatusBar;
    default: return nullptr;
    }
}

// Turns the bar to the opposite of its present state, then lays out again so that the grids take
// or give up the room.
void CLevelTwoFrame::ToggleBar(CControlBar& bar)
{
    ShowControlBar(&bar, !BarVisible(bar), FALSE);
    RecalcLayout();
}

void CLevelTwoFrame::OnToggleBar(UINT id)
{
    CControlBar* bar = BarOfCommand(id);
    if (bar == nullptr)
        return;
    ToggleBar(*bar);
    // Read back from the bar after the toggle, so the flag says what really happened.
    if (id == ID_L2_CANADIAN_BAR)
        ShowCanadianBar = BarVisible(CanadianBar);
    // The row state may have changed while the bar was hidden, so it is applied each time the bar
    // comes back.
    if (id == ID_L2_ORDER_ENTRY_BAR && BarVisible(OrderEntryBar))
        OrderEntryBar.ShowThirdRow(ThirdRow);
}

void CLevelTwoFrame::OnUpdateToggleBar(CCmdUI* pCmdUI)
{
    const CControlBar* bar = BarOfCommand(pCmdUI->m_nID);
    pCmdUI->SetCheck(bar != nullptr && BarVisible(*bar));
}

void CLevelTwoFrame::OnExpandedOrderEntry()
{
    // With a bar window the change goes through ShowThirdRow; only without one is the flag flipped
    // directly here.
    if (OrderEntryBar.GetSafeHwnd() != nullptr)
        OrderEntryBar.ShowThirdRow(!ThirdRow);
    else
        ThirdRow = !ThirdRow;
}

void CLevelTwoFrame::OnUpdateExpandedOrderEntry(CCmdUI* pCmdUI)
{
    // The same right that ReadLevelTwoWindowKeys needs for the saved flag. The command also needs
    // the order entry bar to be showing.
    const bool granted = m_global != nullptr && (m_global->StationCfg.Features5 & ExpandedBarRight) != 0;
    pCmdUI->Enable(BarVisible(OrderEntryBar) && granted);
    pCmdUI->SetCheck(ThirdRow);
}

// Keeps three things in step: the bar, DeskMode and the symbol box, which takes input only outside
// desk mode.
void CLevelTwoFrame::OnDeskBar()
{
    ToggleBar(DeskBar);
    DeskMode = BarVisible(DeskBar);
    if (LevelOneBar.GetSafeHwnd() != nullptr)
        if (CWnd* symbol = LevelOneBar.GetDlgItem(IDC_L2_SYMBOL))
            symbol->EnableWindow(!DeskMode);
    if (!DeskMode) {
        // The order belongs to the cache, so the pointer is just let go.
        DeskOrder = nullptr;
        DeskOrderId = 0;
    }
}

void CLevelTwoFrame::OnUpdateDeskBar(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(BarVisible(DeskBar));
    // The item shows the bar's state but cannot be chosen; the bar opens when RegisterForUpdates
    // finds a desk order.
    pCmdUI->Enable(FALSE);
}

void CLevelTwoFrame::OnUpdateAlwaysDisabled(CCmdUI* pCmdUI)
{
    // Manager mode: no hot buttons and no own orders to cancel.
    pCmdUI->Enable(FALSE);
}

void CLevelTwoFrame::OnUpdateOpenOrderCommand(CCmdUI* pCmdUI)
{
    // The open orders bar takes in no order in manager mode.
    pCmdUI->Enable(FALSE);
}

void CLevelTwoFrame::OnClear()
{
    // The row selection and the hot key row are reset whichever clear action is set.
    if (View != nullptr) {
        View->ClearSelectedRow();
        View->Book.ActiveHotKeyRow = 0;
    }
    // A clear action other than 0 resets only the order entry bar and keeps the symbol. With 0 the
    // symbol goes instead: the box is emptied and the view changes to an empty symbol.
    if (m_global != nullptr && m_global->Settings.LevelTwoClearAction != 0) {
        OrderEntryCleared = true;
        OrderEntryBar.InitializeBar(CString());
    } else if (View != nullptr) {
        if (LevelOneBar.GetSafeHwnd() != nullptr)
            LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, CString());
        View->ChangeSymbol(CString(), true, true);
    }
    if (LevelOneBar.GetSafeHwnd() != nullptr)
        if (CWnd* symbol = LevelOneBar.GetDlgItem(IDC_L2_SYMBOL))
            symbol->SetFocus();
}

// Puts the size of the position into the quantity box without its sign, so a position of -300
// gives "300".
void CLevelTwoFrame::OnPositionButton()
{
    if (OrderEntryBar.GetSafeHwnd() == nullptr)
        return;
    CString text;
    // The magnitude of the smallest position does not fit an int.
    text.Format(_T("%lld"), std::llabs(static_cast<long long>(OrderPosition)));
    OrderEntryBar.SetDlgItemText(IDC_L2_QTY, text);
    // The text is selected only when the box already has the focus, so the next key replaces it;
    // the focus itself is never moved here.
    if (OrderEntryBar.QtyBox.GetSafeHwnd() != nullptr && ::GetFocus() == OrderEntryBar.QtyBox.GetSafeHwnd()) {
        OrderEntryBar.QtyBox.SetSel(0, -1);
        OrderEntryBar.QtyBox.SendMessage(EM_SCROLLCARET, 0, 0);
    }
}

// ------------------------------------------------------ system commands

void CLevelTwoFrame::SaveWindowPos()
{
    if (m_global == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    CString placement;
    // Writes edges in the order ReadLevelTwoWindowKeys reads them, separated by single spaces. The
    // adjustments go on the right and bottom only, so they change the size that is read back but
    // not the place.
    placement.Format(_T("%d %d %d %d"), rect.left, rect.top, rect.right + WidthAdjust, rect.bottom + HeightAdjust);
    const CString file = SettingsFile();
    WriteProfileValue(SectionName, _T("WindowPos"), placement, file);
    WriteProfileValue(SectionName, _T("WindowPosSaved"), _T("1"), file);
}

// -------------------------------------------------------- ticks and timers

void CLevelTwoFrame::OnBlinkTimer()
{
    if (View == nullptr)
        return;
    if (DataChanged) {
        View->RefreshBook();
        DataChanged = false;
    }
    if (LevelOneChanged) {
        // Cleared before the refresh, so a change flagged while the bars are being redrawn is kept
        // for the next tick.
        LevelOneChanged = false;
        View->RefreshQuoteBars();
        LevelOneQuoteFlag = false;
    }
    if (View->ResizePending) {
        View->SizeColumns(false);
        View->ResizePending = false;
    }
}

// Comes from the 0x8 bit that the constructor adds to TickMask.
void CLevelTwoFrame::OnTick5s()
{
    if (View != nullptr)
        View->FixCrossedBook();
}

void CLevelTwoFrame::OnTimer(UINT_PTR id)
{
    if (id == DataTimer) {
        DataArrived();
        return;
    }
    if (id != LinkTimer)
        return;
    // Makes the timer fire once per start. If another window has become active in the meantime,
    // the symbol is not sent.
    KillTimer(LinkTimer);
    if (m_global != nullptr && GetActiveWindow() == this)
        m_global->Services.BroadcastLinkSymbol(BaseSymbol, CString(), LinkGroup, nullptr, this);
}

void CLevelTwoFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CBaseFrame::OnActivate(nState, pWndOther, bMinimized);
    // The focus moved into the window can activate it again (a message box
    // closing over it); the second activation leaves the focus alone.
    static bool placing = false;
    // The flag is static and so shared by all windows of this class. A nested activation leaves
    // here and also skips the link step below.
    if (placing)
        return;
    if ((nState == WA_ACTIVE || nState == WA_CLICKACTIVE) && LevelOneBar.GetSafeHwnd() != nullptr)
        if (CWnd* symbol = LevelOneBar.GetDlgItem(IDC_L2_SYMBOL)) {
            placing = true;
            symbol->SetFocus();
            placing = false;
        }
    // The link target follows the window the trader turns to.
    if ((nState == WA_ACTIVE || nState == WA_CLICKACTIVE) && m_global != nullptr && m_global->LinkTarget != nullptr
        && m_global->LoginComplete && m_global->LinkTarget != this && View != nullptr && View->QuoteRow != nullptr)
        m_global->LinkTarget->LinkSymbol(View->QuoteRow->Symbol, CString(), -1, 0, nullptr, 0);
}

// ------------------------------------------------------------- linking

void CLevelTwoFrame::LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR, void* p, WORD)
{
    // A negative group means the sender addresses the link target directly, as OnActivate does
    // with -1. Any other call must match this window's own group.
    const bool viaTarget = LinkTarget && group < 0;
    if (group != LinkGroup && !viaTarget)
        return;
    // A symbol with ".O" in it is shown by the text the sender passed along; any other is shown as
    // it is.
    const CString shown = symbol.Find(_T(".O")) >= 0 ? text : symbol;
    if (CWnd* box = LevelOneBar.GetSafeHwnd() != nullptr ? LevelOneBar.GetDlgItem(IDC_L2_SYMBOL) : nullptr) {
        box->SetWindowText(shown);
        // The box's edit field keeps the focus with the new text selected.
        const HWND focus = ::GetFocus();
        if (focus != nullptr && ::GetParent(focus) == box->GetSafeHwnd()) {
            ::SendMessage(focus, EM_SETSEL, 0, -1);
            ::SendMessage(focus, EM_SCROLLCARET, 0, 0);
        }
    }
    // The call passes no symbol; the new text is already in the symbol box by now.
    if (View != nullptr)
        View->ChangeSymbol(CString(), false, false);
    // The sender's price, when it gives one, for the order entry bar.
    const double price = p != nullptr ? *static_cast<const double*>(p) : 0;
    // The pointer is either null or the address of a double. A missing, zero or negative price
    // leaves LinkPrice and the price box as they were.
    if (price > 0 && View != nullptr && m_global != nullptr) {
        LinkPrice = price;
        if (OrderEntryBar.GetSafeHwnd() != nullptr)
            OrderEntryBar.SetPriceText(m_global->FormatPriceEx(price, View->Precision));
    }
    // A symbol that came to the link target is passed on to its group. It goes out with a group
    // above 0, so the receivers do not count it as sent to a target and do not pass it on again.
    if (viaTarget && LinkGroup > 0 && m_global != nullptr)
        m_global->Services.BroadcastLinkSymbol(symbol, CString(), LinkGroup, nullptr, this);
}

void CLevelTwoFrame::OnSymbolPicked(CDataSocket* source, CBaseFrame* sourceFrame, const CString& symbol)
{
    // Only a window marked FocusWindow takes picked symbols; the others ignore the call.
    if (!FocusWindow || m_global == nullptr || View == nullptr)
        return;
    ReallySetForegroundWindow(this);
    // The socket identifies the source when there is one, otherwise the frame does.
    SymbolSource = source != nullptr ? CGlobal::FrameIdOf(source) : CGlobal::FrameIdOf(sourceFrame);
    // An empty pick means only that the window was called up. Quick order entry is toggled just
    // when it is off, so this path can switch it on but never off.
    if (!symbol.IsEmpty())
        View->TakeSymbol(symbol);
    else if (m_global->Settings.QuickOEAutoEnable && !View->QuickOeMode)
        View->ToggleQuickOeMode();
}

void CLevelTwoFrame::OnSettingsChanged(void*, LPARAM argument)
{
    const unsigned mask = ChangeMaskOf(argument);
    if (View == nullptr)
        return;
    // Comes first, so that the tab order, the lists and the new request below work with the
    // settings just loaded.
    View->LoadSettings(false, mask);
    if (m_global != nullptr)
        LevelOneBar.SymbolBox.SetAutoComplete(m_global->Settings.SymAutoComplete);
    const bool textTips = m_global == nullptr || m_global->Settings.LevelTwoTextTips;
    for (CGridCtrl* grid : {&View->BidGrid, &View->AskGrid})
        if (grid->GetSafeHwnd() != nullptr)
            grid->EnableTitleTips(textTips);
    View->ApplyTabOrder();
    // The selected row and the hot key row are dropped, since the book may be laid out differently
    // under the new settings.
    View->ClearSelectedRow();
    View->Book.ActiveHotKeyRow = 0;
    if (OrderEntryBar.GetSafeHwnd() != nullptr) {
        OrderEntryBar.FillDestinations(CString());
        OrderEntryBar.FillPrices();
        OrderEntryBar.FillTifs();
    }
    AlignVolume();
    SubscribeAgain();
    BboBar.ResetHighlights();
    HotButtonBar.BuildButtons();
    for (CWnd* grid : {static_cast<CWnd*>(&View->BidGrid), static_cast<CWnd*>(&View->AskGrid)})
        if (grid->GetSafeHwnd() != nullptr)
            grid->Invalidate();
}

// The alignment is 0 with the left-align setting and 2 otherwise, also when there is no global
// object. The field is then drawn again so that the change shows.
void CLevelTwoFrame::AlignVolume()
{
    CQelStatic* volume = LevelOneBar.Field(IDC_L2_VOLUME);
    if (volume == nullptr)
        return;
    volume->m_nAlign = m_global != nullptr && m_global->Settings.LevelTwoLeftAlignVol ? 0 : 2;
    LevelOneBar.DrawField(IDC_L2_VOLUME);
}

void CLevelTwoFrame::OnEcnFiltersChanged(LPARAM argument)
{
    // The argument must point to a CString with the name of the changed filter. A window using
    // another filter does nothing, which saves a needless new request.
    const auto* name = reinterpret_cast<const CString*>(argument);
    if (View == nullptr || name == nullptr || *name != View->Filter)
        return;
    View->ApplyMakerFilter();
    SubscribeAgain();
}

// Unlike SetViewMode this does not release the symbol first; it only asks again.
void CLevelTwoFrame::SubscribeAgain()
{
    // The view's symbol as subscribed, with its exchange.
    if (View != nullptr && View->QuoteRow != nullptr)
        Subscribe(View->QuoteRow->Symbol, true, true);
}

void CLevelTwoFrame::OnDestinationsChanged()
{
    if (OrderEntryBar.GetSafeHwnd() != nullptr) {
        // The list is filled before the bar is initialized, so the bar starts from the new
        // destinations.
        OrderEntryBar.FillDestinations(CString());
        OrderEntryBar.InitializeBar(CString());
    }
    if (View != nullptr)
        View->Book.RefreshRoutableFlags();
}

void CLevelTwoFrame::OnBrokerCodesChanged()
{
    if (View != nullptr)
        View->RefreshBrokerNames();
}

void CLevelTwoFrame::OnAccountReply()
{
    // Both kept position pointers are dropped, so nothing goes on reading old positions through
    // them after the reply.
    if (View != nullptr && View->QuoteRow != nullptr)
        View->QuoteRow->Position = View->QuoteRow->AcctPosition = nullptr;
}

// The text is converted once, as the records hold ANSI names, and must match a destination
// exactly. Null records are skipped.
bool CLevelTwoFrame::IsPropDestination(const CString& text) const
{
    if (m_global == nullptr)
        return false;
    const CStringA name = qel::WideToAnsi(text);
    for (POSITION pos = m_global->Cache.m_listPropDest.GetHeadPosition(); pos != nullptr;) {
        const CPropDestItemEx* record = m_global->Cache.m_listPropDest.GetNext(pos);
        if (record != nullptr && record->Dest == name)
            return true;
    }
    return false;
}

// ------------------------------------------------------ closing, saving

void CLevelTwoFrame::OnClose()
{
    // While CloseBlocked is set, a close request is dropped and the window stays open.
    if (CloseBlocked)
        return;
    CBaseFrame::OnClose();
}

void CLevelTwoFrame::CloseFrame()
{
    // Cleared before OnClose, because the frame may no longer exist when that call returns.
    SaveOnClose = false;
    OnClose();
}

// The view does the saving; without one nothing is written.
void CLevelTwoFrame::WriteSettings(bool closing)
{
    if (View != nullptr)
        View->SaveSettings(closing);
}

// Has to run before the first Level 2 window is opened, because it ties the window kind to its
// frame and view classes.
void InstallLevelTwoWindow()
{
    SetWindowKindClasses(CLevelTwoFrame::Kind, RUNTIME_CLASS(CLevelTwoFrame), RUNTIME_CLASS(CLevelTwoView));
    // The destinations mode of the list dialog serves the other families.
    SetDestListEditor([](CWnd* parent, wchar_t instrument, CStringArray& entries) {
        CSpecificEcnsDlg dialog;
        dialog.m_pParentWnd = parent;
        dialog.DestinationsMode = true;
        dialog.Instrument = instrument;
        // The dialog works on its own copy, and the caller's list is replaced only after OK. On
        // Cancel the list is unchanged and the result is false.
        dialog.Entries.Copy(entries);
        if (dialog.DoModal() != IDOK)
            return false;
        entries.Copy(dialog.Entries);
        return true;
    });
}
