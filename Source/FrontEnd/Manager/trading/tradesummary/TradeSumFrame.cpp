/*
 * Builds the trade summary's window and runs it: it makes the two panes, moves their options to
 * and from the last-state profile, and passes message traffic on. During creation OnCreateClient
 * makes the panes and links them back to the frame, then LoadSettings fills both from the section.
 * RegisterForUpdates subscribes and has the rows built from the cache; from then on pushes and
 * replies go to the orders pane, which puts its sums into the frame and has the totals pane show
 * them. Settings changed in the dialog are applied to the panes and written at once. The pane
 * pointers are null until OnCreateClient has run, so the handlers test them first.
 */
#include "FrontEnd/Manager/trading/tradesummary/TradeSumFrame.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/framework/controls/ProgressWnd.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSumTotalView.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSumView.h"
#include "FrontEnd/Manager/trading/tradesummary/TsSettingsDlg.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include "FrontEnd/Manager/net/RegTable.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cwchar>
#include <vector>

QEL_USE_RESOURCES(TradeSummary);

namespace {

using namespace tradesummary;

// Id 0 is MFC's separator: OnCreate stretches that pane over the free width. The pane at index 1
// carries IndicatorId, and the constructor's IndicatorPane has to stay equal to that index.
constexpr UINT Indicators[] = {0, IndicatorId};
constexpr int DefaultWidth = 650, DefaultHeight = 400;
// MFC's frame layout gives the child with this id the space the bars leave over, so the splitter
// is created under it.
constexpr int PaneId = 59648; // AFX_IDW_PANE_FIRST

// Ties a profile key to the frame member it fills and the colour used when the key is absent.
// LoadSettings and WriteSection both walk the one table, so a key cannot be spelled differently on
// the two sides.
struct ColourKey {
    LPCTSTR key;
    COLORREF CTradeSumFrame::*member;
    COLORREF fallback;
};

// In the order the section is read.
const ColourKey ColourKeys[] = {
    {_T("SkinFirstColor"), &CTradeSumFrame::FirstColor, RGB(24, 24, 24)},
    {_T("SkinSecondColor"), &CTradeSumFrame::SecondColor, RGB(12, 12, 12)},
    {_T("SkinThirdColor"), &CTradeSumFrame::ThirdColor, RGB(12, 12, 12)},
    {_T("SkinBuyTextColor"), &CTradeSumFrame::BuyTextColor, RGB(88, 184, 254)},
    {_T("SkinSellTextColor"), &CTradeSumFrame::SellTextColor, RGB(255, 72, 72)},
    {_T("SkinShortTextColor"), &CTradeSumFrame::ShortTextColor, RGB(255, 80, 255)},
    {_T("SkinTotalTextColor"), &CTradeSumFrame::TotalTextColor, RGB(230, 230, 230)},
    {_T("SkinGridColor"), &CTradeSumFrame::GridColor, RGB(45, 45, 45)},
};

// The order the section is written.
constexpr int WriteOrder[] = {0, 1, 2, 7, 3, 4, 5, 6};

// Reads a "width height" pair. A value that does not give both numbers is replaced as a whole: a
// stored "640" converts one number, so the fallback "500 100" is scanned over it and the size is
// 500 by 100, not 640 by 100.
void ReadSize(const CString& section, LPCTSTR key, LPCTSTR fallback, const CString& ini, CSize& size)
{
    TCHAR buffer[80] = {};
    ReadProfileValue(section, key, fallback, buffer, 80, ini);
    int cx = 0, cy = 0;
    if (std::swscanf(buffer, L"%d %d", &cx, &cy) != 2)
        std::swscanf(fallback, L"%d %d", &cx, &cy);
    size = CSize(cx, cy);
}

void WriteInt(const CString& section, LPCTSTR key, int value, const CString& ini)
{
    CString text;
    text.Format(_T("%d"), value);
    WritePrivateProfileString(section, key, text, ini);
}

// A list of column ids with fewer values than columns: the missing
// positions take their own index.
void FillIdentity(int* values, int read, int columns)
{
    // Keeps the values that were read and numbers the rest: with 15 read of 17 columns, positions
    // 15 and 16 get the columns 15 and 16. A negative count fills the list from 0.
    for (int i = read < 0 ? 0 : read; i < columns; ++i)
        values[i] = i;
}

} // namespace

// Gives the class the runtime information by which InstallTradeSummaryWindow names it and a frame
// can be created without its constructor being called by name.
IMPLEMENT_DYNCREATE(CTradeSumFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CTradeSumFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_WM_LBUTTONDBLCLK()
    ON_COMMAND(ExportCommand, &CTradeSumFrame::OnExport)
    ON_COMMAND(SettingsCommand, &CTradeSumFrame::OnSettings)
    ON_COMMAND(AddEditFilterCommand, &CTradeSumFrame::OnAddEditFilter)
    ON_COMMAND(RemoveFilterCommand, &CTradeSumFrame::OnRemoveFilter)
    ON_UPDATE_COMMAND_UI(RemoveFilterCommand, &CTradeSumFrame::OnUpdateRemoveFilter)
    ON_KIND_FRAME_MENU_BAR(MenuBarCommand, CTradeSumFrame)
    ON_KIND_FRAME_SYSTEM_COMMANDS(CTradeSumFrame)
END_MESSAGE_MAP()

CTradeSumFrame::CTradeSumFrame() : CKindFrame(Kind, _T("TradeSummary"))
{
    IndicatorPane = 1;
    MenuBarId = MenuId;
}

// Orders and Totals are plain pointers, so the frame's end does not delete the views through them;
// the font goes with its unique_ptr.
CTradeSumFrame::~CTradeSumFrame() = default;

BOOL CTradeSumFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // The place has to be in the CREATESTRUCT before the window exists. The frame's bars are read
    // at the same early point, ahead of OnCreate, which tests ShowMenu.
    TakeSavedPlace(cs, DefaultWidth, DefaultHeight);
    ReadFrameBars(*this, LastStateIni());
    return CBaseFrame::PreCreateWindow(cs);
}

// Makes the panes and links them to the frame. It runs inside the base OnCreate, so the rest of
// OnCreate can rely on both panes; a FALSE from here makes the creation fail.
BOOL CTradeSumFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!Splitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, PaneId))
        return FALSE;
    CSize orders, totals;
    // These are the keys SavePosition writes. Only the heights set the rows; the whole sizes go to
    // CreateView as the panes' first sizes.
    ReadSize(SectionName, _T("OrdersSize"), _T("500 100"), LastStateIni(), orders);
    ReadSize(SectionName, _T("TotalsSize"), _T("500 200"), LastStateIni(), totals);
    // The second number is the row's wanted height, the third the least height, 10, below which
    // the splitter stops showing the row.
    Splitter.SetRowInfo(0, orders.cy, 10);
    Splitter.SetRowInfo(1, totals.cy, 10);
    if (!Splitter.CreateView(0, 0, RUNTIME_CLASS(CTradeSumView), orders, pContext)
        || !Splitter.CreateView(1, 0, RUNTIME_CLASS(CTradeSumTotalView), totals, pContext))
        return FALSE;
    // The splitter hands its panes back as plain windows. The casts check that each cell holds the
    // expected view before a typed pointer to it is kept.
    Orders = dynamic_cast<CTradeSumView*>(Splitter.GetPane(0, 0));
    Totals = dynamic_cast<CTradeSumTotalView*>(Splitter.GetPane(1, 0));
    if (Orders == nullptr || Totals == nullptr)
        return FALSE;
    // The views reach the shared colours, options and sums through these links, and ComputeTotals
    // does nothing without one, so they are set before any rows are built.
    Orders->Frame = this;
    Orders->Filter.Frame = this;
    Totals->Frame = this;
    SetActiveView(Orders, FALSE);
    RecalcLayout();
    return TRUE;
}

int CTradeSumFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base call comes first because it creates the client area: Orders and Totals are set when
    // it returns.
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    ApplySavedPlace();
    if (!CreateKindStatusBar(StatusBarId, Indicators, 2))
        return -1;
    StatusBar.SetPaneInfo(0, Indicators[0], SBPS_STRETCH, 0);
    StatusBar.SetPaneInfo(1, Indicators[1], SBPS_NORMAL, 15);
    if (!ShowMenu)
        OnMenuBar();
    // Comes last because it writes the sort, filter, font and column values straight into the
    // panes, which must exist by then.
    LoadSettings();
    return 0;
}

BOOL CTradeSumFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CBaseFrame::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // Has to follow the base call, since there is no window to give icons to until that has
    // succeeded.
    ReplaceIcons(static_cast<int>(IconId));
    return TRUE;
}

BOOL CTradeSumFrame::PreTranslateMessage(MSG* pMsg)
{
    // The window-cycling key is tried first. TRUE ends the message here, so the focused list does
    // not also act on the key.
    if (CycleWindowsByKey(*this, pMsg))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ----------------------------------------------------------- the protocol

void CTradeSumFrame::SetWindowTitle(const CString& title) { CBaseFrame::SetWindowTitle(title); }

// These five types are the ones OnUpdateMsg tells apart. A type added here needs a case there, or
// its messages fall into the default and are dropped.
void CTradeSumFrame::SendRegistration() { SubscribeEveryAccount(*this, {35, 20, 145, 131, 147}); }

void CTradeSumFrame::RegisterForUpdates()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    // Subscribes before the rows are built, so that no gap opens between the cached state the rows
    // show and the first update the frame is registered for.
    SendRegistration();
    if (Orders != nullptr)
        Orders->BuildFromCache();
    SetWindowTitle(global->CmdLine.m_strPid);
    // Has the child windows refresh their command states now instead of at the next idle time.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

// The message type alone decides the cast, and nothing checks the object itself, so a case may
// list only types that arrive as the class it casts to. The record accompanies type 35 and may be
// null, which OnPositionMsg allows for.
void CTradeSumFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM record)
{
    if (msg == nullptr || Orders == nullptr)
        return;
    switch (msg->MsgType) {
    case 20: case 131: case 145: case 147:
        Orders->OnTradeUpdate(*static_cast<CTradeUpdateMsg*>(msg));
        break;
    case 35:
        Orders->OnPositionMsg(*static_cast<CPositionMsg*>(msg), reinterpret_cast<CPositionItemEx*>(record));
        break;
    default: break;
    }
}

void CTradeSumFrame::OnReplyMsg(CBaseMsg* msg)
{
    if (msg != nullptr && msg->MsgType == 15 && Orders != nullptr)
        Orders->OnQuoteReply(*static_cast<CQuoteRplyMsg*>(msg));
}

void CTradeSumFrame::OnTradeListEnd(CBaseMsg* msg)
{
    // Only the end of the 'E' list matters here: AttachCachedTrades tests the same list and does
    // nothing until it is done.
    if (msg != nullptr && msg->Instrument == 'E' && Orders != nullptr)
        Orders->AttachCachedTrades();
}

void CTradeSumFrame::OnCacheRecalculated()
{
    if (Orders == nullptr)
        return;
    // The totals come first because computing them also renews the rows' costs from their
    // positions; the repaint after it then shows the new costs.
    Orders->ComputeTotals();
    Orders->InvalidateRows();
}

void CTradeSumFrame::RequestQuotes(CQuoteRplyMsg*)
{
    // Takes this frame's quote entries out of the registration table by its frame id. The reply
    // passed in is not used.
    if (CGlobal* global = CGlobal::Instance(); global != nullptr && global->RegTable != nullptr)
        global->RegTable->DropFrameQuotes(GetFrameId());
}

void CTradeSumFrame::OnAccountReply()
{
    // The rows hold plain pointers to cached positions. They are dropped here and looked up again
    // by ComputeTotals when it next meets the row.
    if (Orders != nullptr)
        Orders->ClearPositionLinks();
}

CString CTradeSumFrame::GetSymbol() const { return Orders != nullptr ? Orders->SelectedSymbol() : CString(); }

void CTradeSumFrame::RefreshStatusBar()
{
    if (StatusBar.GetSafeHwnd() == nullptr)
        return;
    StatusBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    StatusBar.Invalidate();
}

// Asks for a level 1 quote with a snapshot and fundamental data for one symbol. The reply comes
// back through OnReplyMsg, where the rows waiting for a CUSIP take it. A text of blanks only sends
// nothing.
void CTradeSumFrame::RequestQuote(const CString& text)
{
    CGlobal* global = CGlobal::Instance();
    CString symbol = text;
    symbol.Trim();
    if (global == nullptr || symbol.IsEmpty())
        return;
    CString base, exchange;
    // When the text does not split into symbol and exchange, all of it is the symbol and the
    // exchange stays empty.
    if (!global->SplitSymbolExchange(symbol, base, exchange))
        base = symbol;
    CQuoteRqstMsg request;
    request.Level = 1;
    request.Registering = true;
    request.SnapQuote = true;
    request.FundamentalData = 1;
    request.SourceThreadId = GetFrameId();
    request.AddSym(CStringA(base).GetString(), CStringA(exchange).GetString());
    global->Services.RequestQuotes(&request, this, true);
}

// Both ranges lead to the same hot keys: a command of SecondaryOffset + 3 in the secondary range
// runs as 3. True means the id lies in a range, even when ExecuteHotKey finds no row to run.
bool CTradeSumFrame::HandleHotKeyCommand(UINT command)
{
    CHotKeyTable* table = CHotKeyTable::Instance();
    if (table == nullptr)
        return false;
    const int id = static_cast<int>(command);
    if (table->InPrimaryRange(id))
        ExecuteHotKey(command);
    else if (table->InSecondaryRange(id))
        ExecuteHotKey(command - CHotKeyTable::SecondaryOffset);
    else
        return false;
    return true;
}

void CTradeSumFrame::ExecuteHotKey(UINT command)
{
    CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* row = table != nullptr ? table->GetRowById(static_cast<int>(command)) : nullptr;
    // Only a row of the special kind acts on a frame. Other kinds, an unknown id and an absent
    // table pass without effect.
    if (CGlobal* global = CGlobal::Instance(); global != nullptr && row != nullptr && row->Kind == CHotKeyRow::SpecialKind)
        global->ExecuteFrameCommand(row->Action, this);
}

void CTradeSumFrame::SwitchToFocusWindow(const CString& symbol)
{
    if (CGlobal* global = CGlobal::Instance())
        global->Services.SendSymbolToFocusWindows(nullptr, this, symbol);
}

// ----------------------------------------------------------- settings

void CTradeSumFrame::SetPaneFont(const LOGFONT& font)
{
    // The new font is made apart from the current one, so a LOGFONT that cannot be created leaves
    // the panes with the font they have.
    auto made = std::make_unique<CFont>();
    if (!made->CreateFontIndirect(&font))
        return;
    Font = std::move(made);
    for (CTsPane* pane : {static_cast<CTsPane*>(Orders), static_cast<CTsPane*>(Totals)}) {
        if (pane == nullptr)
            continue;
        if (pane->Header.GetSafeHwnd() != nullptr)
            pane->Header.DeleteFont();
        pane->SetFont(Font.get());
    }
}

// Reads the section into the frame and the panes; each key has its own default, so a section that
// does not exist yet gives a complete set of options. The keys and value forms must match those of
// WriteSection.
void CTradeSumFrame::LoadSettings()
{
    const CString ini = LastStateIni();
    const CString& section = SectionName;
    for (const ColourKey& colour : ColourKeys)
        this->*colour.member = GetPrivateProfileColor(section, colour.key, colour.fallback, ini);
    GridLines = GetPrivateProfileInt(section, _T("SkinGridLines"), 1, ini);
    TotalDecimals = GetPrivateProfileInt(section, _T("TotalDecimals"), 1, ini) != 0;
    AvgDecimals = GetPrivateProfileInt(section, _T("AvgDecimals"), 4, ini);
    SameExpFile = GetPrivateProfileInt(section, _T("SameExpFile"), 0, ini) != 0;
    RestoreFilter = GetPrivateProfileInt(section, _T("RestoreFilter"), 0, ini) != 0;
    if (Orders != nullptr) {
        Orders->SortColumn = GetPrivateProfileInt(section, _T("SortColumn"), 0, ini);
        Orders->Ascending = GetPrivateProfileInt(section, _T("Ascending"), 1, ini) != 0;
        std::vector<TCHAR> file(512);
        ReadProfileValue(section, _T("ExportFile"), _T(""), file.data(), 512, ini);
        Orders->ExportFile = file.data();
    }
    if (RestoreFilter) {
        constexpr DWORD FilterTextSize = 4096;
        std::vector<TCHAR> text(FilterTextSize);
        // The returned count tells whether the list was cut: a full buffer reads 4095 characters,
        // and 4095 + 1 reaches FilterTextSize. Only a list filter is then trimmed, at its last
        // comma.
        const DWORD read = ReadProfileValue(section, _T("FilterCol0"), _T(""), text.data(), FilterTextSize, ini);
        const int type = GetPrivateProfileInt(section, _T("FilterTypeCol0"), 0, ini);
        // Traced on a short text, a cut list "A1,A2,A" has its last comma at index 5 and becomes
        // "A1,A2". With no comma ReverseFind gives -1, which max turns into 0; the text is then
        // empty and no filter is restored.
        CString saved(text.data());
        // A list longer than the buffer loses its last, partly read account
        // rather than keeping a piece of a name that matches nothing.
        if (type == CFilterItem::KindList && read + 1 >= FilterTextSize)
            saved = saved.Left(std::max(saved.ReverseFind(_T(',')), 0));
        if (Orders != nullptr && !saved.IsEmpty())
            Orders->Filter.RestoreColumnFilter(saved, type);
        TabStop = GetPrivateProfileInt(section, _T("Tabstop"), 0, ini) != 0;
        Topmost = GetPrivateProfileInt(section, _T("Topmost"), 0, ini) != 0;
        ApplyTopmost();
    }
    LOGFONT font{};
    // A null window gives the DC of the whole screen, so reading the font does not depend on the
    // state of this frame's window.
    CClientDC dc(nullptr);
    bool read = ReadProfileFont(section, ini, font, dc.GetSafeHdc(), _T(""));
    if (!read) {
        // The program's default list font.
        const CGlobal* global = CGlobal::Instance();
        read = global != nullptr && global->Font != nullptr && global->Font->GetSafeHandle() != nullptr
            && global->Font->GetLogFont(&font) != 0;
    }
    // With neither a stored nor a program font, Font stays null and the panes keep the font they
    // were created with.
    if (read)
        SetPaneFont(font);
    if (Orders != nullptr) {
        // The literal 17, like the 5 used for the totals, stands for the pane's column count and
        // has to change together with Columns and with the arrays in ExportText.
        ReadProfileIntArray(section, _T("OrderWidths"), ini, Orders->Widths.data(), 17);
        // A count of 0 means no stored order, and the pane's own order is left alone. A shorter
        // list, such as one stored with fewer columns, is completed by FillIdentity so that no
        // position is left unset.
        const int read = ReadProfileIntArrayDef(section, _T("OrderCols"), _T(""), ini, Orders->Order.data(), 17);
        if (read > 0)
            FillIdentity(Orders->Order.data(), read, CTradeSumView::Columns);
    }
    if (Totals != nullptr) {
        const int read = ReadProfileIntArrayDef(section, _T("TotalCols"), _T(""), ini, Totals->Order.data(), 5);
        if (read > 0)
            FillIdentity(Totals->Order.data(), read, CTradeSumTotalView::Columns);
        ReadProfileIntArrayDef(section, _T("TotalWidths"), _T(""), ini, Totals->Widths.data(), 5);
    }
}

// Writes what LoadSettings reads. One pass serves one section: first the window's own, then, for
// the first window only, the template.
void CTradeSumFrame::WriteSection(bool templatePass)
{
    CString section = SectionName;
    if (templatePass) {
        // In any other window the template pass ends here, before anything is saved, so only
        // "TradeSummary-1" sets the template's options.
        if (SectionName != _T("TradeSummary-1"))
            return;
        section = TemplateSection();
    }
    const CString ini = LastStateIni();
    // The place is saved only in the normal state. A minimised or maximised window would store a
    // rectangle and pane sizes that do not suit a restored window.
    if (GetSafeHwnd() != nullptr && !IsIconic() && !IsZoomed())
        SavePosition();
    WriteFrameBars(*this, section, ini);
    // The entries are indexes into ColourKeys: 0, 1, 2, 7 puts the grid colour right after the
    // three background keys, and the text colours follow. A colour added to the table is read at
    // once but written only when its index is added here too.
    for (int index : WriteOrder)
        WritePrivateProfileColor(section, ColourKeys[index].key, this->*ColourKeys[index].member, ini);
    WriteInt(section, _T("SkinGridLines"), GridLines, ini);
    WriteInt(section, _T("TotalDecimals"), TotalDecimals ? 1 : 0, ini);
    WriteInt(section, _T("AvgDecimals"), AvgDecimals, ini);
    WriteInt(section, _T("SameExpFile"), SameExpFile ? 1 : 0, ini);
    WriteInt(section, _T("RestoreFilter"), RestoreFilter ? 1 : 0, ini);
    if (Orders != nullptr) {
        WriteProfileValue(section, _T("ExportFile"), Orders->ExportFile, ini);
        WriteInt(section, _T("SortColumn"), Orders->SortColumn, ini);
        WriteInt(section, _T("Ascending"), Orders->Ascending ? 1 : 0, ini);
        // The filter keys are written only under the option that makes LoadSettings read them.
        // With it off, older keys stay in the section but are ignored.
        if (RestoreFilter)
            Orders->WriteFilterKeys(section, ini);
    }
    // Without a font of its own the window stores none, so the next load looks for the program's
    // font again.
    if (Font != nullptr) {
        LOGFONT font{};
        CClientDC dc(nullptr);
        if (Font->GetLogFont(&font))
            WriteProfileFont(section, ini, font, dc.GetSafeHdc(), _T(""));
    }
    if (Orders != nullptr) {
        // Has to come before the two writes, which take the pane's Order and Widths arrays as they
        // stand.
        Orders->SaveColumns();
        WriteProfileIndexArray(section, _T("OrderCols"), ini, Orders->Order.data(), CTradeSumView::Columns);
        WriteProfileIntArray(section, _T("OrderWidths"), ini, Orders->Widths.data(), CTradeSumView::Columns);
    }
    if (Totals != nullptr) {
        Totals->SaveColumns();
        WriteProfileIndexArray(section, _T("TotalCols"), ini, Totals->Order.data(), CTradeSumTotalView::Columns);
        WriteProfileIntArray(section, _T("TotalWidths"), ini, Totals->Widths.data(), CTradeSumTotalView::Columns);
    }
    // The two keys are left out of a section whose number starts with 0: in "TradeSummary-0" the
    // text is found at 12, while "TradeSummary-10" gives -1 and gets the keys.
    if (section.Find(_T("-0")) < 0) {
        WriteInt(section, _T("Topmost"), Topmost ? 1 : 0, ini);
        WriteInt(section, _T("Tabstop"), TabStop ? 1 : 0, ini);
    }
}

// Saves the window's place and the panes' sizes. Each size goes to the window's own section and to
// the template, whichever window this is.
void CTradeSumFrame::SavePosition()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const CString ini = LastStateIni();
    SaveWindowPlace(*this, TemplateSection());
    CString text;
    for (const auto& [key, pane] : {std::pair<LPCTSTR, CWnd*>{_T("OrdersSize"), Orders},
                                    std::pair<LPCTSTR, CWnd*>{_T("TotalsSize"), Totals}}) {
        // A pane without a window is passed over, so the size stored for it earlier stays.
        if (pane == nullptr || pane->GetSafeHwnd() == nullptr)
            continue;
        CRect rect;
        pane->GetWindowRect(&rect);
        // Two numbers with a space between them, such as "500 200", the form ReadSize takes apart.
        text.Format(_T("%d %d"), rect.Width(), rect.Height());
        WriteProfileValue(SectionName, key, text, ini);
        WriteProfileValue(TemplateSection(), key, text, ini);
    }
}

void CTradeSumFrame::ApplyColors()
{
    // A pen object holds one GDI handle, so the old pen is deleted before CreatePen attaches the
    // new one.
    if (GridPen.GetSafeHandle() != nullptr)
        GridPen.DeleteObject();
    GridPen.CreatePen(PS_SOLID, 1, GridColor);
    for (CListView* pane : {static_cast<CListView*>(Orders), static_cast<CListView*>(Totals)}) {
        if (pane == nullptr || pane->GetSafeHwnd() == nullptr)
            continue;
        pane->GetListCtrl().SetBkColor(FirstColor);
        pane->GetListCtrl().SetTextBkColor(FirstColor);
        pane->Invalidate(TRUE);
        // Paints at once rather than when the queue runs empty, so the new colours show as soon as
        // they are applied.
        pane->UpdateWindow();
    }
}

// --------------------------------------------------------------- closing

void CTradeSumFrame::WriteSettings(bool)
{
    // The flag passed in is not read: a closing window and a plain save write the same keys.
    WriteSection(false);
    WriteSection(true);
}

// ------------------------------------------------------------- commands

void CTradeSumFrame::OnAddEditFilter()
{
    if (Orders != nullptr)
        Orders->Filter.OnAddEditFilter();
}

void CTradeSumFrame::OnRemoveFilter()
{
    if (Orders != nullptr)
        Orders->Filter.OnRemoveFilter();
}

void CTradeSumFrame::OnUpdateRemoveFilter(CCmdUI* pCmdUI)
{
    // The command is greyed while the filter has no condition to remove.
    pCmdUI->Enable(Orders != nullptr && Orders->Filter.HasCondition());
}

// ------------------------------------------------------------- settings

void CTradeSumFrame::OnSettings()
{
    // The dialog works on copies, and the members change only after OK. The order then matters:
    // values first, then fonts, column widths and colours in the panes, and last the writing,
    // which stores the result.
    CTsSettingsDlg dialog(this);
    // This is the dialog's order, not that of ColourKeys: the grid colour is at 6 and the total
    // text at 7, the other way round from the table. One array serves both directions, so a colour
    // returns to the member it came from.
    COLORREF* colours[8] = {&FirstColor, &SecondColor, &ThirdColor, &BuyTextColor, &SellTextColor, &ShortTextColor,
                            &GridColor, &TotalTextColor};
    for (std::size_t i = 0; i < 8; ++i)
        dialog.Colours[i] = *colours[i];
    dialog.GridLines = GridLines != 0;
    dialog.TotalDecimals = TotalDecimals;
    dialog.AvgDecimals = AvgDecimals;
    dialog.SameExpFile = SameExpFile;
    dialog.RestoreFilter = RestoreFilter;
    CGlobal* global = CGlobal::Instance();
    // The dialog gets fonts of its own, so a choice made there does not alter the font the panes
    // are drawing with.
    dialog.DefaultFont = qel::settings::CopyFont(global != nullptr ? global->Font : nullptr);
    dialog.CurrentFont = qel::settings::CopyFont(Font.get());
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&dialog, true) : dialog.DoModal();
    if (answer != IDOK)
        return;
    for (std::size_t i = 0; i < 8; ++i)
        *colours[i] = dialog.Colours[i];
    GridLines = dialog.GridLines != 0 ? 1 : 0;
    TotalDecimals = dialog.TotalDecimals != 0;
    AvgDecimals = dialog.AvgDecimals;
    SameExpFile = dialog.SameExpFile != 0;
    RestoreFilter = dialog.RestoreFilter != 0;
    LOGFONT chosen{};
    if (dialog.CurrentFont != nullptr && Font != nullptr && dialog.CurrentFont->GetLogFont(&chosen))
        SetPaneFont(chosen);
    // A column hidden goes to width 0; one shown at width 0 comes back at 70.
    const auto apply = [](CTsPane* pane, const std::vector<int>& shown) {
        if (pane == nullptr || pane->GetSafeHwnd() == nullptr)
            return;
        // The list is indexed by column. A shown column that already has a width keeps it, so one
        // set to 120 stays at 120, and an empty list changes nothing.
        for (std::size_t c = 0; c < shown.size(); ++c) {
            const int column = static_cast<int>(c);
            if (shown[c] == 0)
                pane->List().SetColumnWidth(column, 0);
            else if (pane->List().GetColumnWidth(column) == 0)
                pane->List().SetColumnWidth(column, 70);
        }
        if (pane->Header.GetSafeHwnd() != nullptr)
            pane->Header.ResizeLastColumn();
    };
    apply(Orders, dialog.OrderColumnsShown);
    apply(Totals, dialog.TotalColumnsShown);
    ApplyColors();
    // Stored now, not only at closing. It follows the width changes because WriteSection has the
    // panes save their columns.
    WriteSection(false);
    WriteSection(true);
}

// --------------------------------------------------------------- export

void CTradeSumFrame::OnExport()
{
    if (Orders == nullptr)
        return;
    // The dialog is skipped only when a path is already known; the first export asks for one even
    // with SameExpFile set.
    if (SameExpFile && !Orders->ExportFile.IsEmpty()) {
        ExportToFile(Orders->ExportFile);
        return;
    }
    const CString initial = Orders->ExportFile.IsEmpty() ? LoadResString(IdsDefaultFile) : Orders->ExportFile;
    // OFN_NOCHANGEDIR keeps the process's current directory, which relative paths elsewhere would
    // depend on.
    CFileDialog dialog(FALSE, LoadResString(IdsDefaultExt), initial,
                       OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, LoadResString(IdsExportFilter), this);
    CGlobal* global = CGlobal::Instance();
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
    if (answer != IDOK)
        return;
    // The path is kept before the export runs, so it is offered again even when the export fails.
    Orders->ExportFile = dialog.GetPathName();
    ExportToFile(Orders->ExportFile);
}

CString CTradeSumFrame::ExportText() const
{
    CString text;
    const auto join = [&text](const std::vector<CString>& cells) {
        CString line;
        for (CString cell : cells) {
            // The cells are joined by commas without quotes, so a comma inside one would split it
            // in two: "1,250" is written as 1250. The loop takes each cell by value because it
            // edits it.
            cell.Remove(_T(','));
            if (line.IsEmpty())
                line = cell;
            else
                line += _T(",") + cell;
        }
        text += line;
    };
    if (Orders != nullptr && Orders->GetSafeHwnd() != nullptr) {
        std::array<int, 17> order{};
        // Gives the column shown at each position, so the cells come out in the order on screen:
        // with order[0] = 4, column 4 is written first. Columns hidden at width 0 are exported
        // too.
        Orders->List().GetColumnOrderArray(order.data(), 17);
        for (int item = 0; item < Orders->List().GetItemCount(); ++item) {
            const CTsSummaryRow* row = Orders->RowAt(item);
            if (row == nullptr)
                continue;
            std::vector<CString> cells;
            for (int position = 0; position < CTradeSumView::Columns; ++position)
                cells.push_back(Orders->CellText(*row, order[position]));
            join(cells);
            // Each orders row ends its own line, so the first totals row starts on a new one. The
            // totals below put the break only between rows, and the text ends without one.
            text += _T("\r\n");
        }
    }
    if (Totals != nullptr && Totals->GetSafeHwnd() != nullptr) {
        std::array<int, 5> order{};
        Totals->List().GetColumnOrderArray(order.data(), 5);
        const int count = Totals->List().GetItemCount();
        for (int item = 0; item < count; ++item) {
            const CTotalSummaryRow* row = Totals->RowAt(item);
            if (row == nullptr)
                continue;
            std::vector<CString> cells;
            for (int position = 0; position < CTradeSumTotalView::Columns; ++position)
                cells.push_back(Totals->CellText(*row, order[position]));
            join(cells);
            if (item + 1 < count)
                text += _T("\r\n");
        }
    }
    return text;
}

// Writes the text beside the target under ".tmp" and renames it over the target once it is
// complete, so a failed write leaves an earlier export as it was.
bool CTradeSumFrame::ExportToFile(const CString& path)
{
    const CString caption = LoadResString(MenuId);
    const CString text = ExportText();
    // UTF-16LE without a mark, a closing NUL, through a temporary file.
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<std::size_t>(text.GetLength() + 1) * 2);
    // The loop runs one step past the text to add the closing zero: "AB" becomes the six bytes 41
    // 00 42 00 00 00.
    for (int i = 0; i <= text.GetLength(); ++i) {
        const unsigned value = i < text.GetLength() ? static_cast<unsigned>(text[i]) & 0xFFFF : 0;
        // The low byte goes first: the character 20AC gives AC 20.
        bytes.push_back(static_cast<unsigned char>(value & 0xFF));
        bytes.push_back(static_cast<unsigned char>(value >> 8));
    }
    const std::string target = qel::WideToUtf8(path.GetString());
    const std::string temporary = target + ".tmp";
    // An empty path is not opened at all and ends in the same message as a file that cannot be
    // opened.
    std::FILE* file = target.empty() ? nullptr : std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        ShowAppMessageBox(this, LoadResString(IdsUnableToOpen), caption, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CProgressWnd progress(this, caption);
    // The added 4 keeps the divisor above zero: no orders rows give a step of 25000, 16 rows give
    // 5000.
    progress.SetRange(0, 100000, 100000 / ((Orders != nullptr ? Orders->List().GetItemCount() : 0) + 4));
    progress.SetPos(0);
    progress.SetText(LoadResString(IdsExporting));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing is checked as well because buffered bytes may reach the disk only then. It is a
    // statement of its own, so the file is closed even after a short write.
    const bool closed = std::fclose(file) == 0;
    progress.StepIt();
    progress.DestroyWindow();
    // The tests run left to right, so the rename is tried only for a file written and closed in
    // full. In each failing case the temporary file is removed.
    if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        ShowAppMessageBox(this, LoadResString(IdsExportFailed), caption, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    ShowAppMessageBox(this, LoadResString(IdsExported), caption, MB_OK | MB_ICONINFORMATION);
    return true;
}

void InstallTradeSummaryWindow()
{
    // Only the orders view is named for this kind; OnCreateClient creates the totals view itself.
    SetWindowKindClasses(CTradeSumFrame::Kind, RUNTIME_CLASS(CTradeSumFrame), RUNTIME_CLASS(CTradeSumView));
}
