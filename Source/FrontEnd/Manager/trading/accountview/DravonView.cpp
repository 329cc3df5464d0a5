/*
 * Shows the accounts of the data cache as a sortable, filterable report list, one row for each
 * account record. A row stores a pointer to its record, and RowItem hands it out only after the
 * cache confirms it, so rows must be read through RowItem. GetCellNumber and GetCellText turn a
 * record and a column number into a figure and its text; filling, sorting, filtering, colours and
 * status totals build on them. OnInitialUpdate reads the saved settings, then sets up font,
 * columns, filter and timers, and lists the rows last. SaveViewState and WriteDisplaySettings
 * write the settings back.
 */
#include "FrontEnd/Manager/trading/accountview/DravonView.h"

#include "FrontEnd/Manager/core/app/firm/TradePointDlgs.h"

#include "FrontEnd/Manager/core/app/dialogs/SymLookupDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/accounts/AccountActions.h"
#include "FrontEnd/Manager/core/app/accounts/AccountSort.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/settings/MgrPages.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/FilterColumnDlg.h"
#include "FrontEnd/Manager/framework/TmFilterColumnDlg.h"
#include "FrontEnd/Manager/trading/listkit/ProgramFilterValues.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/NamedMutex.h"
#include "Platform/Core/Profile.h"
#include "Platform/Core/Sync.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <vector>

QEL_USE_RESOURCES(DravonView);

namespace {

constexpr LPCTSTR Section = _T("Dravon");
constexpr UINT IdsEntries = 6831;      // "%d Entries"
constexpr UINT IdsAllAccounts = 6833;  // "All Accts"
constexpr UINT IdsActiveOnly = 32834;  // "Active Accts Only"
constexpr WORD HeaderRightDown = 0x0204;
constexpr int TrailingWidth = 70;
constexpr UINT IdsNotAvailable = 3693; // "N/A"
constexpr LPCTSTR DdeServerMutex = _T("Velmora DDE Server");
constexpr LPCTSTR ValuesIni = _T(".\\$QelValues.ini");
constexpr unsigned GroupRight = 0x1000000; // station rights word: the Group column
constexpr int MaxLossFlag = 0x40000;       // account Flags: a max loss limit in force

// Title and sample: the string of the id, or the text where the id is 0.
struct ViewColumn {
    UINT titleId;
    LPCTSTR title;
    UINT sampleId;
    LPCTSTR sample;
    bool right;
    // Counts only while no width is saved: InsertAccountColumn then gives an unshown column width
    // 0. It is inserted all the same, so the column numbers stay fixed.
    bool shown;
};
// The index of an entry is the column's number in the whole view: GetCellText and GetCellNumber
// switch on it, the filter uses it as its key, and the saved ColumnOrder, ColumnWidth and
// SortColumn values depend on it. Moving an entry or inserting one in the middle would give saved
// settings another meaning, so a new column belongs at the end, with its cases in both switches.
const ViewColumn Columns[CDravonView::ColumnCount] = {
    {2729, nullptr, 6773, nullptr, false, true}, // 0 Acct
    {2731, nullptr, 6774, nullptr, false, true}, // 1 Group
    {3918, nullptr, 6775, nullptr, false, true}, // 2 Description
    {6776, nullptr, 0, _T("12345678"), true, true}, // 3 Net Qty
    {3842, nullptr, 0, _T("(123,456.00)"), true, true}, // 4 $Real
    {6282, nullptr, 0, _T("(123,456.00)"), true, true}, // 5 $Unreal
    {6283, nullptr, 0, _T("(123,456.00)"), true, true}, // 6 $Total P/L
    {6423, nullptr, 0, _T("123456"), true, true}, // 7 Qty Bot
    {6424, nullptr, 0, _T("123456"), true, true}, // 8 Qty Sld
    {2772, nullptr, 0, _T("123,456.00"), true, true}, // 9 $Bot
    {2773, nullptr, 0, _T("123,456.00"), true, true}, // 10 $Sld
    {6777, nullptr, 0, _T("12345"), true, true}, // 11 Tkts Bot
    {6778, nullptr, 0, _T("12345"), true, true}, // 12 Tkts Sld
    {6779, nullptr, 0, _T("123456789"), true, true}, // 13 Ttl Opg Pos
    {6780, nullptr, 0, _T("123456789"), true, true}, // 14 Ttl Lng Qty
    {6781, nullptr, 0, _T("123456789"), true, true}, // 15 Ttl Shrt Qty
    {6782, nullptr, 0, _T("123456789"), true, true}, // 16 $Long Exp
    {6783, nullptr, 0, _T("123456789"), true, true}, // 17 $Short Exp
    {6784, nullptr, 0, _T("123456789"), true, true}, // 18 $Total Exp
    {6785, nullptr, 0, _T("123456789"), true, false}, // 19 $Net Exp
    {6429, nullptr, 0, _T("123456"), true, false}, // 20 Qty SLng
    {6430, nullptr, 0, _T("123456"), true, false}, // 21 Qty SShrt
    {6431, nullptr, 0, _T("123,456.00"), true, false}, // 22 $Sld Lng
    {6432, nullptr, 0, _T("123,456.00"), true, false}, // 23 $Sld Shrt
    {6786, nullptr, 0, _T("12345"), true, false}, // 24 Tkts SLng
    {6787, nullptr, 0, _T("12345"), true, false}, // 25 Tkts SShrt
    {6437, nullptr, 0, _T("12345678"), true, false}, // 26 Total Qty
    {0, _T("Maint Excess"), 0, _T("123456789"), true, false}, // 27 Maint Excess
    {6444, nullptr, 0, _T("123456"), true, false}, // 28 Leverage
    {4530, nullptr, 0, _T("12345"), true, false}, // 29 Activity
    {0, _T("Eq%"), 0, _T("12.34"), true, false}, // 30 Eq%
    {6790, nullptr, 0, _T("123456789"), true, false}, // 31 $Mrgn Eqty
    {4593, nullptr, 0, _T("FFFFFFFF"), false, false}, // 32 Inst
    {6791, nullptr, 0, _T("(123,456.00)"), true, false}, // 33 $Balance
    {2722, nullptr, 0, _T("FFFFFFFF"), false, true}, // 34 Status
    {6792, nullptr, 0, _T("123456789"), true, false}, // 35 $Day BP
    {6793, nullptr, 0, _T("123456789"), true, false}, // 36 $Night BP
    {6452, nullptr, 0, _T("123456789"), true, false}, // 37 $BP Used
    {6794, nullptr, 0, _T("123456789"), true, false}, // 38 $BP Left
    {6795, nullptr, 0, _T("123456789"), true, false}, // 39 $Exp Left
    {6325, nullptr, 0, _T("123456789"), true, false}, // 40 $Daily P/L
    {6796, nullptr, 0, _T("123456789"), true, false}, // 41 $Surplus
    {6797, nullptr, 0, _T("123456789"), true, false}, // 42 $Margin
    {6798, nullptr, 0, _T("123456789"), true, false}, // 43 Max Loss
    {6799, nullptr, 0, _T("123456789"), true, false}, // 44 $Mrgn Rel
    {6800, nullptr, 2981, nullptr, false, false}, // 45 Base Cur
    {6829, nullptr, 0, _T("123456789"), true, false}, // 46 $Float BP
    {7288, nullptr, 0, _T("123456789"), true, false}, // 47 $Max BP Used
    {0, _T("BP Bar"), 0, _T("123456789"), false, false}, // 48 BP Bar
    {0, _T("$Equity"), 0, _T("123,456.00)"), true, false}, // 49 $Equity
    {0, _T("%Equity"), 0, _T("12.34"), true, false}, // 50 %Equity
    {0, _T("$AbsVal"), 0, _T("123,456.00"), true, false}, // 51 $AbsVal
    {0, _T("Orders"), 0, _T("12345"), true, false}, // 52 Orders
    {0, _T("Net Liq"), 0, _T("123456789"), true, false}, // 53 Net Liq
    {0, _T("$Comm"), 0, _T("123,456.00"), true, false}, // 54 $Comm
    {0, _T("$CurrentEq"), 0, _T("123,456.00)"), true, false}, // 55 $CurrentEq
    {0, _T("$Need"), 0, _T("123,456.00)"), true, false}, // 56 $Need
    {6439, nullptr, 0, _T("123,456.00)"), true, false}, // 57 $Net P/L
};

CString TextOf(UINT id, LPCTSTR literal)
{
    return id != 0 ? LoadResString(id) : CString(literal);
}

// Used when the settings hold no ColumnOrder. Account status, column 34, comes fourth here,
// straight after the description. The list stops at 50, and ReadColumnOrder appends the columns
// from 51 on in their own order.
const int DefaultOrder[] = {0,  1,  2,  34, 3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                            17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 35,
                            36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50};

// Day and night buying power: an equity account with Flags 0x40000000 or a
// futures account with Flags 0x4000.
bool HasBuyingPower(const CAcctItem& account)
{
    return (account.Instrument == 'E' && (account.Flags & 0x40000000) != 0)
        || (account.Instrument == 'F' && (account.Flags & 0x4000) != 0);
}

// The list's rows as the filter tests them.
class CViewRow : public CWvFilterRow {
public:
    // Keeps a reference to the view and a bare record pointer, so it is built for one test and not
    // stored.
    CViewRow(const CDravonView& view, const CItemInfo* item) : m_view(view), m_item(item) {}
    // The account's own id and group: the shown name carries a marker
    // while figures are incomplete, and the group shows only with the
    // group right.
    CString Text(int key) const override
    {
        if (m_item != nullptr && m_item->Account != nullptr) {
            if (key == 0)
                return m_item->Acct;
            if (key == 1)
                return qel::AnsiToWide(m_item->Account->GroupId.GetString());
        }
        return m_view.GetCellText(m_item, key);
    }
    double Number(int key) const override { return m_view.GetCellNumber(m_item, key); }
    void SetVisible(bool visible) override { Visible = visible; }
    bool Visible = true;

private:
    const CDravonView& m_view;
    const CItemInfo* m_item;
};

struct Exposures {
    double longSide = 0, shortSide = 0;
};

// The side comes from the sign of the quantity and the amount from the exposure's absolute value:
// a position of -200 with an exposure of 4,000 adds 4,000 to shortSide. A position of 0 adds to
// neither.
Exposures ExposuresOf(const CItemInfo& item)
{
    Exposures e;
    for (POSITION pos = item.Positions.GetHeadPosition(); pos != nullptr;) {
        const CPositionItemEx* position = item.Positions.GetNext(pos);
        if (position == nullptr)
            continue;
        if (position->Position > 0)
            e.longSide += std::fabs(position->Exposure);
        else if (position->Position < 0)
            e.shortSide += std::fabs(position->Exposure);
    }
    return e;
}

// Adds up sizes without their sign: 300 long in one position and 200 short in another give 500.
int NetQuantity(const CItemInfo& item)
{
    int total = 0;
    for (POSITION pos = item.Positions.GetHeadPosition(); pos != nullptr;)
        if (const CPositionItemEx* position = item.Positions.GetNext(pos))
            total += std::abs(position->Position);
    return total;
}

// The options the settings sheet edits, as the sheet writes them back: key,
// default and the view's member (a flag or a number).
struct CViewKey {
    LPCTSTR key;
    int def;
    // One of the two member pointers is set and the other is null. The flag is tested first, and
    // the number is used when the flag is null, so a row with neither would write through a null
    // member pointer.
    bool CDravonView::*flag;
    int CDravonView::*number;
};
// LoadState and WriteDisplaySettings both walk this table, so one row here makes an option load
// and save. A SortInterval below 0, the default, means no automatic sorting.
const CViewKey ViewKeys[] = {
    {_T("SkinTheme"), 100, nullptr, &CDravonView::SkinTheme},
    {_T("SkinGridLines"), 1, &CDravonView::SkinGridLines, nullptr},
    {_T("ActiveOnly"), 0, &CDravonView::ActiveOnly, nullptr},
    {_T("HiliteTotalExp"), 0, &CDravonView::HiliteTotalExp, nullptr},
    {_T("SortInterval"), -1, nullptr, &CDravonView::SortInterval},
    {_T("UpdateInterval"), 0, nullptr, &CDravonView::UpdateInterval},
    {_T("IncludeCommissionInBalance"), 0, &CDravonView::IncludeCommissionInBalance, nullptr},
    {_T("RestoreFilter"), 0, &CDravonView::RestoreFilter, nullptr},
    {_T("HiliteType"), 0, nullptr, &CDravonView::HiliteType},
    {_T("PnlHiliteType"), 0, nullptr, &CDravonView::PnlHiliteType},
    {_T("ExpWarningLevel"), 75, nullptr, &CDravonView::ExpWarningLevel},
    {_T("ExpCriticalLevel"), 95, nullptr, &CDravonView::ExpCriticalLevel},
    {_T("PnlWarningLevel"), 75, nullptr, &CDravonView::PnlWarningLevel},
    {_T("PnlCriticalLevel"), 95, nullptr, &CDravonView::PnlCriticalLevel},
    {_T("HiliteExpStat"), 0, &CDravonView::HiliteExpStat, nullptr},
    {_T("MaxTotalExp"), 0, nullptr, &CDravonView::MaxTotalExp},
    {_T("HilitePnl"), 0, &CDravonView::HilitePnl, nullptr},
    {_T("HiliteBal"), 0, &CDravonView::HiliteBal, nullptr},
    {_T("BalHiliteType"), 0, nullptr, &CDravonView::BalHiliteType},
    {_T("MgrDoubleClk"), 1, nullptr, &CDravonView::MgrDoubleClk},
};

// The ten highlight colours: their key, the view's and the Highlighting
// page's member.
struct CHiliteColour {
    LPCTSTR key;
    COLORREF CDravonView::*view;
    COLORREF CMgrHilitePg::*page;
};
// Carries each colour between the settings file, the view and the page. There is no default here:
// LoadState passes the member's present value as the one to use when the key is missing.
const CHiliteColour HiliteColours[] = {
    {_T("ExpWarnBack"), &CDravonView::ExpWarnBack, &CMgrHilitePg::m_clrExpWarnBack},
    {_T("ExpWarnText"), &CDravonView::ExpWarnText, &CMgrHilitePg::m_clrExpWarnText},
    {_T("ExpCritBack"), &CDravonView::ExpCritBack, &CMgrHilitePg::m_clrExpCritBack},
    {_T("ExpCritText"), &CDravonView::ExpCritText, &CMgrHilitePg::m_clrExpCritText},
    {_T("PnlWarnBack"), &CDravonView::PnlWarnBack, &CMgrHilitePg::m_clrPnlWarnBack},
    {_T("PnlWarnText"), &CDravonView::PnlWarnText, &CMgrHilitePg::m_clrPnlWarnText},
    {_T("PnlCritBack"), &CDravonView::PnlCritBack, &CMgrHilitePg::m_clrPnlCritBack},
    {_T("PnlCritText"), &CDravonView::PnlCritText, &CMgrHilitePg::m_clrPnlCritText},
    {_T("BalCritBack"), &CDravonView::BalCritBack, &CMgrHilitePg::m_clrBalCritBack},
    {_T("BalCritText"), &CDravonView::BalCritText, &CMgrHilitePg::m_clrBalCritText},
};

} // namespace

// WM_APP + 518 asks for a new layout of the trailing column. OnNotify and OnWindowPosChanged post
// it instead of calling OnRelayout, so it runs after the control has finished the change it is
// reporting.
BEGIN_MESSAGE_MAP(CDravonView, CQelListView)
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CDravonView::OnColumnClick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CDravonView::OnCustomDraw)
    ON_NOTIFY_REFLECT(NM_DBLCLK, &CDravonView::OnDoubleClick)
    ON_NOTIFY_REFLECT(NM_RCLICK, &CDravonView::OnRightClick)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, &CDravonView::OnBeginDrag)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(WM_SYM_LOOKUP_CLOSED, &CDravonView::OnSymLookupClosed)
    ON_MESSAGE(WM_APP + 518, &CDravonView::OnRelayout)
END_MESSAGE_MAP()

CDravonView::CDravonView(CGlobal& global) : m_global(global) {}

CDravonView::~CDravonView() = default;

CDravonView* CDravonView::CreateIn(CMainFrame& frame, CGlobal& global)
{
    auto* view = new CDravonView(global);
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), &frame, AFX_IDW_PANE_FIRST, nullptr)) {
        delete view;
        return nullptr;
    }
    frame.SetActiveView(view, FALSE);
    // The callback holds the bare view pointer; OnDestroy takes it out again when the frame's
    // AccountView is this view.
    frame.SelectedAccounts = [view] { return view->SelectedAccounts(); };
    // Sent, not posted: OnInitialUpdate has run and the list is filled before the frame lays out
    // its panes.
    view->SendMessage(WM_INITIALUPDATE);
    frame.RecalcLayout();
    return view;
}

BOOL CDravonView::PreCreateWindow(CREATESTRUCT& cs)
{
    // Clears the list type bits before setting report, since the type is a small number under a
    // mask and not a set of flags. LVS_SHOWSELALWAYS keeps the selection visible while another
    // window has the focus.
    cs.style = (cs.style & ~static_cast<LONG>(LVS_TYPEMASK)) | LVS_REPORT | LVS_SHOWSELALWAYS;
    return CQelListView::PreCreateWindow(cs);
}

// The steps depend on each other. LoadState must come before the theme, the sort marks and the
// timers, which use its values; the font before CreateColumns, which measures titles in it; the
// columns before the rows.
void CDravonView::OnInitialUpdate()
{
    CQelListView::OnInitialUpdate();
    m_global.MainView = this;
    // From here on the cache calls into this view, so OnDestroy has to clear both this callback
    // and MainView.
    m_global.Cache.PositionFiled = [this](CItemInfo& item) { OnFirstPosition(item); };
    CListCtrl& list = GetListCtrl();
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    // Subclasses the header once: a second run finds m_header attached and leaves it.
    if (CHeaderCtrl* header = list.GetHeaderCtrl(); header != nullptr && m_header.GetSafeHwnd() == nullptr)
        m_header.SubclassWindow(header->GetSafeHwnd());
    m_marks = std::make_unique<CQelHeaderFilterMarks>(m_header);
    Filter.SetView(this);
    // The frame's bars as the last session left them: the settings loader
    // ran before this view existed.
    ApplyBarVisibility();
    LoadState();
    if (CMainFrame* frame = Frame()) {
        frame->TabStop = GetPrivateProfileInt(Section, _T("Tabstop"), 0, m_global.LastStateIni) != 0;
        frame->Topmost = GetPrivateProfileInt(Section, _T("Topmost"), 0, m_global.LastStateIni) != 0;
        if (frame->GetSafeHwnd() != nullptr)
            frame->ApplyTopmost();
    }
    ApplyTheme();
    // The saved font, else the application's default list font.
    LOGFONT font{};
    CClientDC dc(this);
    // The SkinFont value is tested for being empty first, so that a settings file without a font
    // falls through to the application's font. If neither yields one, the control keeps the font
    // it has.
    if (GetPrivateProfileString(Section, _T("SkinFont"), _T(""), m_global.LastStateIni).GetLength() > 0
        && ReadProfileFont(Section, m_global.LastStateIni, font, dc.GetSafeHdc(), _T("")))
        SetListFont(font);
    else if (m_global.Font != nullptr && m_global.Font->GetSafeHandle() != nullptr && m_global.Font->GetLogFont(&font))
        SetListFont(font);
    ApplyGridLines();
    CreateColumns();
    if (m_header.GetSafeHwnd() != nullptr) {
        m_header.ResizeLastColumn();
        m_header.SetOwnerDrawn(true);
    }
    // The filter after the columns, whose titles show its conditions.
    const CString& ini = m_global.LastStateIni;
    Filter.SetLastLoadedPath(GetPrivateProfileString(Section, _T("LastFilter"), _T(""), ini));
    const CString startup = GetPrivateProfileString(Section, _T("StartupFilter"), _T(""), ini);
    if (RestoreFilter && !startup.IsEmpty())
        Filter.LoadFromFile(startup);
    ArmTimers();
    RebuildList();
}

void CDravonView::LoadState()
{
    const CString& ini = m_global.LastStateIni;
    // Taken as read, with no range check; SortRows and ResortIfVisible ignore a number that is no
    // account column.
    SortColumn = static_cast<int>(GetPrivateProfileInt(Section, _T("SortColumn"), 0, ini));
    Ascending = GetPrivateProfileInt(Section, _T("Ascending"), 1, ini) != 0;
    for (const CViewKey& k : ViewKeys) {
        const int value = static_cast<int>(GetPrivateProfileInt(Section, k.key, k.def, ini));
        if (k.flag != nullptr)
            this->*k.flag = value != 0;
        else
            this->*k.number = value;
    }
    // Handed over only after the loop has read the settings; ApplySettingsPages does it again
    // after an edit.
    m_global.Cache.RiskLevels = Levels();
    for (const CHiliteColour& c : HiliteColours)
        this->*c.view = GetPrivateProfileColor(Section, c.key, this->*c.view, ini);
}

// Writes the options of the settings sheet only. The sort column, column order, widths and filter
// paths are written by SaveViewState.
void CDravonView::WriteDisplaySettings()
{
    const CString& ini = m_global.LastStateIni;
    for (const CHiliteColour& c : HiliteColours)
        WritePrivateProfileColor(Section, c.key, this->*c.view, ini);
    for (const CViewKey& k : ViewKeys)
        WritePrivateProfileIntGui(Section, k.key, k.flag != nullptr ? (this->*k.flag ? 1 : 0) : this->*k.number, ini);
}

void CDravonView::ApplyGridLines()
{
    // The rows draw their grid lines themselves (DrawRow), in the theme's
    // colour; the control's own would cover them.
    CListCtrl& list = GetListCtrl();
    list.SetExtendedStyle(list.GetExtendedStyle() & ~static_cast<DWORD>(LVS_EX_GRIDLINES));
    list.Invalidate(FALSE);
}

// The new font is made and given to the list before m_font takes it over, because that assignment
// deletes the old font and the control must no longer be using it. If the font cannot be made, the
// present one stays.
void CDravonView::SetListFont(const LOGFONT& font)
{
    auto made = std::make_unique<CFont>();
    if (!made->CreateFontIndirect(&font))
        return;
    // The header drops its own font and takes the list's.
    if (m_header.GetSafeHwnd() != nullptr)
        m_header.DeleteFont();
    GetListCtrl().SetFont(made.get());
    m_font = std::move(made);
}

// The extra room is four times the thickness of a sizing frame: text 60 pixels wide with a metric
// of 4 gives 76.
int CDravonView::MeasureHeaderText(const CString& text)
{
    return GetListCtrl().GetStringWidth(text) + 4 * GetSystemMetrics(SM_CYFRAME);
}

// Wide enough for the title and for the sample value, whichever needs more. It depends on the
// list's current font, so it is worked out on demand.
int CDravonView::FittedWidth(int column)
{
    const ViewColumn& c = Columns[column];
    return std::max(MeasureHeaderText(TextOf(c.titleId, c.title)), MeasureHeaderText(TextOf(c.sampleId, c.sample)));
}

int CDravonView::InsertAccountColumn(int index, const CString& title, const CString& sample, bool right,
                                     int savedWidth, bool shown)
{
    // A negative saved width means that none is saved, and the width comes from the texts. A saved
    // 0 is kept, so a column the user hid stays hidden.
    int width = savedWidth;
    if (width < 0)
        width = shown ? std::max(MeasureHeaderText(title), MeasureHeaderText(sample)) : 0;
    GetListCtrl().InsertColumn(index, title, right ? LVCFMT_RIGHT : LVCFMT_LEFT, width);
    // Inserted ahead of the placeholder's removal: index i ends as column i - 1.
    if (index > 0 && index - 1 < static_cast<int>(ColumnWidths.size()))
        ColumnWidths[static_cast<std::size_t>(index - 1)] = width;
    return width;
}

int CDravonView::MeasureColumnContent(int column)
{
    CListCtrl& list = GetListCtrl();
    int widest = 0;
    for (int row = 0; row < list.GetItemCount(); ++row)
        widest = std::max(widest, list.GetStringWidth(GetCellText(RowItem(row), column)));
    // The widest text over all rows plus 12 pixels of margin; the title is not measured, and an
    // empty list gives 12.
    return widest + 12;
}

// Gives a complete order in which each account column appears once, as the header needs it. Saved
// columns 2 and 0 become 2, 0, 1, 3, 4 and so on: the given ones first, the rest behind them by
// number.
std::vector<int> CDravonView::ReadColumnOrder(const CString& ini)
{
    std::vector<int> order(ColumnCount);
    for (int i = 0; i < ColumnCount; ++i)
        order[static_cast<std::size_t>(i)] = i;
    std::vector<int> given = qel::profile::ReadList(Section, _T("ColumnOrder"), _T(""), ini, ColumnCount);
    // Reading with "-" as the default tells a missing key from an empty one: a missing key takes
    // DefaultOrder, an empty one leaves the plain 0, 1, 2 order.
    if (GetPrivateProfileString(Section, _T("ColumnOrder"), _T("-"), ini) == _T("-"))
        given.assign(std::begin(DefaultOrder), std::end(DefaultOrder));
    // A position not given keeps its own index; a number out of range or
    // given twice would break the header's order, so the identity stays.
    std::vector<bool> used(ColumnCount, false);
    for (std::size_t i = 0; i < given.size() && i < order.size(); ++i) {
        const int column = given[i];
        // At this point the result still holds the identity, because nothing is copied into it
        // until every given number has passed.
        if (column < 0 || column >= ColumnCount || used[static_cast<std::size_t>(column)])
            return std::vector<int>(order.begin(), order.end());
        used[static_cast<std::size_t>(column)] = true;
    }
    std::copy(given.begin(), given.begin() + static_cast<std::ptrdiff_t>(std::min(given.size(), order.size())),
              order.begin());
    // Positions after the given ones take the columns not named yet, in
    // their order, so that every column appears once.
    std::size_t next = given.size();
    // After DefaultOrder, with its 51 entries, next starts at 51, and columns 51, 52 and on fill
    // the positions that are left.
    for (int column = 0; column < ColumnCount && next < order.size(); ++column)
        if (!used[static_cast<std::size_t>(column)] && std::find(given.begin(), given.end(), column) == given.end()) {
            order[next++] = column;
        }
    return order;
}

void CDravonView::CreateColumns()
{
    CListCtrl& list = GetListCtrl();
    // OnRelayout does nothing while this is false, so no layout works on a half-built header.
    m_columnsReady = false;
    // -1 stands for no saved width; a shorter saved list leaves the columns behind it at -1, to be
    // measured.
    ColumnWidths.fill(-1);
    const std::vector<int> saved =
        qel::profile::ReadList(Section, _T("ColumnWidth"), _T(""), m_global.LastStateIni, ColumnCount + 1);
    for (std::size_t i = 0; i < saved.size() && i < ColumnWidths.size(); ++i)
        ColumnWidths[i] = saved[i];
    // While this placeholder stands at 0, account column i is inserted at i + 1; deleting it
    // afterwards shifts each one down to its own number.
    list.InsertColumn(0, _T(""), LVCFMT_LEFT, TrailingWidth);
    for (int i = 0; i < ColumnCount; ++i) {
        const ViewColumn& c = Columns[i];
        InsertAccountColumn(i + 1, TextOf(c.titleId, c.title), TextOf(c.sampleId, c.sample), c.right,
                            ColumnWidths[static_cast<std::size_t>(i)], c.shown);
    }
    list.DeleteColumn(0);
    std::vector<int> order = ReadColumnOrder(m_global.LastStateIni);
    // The trailing empty column has the number ColumnCount and comes last in the order, which
    // therefore has ColumnCount + 1 entries.
    order.push_back(ColumnCount);
    list.InsertColumn(ColumnCount, _T(""), LVCFMT_LEFT, TrailingWidth);
    ColumnWidths[ColumnCount] = TrailingWidth;
    list.SetColumnOrderArray(ColumnCount + 1, order.data());
    m_header.SetSortCol(SortColumn);
    m_header.SetSortUp(Ascending);
    m_columnsReady = true;
}

// ------------------------------------------------------------------ rows
CString CDravonView::GetCellText(const CItemInfo* item, int column) const
{
    // The trailing empty column and a row without a live record come out as an empty text, so
    // callers need no test of their own.
    if (item == nullptr || item->Account == nullptr || column < 0 || column >= ColumnCount)
        return CString();
    const CAcctItem& account = *item->Account;
    const bool cents = m_global.Settings.Decimals;
    const auto money = [cents](double value) { return FormatCurrency(value, false, cents); };
    const auto quantity = [](double value) { return FormatQty(static_cast<int>(value), true, false); };
    const auto moneyOrNa = [&](bool shown, double value) { return shown ? money(value) : LoadResString(IdsNotAvailable); };
    const double number = GetCellNumber(item, column);
    switch (column) {
    case 0: return AccountNameText(*item);
    case 1: return (m_global.StationCfg.Features & GroupRight) != 0 ? qel::AnsiToWide(account.GroupId.GetString()) : CString();
    case 2: return qel::AnsiToWide(account.Description.GetString());
    case 3:
    // A negative figure is shown as 0 here, while GetCellNumber gives it to the sort as it is.
    case 13: return quantity(std::max(0.0, number));
    case 7: case 8: case 11: case 12: case 14: case 15: case 20: case 21: case 24: case 25: case 26: case 29: case 52:
        return quantity(number);
    case 28: return number == 0 ? LoadResString(IdsNotAvailable) : money(number);
    case 30:
    case 50: {
        CString text;
        text.Format(_T("%.2lf"), number);
        return text;
    }
    case 32: return GetInstrumentText(static_cast<wchar_t>(account.Instrument));
    // With the option on, a balance of 10,000 with commissions of 25 reads 9,975, but
    // GetCellNumber still gives 10,000 for sorting and for number conditions.
    case 33: return money(number - (IncludeCommissionInBalance ? item->Commissions : 0));
    case 34: return GetAccountStatusText(account);
    case 35:
    case 36: return moneyOrNa(HasBuyingPower(account), number);
    case 37:
    // Both used figures depend on the buying power left, not on their own value: with Available
    // below 0, columns 37, 38 and 47 all read "N/A".
    case 47: return moneyOrNa(item->Available >= 0, number);
    case 38:
    case 39: return moneyOrNa(number >= 0, number);
    case 42: return moneyOrNa(account.Instrument == 'E' && (account.Flags & 0x4000) != 0, number);
    case 43: return MaxLossText(account);
    case 44: return moneyOrNa((account.Flags3 & 0x40) != 0, number);
    case 45: return qel::AnsiToWide(account.BaseCurrency.GetString());
    case 46: return moneyOrNa((account.Flags3 & 0x100) != 0, number);
    // The bar column has no text; GetCellNumber still gives its figure, BpUsage.
    case 48: return CString();
    case 56: return number > 0 ? money(number) : CString();
    default: return money(number);
    }
}

bool CDravonView::QuotesIn(const CItemInfo& item) const
{
    // With NoQuote set the figures count as complete. Otherwise both the account's own quotes and
    // the cache's position list must be in; until then the name carries the "*" that RowItem
    // strips again.
    return m_global.Cache.NoQuote || (item.QuotesComplete && m_global.Cache.IsPositionListDone());
}

CString CDravonView::AccountNameText(const CItemInfo& item) const
{
    return QuotesIn(item) ? item.Acct : item.Acct + _T("*");
}

CString CDravonView::MaxLossText(const CAcctItem& account) const
{
    // The flag decides, not the amount. With it, a percentage gets "%" behind it and an amount "$"
    // in front; GetCellNumber gives the bare number in either case, and also when the flag is off.
    if ((account.Flags & MaxLossFlag) == 0)
        return LoadResString(IdsNotAvailable);
    CString text;
    const CString amount = FormatCurrency(GetAccountMaxLoss(account), false, m_global.Settings.Decimals);
    if (IsAccountMaxLossPct(account))
        text.Format(_T("%s%%"), amount.GetString());
    else
        text = _T("$") + amount;
    return text;
}

double CDravonView::GetCellNumber(const CItemInfo* item, int column) const
{
    // Columns that are pure text, such as 0, 1, 2 and 45, reach the default below and give 0, as
    // does any number outside the table.
    if (item == nullptr || item->Account == nullptr)
        return 0;
    const CAcctItem& account = *item->Account;
    switch (column) {
    case 3: return NetQuantity(*item);
    case 4: return item->RealPl;
    case 5: return item->UnrealPl;
    case 6: return item->TotalPl;
    case 7: return item->SharesBot;
    case 8: return item->SharesSld;
    case 9: return item->DollarsBot;
    case 10: return item->DollarsSld;
    case 11: return item->TicketsBot;
    case 12: return item->TicketsSld;
    case 13: return item->TotalAbsOpening;
    case 14: return item->LongShares;
    case 15: return item->ShortShares;
    case 16: return ExposuresOf(*item).longSide;
    case 17: return ExposuresOf(*item).shortSide;
    case 18: return item->TotalExposure;
    case 19: return item->NetMarketValue;
    case 20: return item->SharesSldLong;
    case 21: return item->SharesSldShort;
    case 22: return item->DollarsSldLong;
    case 23: return item->DollarsSldShort;
    case 24: return item->TicketsSldLong;
    case 25: return item->TicketsSldShort;
    case 26: return item->TotalQty;
    case 27: return account.MaintExcess;
    case 28: return item->GrossToBalance;
    case 29: return item->Activity;
    case 30: return item->EquityPctOfGross;
    case 31: return account.Equity;
    // The cast through unsigned char keeps a character code above 127 from turning negative.
    case 32: return static_cast<unsigned char>(account.Instrument);
    // The balance itself; the commission comes off in the text only.
    case 33: return item->Balance;
    case 34: return account.AcctStatus;
    case 35: return item->DayBuyingPower;
    case 36: return item->NightBuyingPower;
    case 37: return item->BpUsed;
    case 38: return item->Available;
    case 39: return item->BpLeftAfterGross;
    case 40: return item->DailyPl;
    case 41: return account.ExchSurplus;
    case 42: return item->Margin;
    case 43: return GetAccountMaxLoss(account);
    case 44: return item->MarginReleaseSum;
    case 46: return item->FloatBuyingPower;
    case 47: return item->MaxBpUsed;
    case 48: return item->BpUsage;
    case 49: return item->EquityAfterCommissions;
    case 50: return item->EquityPctOfAbsValue;
    case 51: return item->GrossMarketValue;
    // Not kept in the record: the cache is asked for it by account name on each call.
    case 52: return m_global.Cache.GetAccountOrderCount(item->Acct);
    case 53: return account.NetLiq;
    case 54: return item->Commissions;
    case 55: return item->CurrentEquity;
    case 56: return item->Need;
    case 57: return item->NetPl;
    default: return 0;
    }
}

int CDravonView::CompareRows(const CItemInfo* left, const CItemInfo* right, LPARAM sortParam) const
{
    // The account list's order; its figures are this view's cell numbers.
    class CViewSortSource : public CGlobalAccountSortSource {
    public:
        explicit CViewSortSource(const CDravonView& view) : CGlobalAccountSortSource(view.m_global), m_view(view) {}
        // Lets the shared comparison ask for a column's figure by its number, so that a row sorts
        // by the same value that its cell is made from.
        double Figure(const CItemInfo& row, int key) const override { return m_view.GetCellNumber(&row, key); }

    private:
        const CDravonView& m_view;
    };
    // The trailing empty column sorts nothing.
    if ((sortParam & 0xFFFF) >= ColumnCount)
        return 0;
    return CompareAccountRows(left, right, sortParam, CViewSortSource(*this));
}

LPARAM CDravonView::SortParam() const
{
    // The column goes in the low 16 bits and the direction in bit 16: column 18 gives 0x10012
    // ascending and 0x12 descending.
    return static_cast<LPARAM>((SortColumn & 0xFFFF) | ((Ascending ? 1 : 0) << 16));
}

void CDravonView::RebuildList()
{
    // With the list emptied first, no record can be listed yet, so BuildRows may skip the search
    // for each one.
    GetListCtrl().DeleteAllItems();
    BuildRows(false);
}

void CDravonView::BuildRows(bool checkListed)
{
    // Pass checkListed as true when the list may already hold rows, or an account could appear
    // twice; each record then costs a search through the list.
    CListCtrl& list = GetListCtrl();
    list.SetRedraw(FALSE);
    int offered = 0;
    for (POSITION pos = m_global.Cache.m_mapItemInfo.GetStartPosition(); pos != nullptr;) {
        CString key;
        CItemInfo* item = nullptr;
        m_global.Cache.m_mapItemInfo.GetNextAssoc(pos, key, item);
        AddRow(item, checkListed);
        // A long list shows its first rows early.
        if (++offered == 101) {
            list.SetRedraw(TRUE);
            list.Invalidate(TRUE);
            list.UpdateWindow();
            list.SetRedraw(FALSE);
        }
    }
    list.SetRedraw(TRUE);
    list.Invalidate();
    // New rows stand at the end in the order of the cache's map; this puts them in place without
    // changing the sort direction.
    ResortInPlace();
    UpdateStatusTotals();
}

bool CDravonView::AddRow(CItemInfo* item, bool checkListed)
{
    // False means that no row was added: no record, no position under ActiveOnly, already listed,
    // or turned away by the filter.
    if (item == nullptr || (ActiveOnly && item->Positions.IsEmpty()))
        return false;
    if (checkListed && FindRow(item) >= 0)
        return false;
    CViewRow row(*this, item);
    if (!Filter.MatchRow(row))
        return false;
    CListCtrl& list = GetListCtrl();
    // RowItem finds the record through the name in column 0 and the pointer in the item data. Both
    // must be in place before FillRow, which would otherwise get no record and write empty cells.
    const int index = list.InsertItem(list.GetItemCount(), item->Acct);
    list.SetItemData(index, reinterpret_cast<DWORD_PTR>(item));
    FillRow(index);
    return true;
}

int CDravonView::FindRow(const CItemInfo* item) const
{
    if (item == nullptr)
        return -1;
    CListCtrl& list = GetListCtrl();
    // RowItem answers null for a row whose record the cache has dropped, so such a row never
    // matches.
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (RowItem(row) == item && item->Account != nullptr)
            return row;
    return -1;
}

void CDravonView::LoadPositionRecords(const CPositionRplyMsg& reply, bool last)
{
    int skipped = 0;
    for (const auto& record : reply.Items) {
        const char instrument = record->Instrument;
        // Only these four instrument codes are stored; the others are counted and told once per
        // reply, not once per record.
        if (instrument != 'E' && instrument != 'F' && instrument != 'O' && instrument != 'X') {
            ++skipped;
            continue;
        }
        CPositionMsg position;
        static_cast<CPositionFields&>(position) = *record;
        position.Instrument = instrument;
        m_global.Cache.StorePosition(position);
    }
    if (skipped > 0) {
        CString text;
        text.Format(_T("%d positions not loaded due to invalid instrument."), skipped);
        ShowAppMessageBox(Frame(), text, _T("Error Loading Position Records"), MB_OK | MB_ICONWARNING);
    }
    // A list may come in several replies, and the rows are built after the last. The listed check
    // is on because OnFirstPosition may have added some already.
    if (last)
        BuildRows(true);
}

void CDravonView::OnFirstPosition(CItemInfo& item)
{
    // A count of 1 marks an account that may just have become active. Without ActiveOnly there is
    // nothing to do, since accounts are then listed without positions too. The listed check keeps
    // later calls with the count still at 1 from adding a second row.
    if (ActiveOnly && item.Positions.GetCount() == 1 && GetSafeHwnd() != nullptr)
        AddRow(&item, true);
}

void CDravonView::ClearList()
{
    GetListCtrl().DeleteAllItems();
    // The clicked cell is forgotten too, or a filter command would act on whatever row takes its
    // number next.
    ClickedRow = ClickedColumn = -1;
    UpdateStatusTotals();
}

void CDravonView::OnAccountMaint(const CAcctMaintRqstMsg& update)
{
    const CString account(update.Acct);
    CBaseCache& cache = m_global.Cache;
    if (update.Action == 'A') {
        // A second 'A' keeps the one item and its one row.
        CItemInfo* item = cache.AddAccountRiskItem(account);
        // Under ActiveOnly a new account waits until its first position arrives, when
        // OnFirstPosition lists it.
        if (!ActiveOnly)
            AddRow(item, true);
    } else if (update.Action == 'D') {
        CItemInfo* item = nullptr;
        if (!cache.m_mapItemInfo.Lookup(account, item))
            return;
        // The row goes before the record it points to.
        CListCtrl& list = GetListCtrl();
        // Runs from the end so that a deletion does not renumber the rows still to be tested.
        for (int row = list.GetItemCount() - 1; row >= 0; --row)
            if (RowItem(row) == item)
                list.DeleteItem(row);
        cache.DeleteAccountRiskItem(account);
        UpdateStatusTotals();
    }
}

void CDravonView::FillRow(int row)
{
    CListCtrl& list = GetListCtrl();
    const CItemInfo* item = RowItem(row);
    for (int column = 0; column < ColumnCount; ++column) {
        const CString text = GetCellText(item, column);
        // Writes only cells whose text changed, since each SetItemText makes the control repaint.
        // A row without a live record gets empty texts in every column.
        if (list.GetItemText(row, column) != text)
            list.SetItemText(row, column, text);
    }
}

void CDravonView::RefreshAll()
{
    CListCtrl& list = GetListCtrl();
    // First drops and adds rows by the filter, then fills what is left; the totals come last,
    // because they sum the rows that remain.
    RefreshRows();
    for (int row = 0; row < list.GetItemCount(); ++row)
        FillRow(row);
    UpdateStatusTotals();
    // Only the rows' area below the header, without erase.
    CRect area;
    list.GetClientRect(&area);
    if (m_header.GetSafeHwnd() != nullptr) {
        CRect header;
        m_header.GetWindowRect(&header);
        list.ScreenToClient(&header);
        area.top = std::max(area.top, header.bottom);
    }
    list.InvalidateRect(&area, FALSE);
}

void CDravonView::RefreshRows()
{
    // Until the position list is complete the figures are partial, and a filter on them would drop
    // rows too early.
    if (!m_global.Cache.IsPositionListDone())
        return;
    CListCtrl& list = GetListCtrl();
    // The rows by the record they show; a detached row goes.
    std::unordered_map<const CItemInfo*, int> rows;
    for (int row = list.GetItemCount() - 1; row >= 0; --row) {
        const CItemInfo* item = RowItem(row);
        if (item == nullptr)
            list.DeleteItem(row);
    }
    // Built after the deletions above, so the indexes are those of the rows as they now stand.
    for (int row = 0; row < list.GetItemCount(); ++row)
        rows.emplace(RowItem(row), row);
    const int before = list.GetItemCount();
    std::vector<std::pair<int, CItemInfo*>> listed;
    for (POSITION pos = m_global.Cache.m_mapItemInfo.GetStartPosition(); pos != nullptr;) {
        CString key;
        CItemInfo* item = nullptr;
        m_global.Cache.m_mapItemInfo.GetNextAssoc(pos, key, item);
        // A record with no row goes to AddRow, which appends at the end, so the indexes collected
        // for listed rows stay right during this walk.
        const auto found = rows.find(item);
        if (found != rows.end())
            listed.emplace_back(found->second, item);
        else
            RefreshRow(item, -1);
    }
    // Last to first, so that the rows still to test keep their index.
    std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [row, item] : listed)
        RefreshRow(item, row);
    if (list.GetItemCount() != before)
        SortRows();
}

void CDravonView::RefreshRow(CItemInfo* item, int row)
{
    if (item == nullptr)
        return;
    if (row >= 0) {
        // It passed when it was listed: it goes once it fails.
        CViewRow test(*this, item);
        if (!Filter.MatchRow(test))
            GetListCtrl().DeleteItem(row);
        return;
    }
    // No row shows it; AddRow leaves an account without positions out under
    // ActiveOnly.
    AddRow(item, false);
}

CItemInfo* CDravonView::RowItem(int row) const
{
    // The cache deletes its records when a new account list or login
    // begins; a row's record is used only while the cache still holds it
    // for the row's account.
    CListCtrl& list = GetListCtrl();
    // Only compared with what the lookup returns, never followed, as it may point to a deleted
    // record.
    const auto* kept = reinterpret_cast<const CItemInfo*>(list.GetItemData(row));
    CItemInfo* current = nullptr;
    if (kept == nullptr)
        return nullptr;
    // The name as shown may carry the marker of incomplete figures, and
    // another account may be named like the marked one: the row's record
    // is the one the cache holds under either name, never another's.
    CString name = list.GetItemText(row, 0);
    // A row showing "AB12*" is looked up under that name first and then as "AB12"; in both cases
    // the result counts only if it is the row's own record.
    if (m_global.Cache.m_mapItemInfo.Lookup(name, current) && current == kept)
        return current;
    if (name.GetLength() > 1 && name[name.GetLength() - 1] == _T('*'))
        name = name.Left(name.GetLength() - 1);
    return m_global.Cache.m_mapItemInfo.Lookup(name, current) && current == kept ? current : nullptr;
}

void CDravonView::DetachRows()
{
    // The right-clicked cell goes with the records: a menu still open
    // acts on no other account's row.
    ClickedRow = ClickedColumn = -1;
    CListCtrl& list = GetListCtrl();
    // The rows stay in the list, but RowItem gives null for them until RefreshRows or ClearList
    // removes them.
    for (int row = 0; row < list.GetItemCount(); ++row)
        list.SetItemData(row, 0);
}

void CDravonView::UpdateStatusTotals()
{
    CMainFrame* frame = Frame();
    if (frame == nullptr || frame->StatusBar.GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    double total = 0, longSide = 0, shortSide = 0;
    // Only listed rows are summed, so the filter and ActiveOnly change the totals. A row without a
    // live record counts as an entry and adds 0.
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const CItemInfo* item = RowItem(row);
        total += GetCellNumber(item, 18);
        longSide += GetCellNumber(item, 16);
        shortSide += GetCellNumber(item, 17);
    }
    const bool cents = m_global.Settings.Decimals;
    CString text;
    text.Format(LoadResString(IdsEntries).GetString(), list.GetItemCount());
    CQelStatusBar& bar = frame->StatusBar;
    bar.SetPaneText(EntriesPane, text);
    bar.SetPaneText(ModePane, LoadResString(ActiveOnly ? IdsActiveOnly : IdsAllAccounts));
    bar.SetPaneText(TotalPane, _T("Exp(Tot):  ") + FormatCurrency(total, false, cents));
    bar.SetPaneText(LongPane, _T("Exp(L):  ") + FormatCurrency(longSide, false, cents));
    bar.SetPaneText(ShortPane, _T("Exp(S):  ") + FormatCurrency(shortSide, false, cents));
    // Compared by size, whatever the sign: with a limit of 1,000,000, both 1,000,000 and
    // -1,200,000 are highlighted. A MaxTotalExp of 0, the default, highlights any total.
    const bool highlight = HiliteExpStat && std::fabs(total) >= static_cast<double>(MaxTotalExp);
    bar.SetBkgrndColor(TotalPane, highlight ? RGB(128, 0, 0) : RGB(45, 45, 45));
    bar.SetTextColor(TotalPane, highlight ? RGB(255, 255, 255) : RGB(230, 230, 230));
    bar.Invalidate();
}

// -------------------------------------------------------------- drawing
COLORREF CDravonView::GetCellColors(const CItemInfo* item, int column, COLORREF& back) const
{
    // The back colour is written only when a highlight applies, so the caller passes the row's
    // normal background in and keeps it otherwise.
    if (item == nullptr || item->Account == nullptr)
        return TextColor;
    COLORREF text = TextColor;
    const auto mark = [&](bool on, COLORREF markBack, COLORREF markText) {
        if (on) {
            back = markBack;
            text = markText;
        }
        return on;
    };
    const auto exposure = [&] {
        // Warning is tested first, so it wins if both flags are set; the same holds for the loss
        // colours.
        return mark(item->ExpWarning, ExpWarnBack, ExpWarnText) || mark(item->ExpCritical, ExpCritBack, ExpCritText);
    };
    const auto loss = [&] {
        return mark(item->PnlWarning, PnlWarnBack, PnlWarnText) || mark(item->PnlCritical, PnlCritBack, PnlCritText);
    };
    const auto balance = [&] { return mark(item->BelowMinBalance, BalCritBack, BalCritText); };
    const auto sign = [&](double value) { return value == 0 ? TextColor : (value > 0 ? UpColor : DownColor); };
    // A highlight type of 0 colours the whole row and ends the search, so exposure goes before
    // loss and loss before balance. With another type the mark shows only in the figure's own
    // column, in the switch below.
    if (HiliteTotalExp && HiliteType == 0 && exposure())
        return text;
    if (HilitePnl && PnlHiliteType == 0 && loss())
        return text;
    if (HiliteBal && BalHiliteType == 0 && balance())
        return text;
    switch (column) {
    case 4:
    case 5:
    case 40:
    case 57: return sign(GetCellNumber(item, column));
    case 6: return HilitePnl && loss() ? text : sign(item->TotalPl);
    case 18: return HiliteTotalExp && exposure() ? text : TextColor;
    // The sign of the balance itself, before any commission.
    case 33: return HiliteBal && balance() ? text : sign(item->Balance);
    case 34:
        switch (item->Account->AcctStatus) {
        case 0: return UpColor;
        case 1: return DownColor;
        case 2: return CloseOnlyColor;
        default: return TextColor;
        }
    default: return TextColor;
    }
}

namespace {

struct ThemeColours {
    int theme;
    COLORREF rowA, rowB;
};
// A theme number that is not listed, such as 10 or the default 100, gets the dark grey colours in
// ApplyTheme.
const ThemeColours Themes[] = {
    {0, RGB(0, 0, 0), RGB(0, 0, 0)},           {1, RGB(35, 66, 101), RGB(58, 110, 165)},
    {2, RGB(0, 0, 148), RGB(0, 0, 204)},       {3, RGB(131, 75, 131), RGB(88, 128, 120)},
    {4, RGB(101, 87, 63), RGB(150, 130, 92)},  {5, RGB(33, 63, 33), RGB(58, 112, 58)},
    {6, RGB(0, 0, 0), RGB(0, 64, 0)},          {7, RGB(224, 224, 224), RGB(255, 255, 255)},
    {8, RGB(0, 0, 0), RGB(64, 0, 0)},          {9, RGB(0, 0, 0), RGB(0, 0, 64)},
    {11, RGB(255, 255, 255), RGB(255, 255, 255)},
};

} // namespace

void CDravonView::ApplyTheme()
{
    // Text, up, down, grid and close-only colours of the theme families.
    struct TextColours {
        COLORREF text, up, down, grid, closeOnly;
    };
    static constexpr TextColours Base = {RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 192, 192), RGB(0, 0, 0),
                                         RGB(255, 255, 0)};
    static constexpr TextColours Light = {RGB(0, 0, 0), RGB(0, 128, 0), RGB(255, 0, 0), RGB(192, 192, 192),
                                          RGB(128, 128, 0)};
    static constexpr TextColours Dark = {RGB(230, 230, 230), RGB(64, 255, 64), RGB(255, 72, 72), RGB(45, 45, 45),
                                         RGB(255, 255, 64)};
    const auto* found = std::find_if(std::begin(Themes), std::end(Themes),
                                     [this](const ThemeColours& t) { return t.theme == SkinTheme; });
    // Listed themes start from Base; the switch below then replaces single colours or, for the
    // light themes 7 and 11, the whole set with Light.
    TextColours colours = Base;
    if (found != std::end(Themes)) {
        RowColorA = ListBackground = found->rowA;
        RowColorB = found->rowB;
    } else {
        RowColorA = ListBackground = RGB(12, 12, 12);
        RowColorB = RGB(24, 24, 24);
        colours = Dark;
    }
    switch (SkinTheme) {
    case 0:
    case 8:
    case 9:
        colours.down = RGB(255, 96, 96);
        colours.grid = RGB(64, 64, 64);
        ListBackground = RGB(0, 0, 0);
        break;
    case 6:
        colours.grid = RGB(80, 80, 80);
        ListBackground = RGB(0, 0, 0);
        break;
    case 7:
    case 11:
        colours = Light;
        ListBackground = RGB(255, 255, 255);
        break;
    default: break;
    }
    TextColor = colours.text;
    UpColor = colours.up;
    DownColor = colours.down;
    GridColor = colours.grid;
    CloseOnlyColor = colours.closeOnly;
    m_gridPen.DeleteObject();
    // Without a window the colours are still set; only the control's part is left out.
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    list.SetBkColor(ListBackground);
    list.SetTextBkColor(ListBackground);
    list.SetTextColor(TextColor);
    list.Invalidate();
}

COLORREF CDravonView::RowBackground(int row, bool selected) const
{
    const CMainFrame* frame = Frame();
    // The selection colour shows only while the main window is active; otherwise a selected row
    // looks like its neighbours. Row 0 takes RowColorB and row 1 RowColorA.
    const bool active = frame != nullptr && frame->GetSafeHwnd() != nullptr && ::GetActiveWindow() == frame->GetSafeHwnd();
    if (selected && active)
        return SelectedBack;
    return row % 2 != 0 ? RowColorA : RowColorB;
}

void CDravonView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    // The control asks in two stages: the answer to the first call requests a call for each row,
    // and in that one DrawRow paints the row whole and the control's own drawing is skipped.
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; break;
    case CDDS_ITEMPREPAINT:
        if (CDC* target = CDC::FromHandle(draw->nmcd.hdc)) {
            DrawRow(*target, static_cast<int>(draw->nmcd.dwItemSpec));
            *pResult = CDRF_SKIPDEFAULT;
        }
        break;
    default: break;
    }
}

// ------------------------------------------------------ the settings sheet
void CDravonView::FillSettingsPages(CMgrGeneralPg& general, CMgrHilitePg& hilite)
{
    CListCtrl& list = GetListCtrl();
    general.m_nThemeCode = SkinTheme;
    general.m_bGridLines = SkinGridLines;
    general.m_bActiveOnly = ActiveOnly;
    general.m_bRestoreFilter = RestoreFilter;
    general.m_bInclComm = IncludeCommissionInBalance;
    // The page has a flag and a number where the view has one value: -1 goes out as a cleared flag
    // and comes back as -1 in ApplySettingsPages.
    general.m_bAutoSort = SortInterval >= 0;
    general.m_nSortInterval = SortInterval;
    general.m_nUpdateInterval = UpdateInterval;
    general.m_nDoubleClick = MgrDoubleClk;
    general.m_columnNames.clear();
    general.m_columnWidths.clear();
    for (int i = 0; i < ColumnCount; ++i) {
        // A hidden column is one of width 0, so the width doubles as its state.
        const int width = list.GetSafeHwnd() != nullptr ? list.GetColumnWidth(i) : 0;
        general.m_columnNames.push_back(TextOf(Columns[i].titleId, Columns[i].title));
        general.m_columnWidths.push_back(width);
        // A page that is never shown hands the columns back as they are.
        general.m_columnStates[i] = width > 0 ? 1 : 0;
    }
    // Without a font of its own the list draws in the GUI font.
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(LOGFONT), &general.m_font);
    // Each step overwrites the one before when it has a font: the default ends as the
    // application's font if there is one, and m_font as the list's own.
    general.m_defaultFont = general.m_font;
    if (m_global.Font != nullptr && m_global.Font->GetSafeHandle() != nullptr)
        m_global.Font->GetLogFont(&general.m_defaultFont);
    if (CFont* font = list.GetFont(); font != nullptr && font->GetSafeHandle() != nullptr)
        font->GetLogFont(&general.m_font);

    hilite.m_bHiliteExpStat = HiliteExpStat;
    hilite.m_nMaxTotalExp = MaxTotalExp;
    hilite.m_bHiliteTotalExp = HiliteTotalExp;
    hilite.m_nHiliteType = HiliteType;
    hilite.m_nExpWarningLevel = ExpWarningLevel;
    hilite.m_nExpCriticalLevel = ExpCriticalLevel;
    hilite.m_bHilitePnl = HilitePnl;
    hilite.m_nPnlHiliteType = PnlHiliteType;
    hilite.m_nPnlWarningLevel = PnlWarningLevel;
    hilite.m_nPnlCriticalLevel = PnlCriticalLevel;
    hilite.m_bHiliteBal = HiliteBal;
    hilite.m_nBalHiliteType = BalHiliteType;
    for (const CHiliteColour& c : HiliteColours)
        hilite.*c.page = this->*c.view;
}

void CDravonView::ApplySettingsPages(CMgrGeneralPg& general, CMgrHilitePg& hilite)
{
    // No re-layout while the columns change.
    m_columnsReady = false;
    // Kept from before the assignments, because rows have to be added or removed only when this
    // option changed.
    const bool wasActiveOnly = ActiveOnly;
    SkinTheme = general.m_nThemeCode;
    SkinGridLines = general.m_bGridLines != FALSE;
    ActiveOnly = general.m_bActiveOnly != FALSE;
    RestoreFilter = general.m_bRestoreFilter != FALSE;
    IncludeCommissionInBalance = general.m_bInclComm != FALSE;
    SortInterval = general.m_bAutoSort ? general.m_nSortInterval : -1;
    UpdateInterval = general.m_nUpdateInterval;
    MgrDoubleClk = general.m_nDoubleClick;
    HiliteExpStat = hilite.m_bHiliteExpStat != FALSE;
    MaxTotalExp = hilite.m_nMaxTotalExp;
    HiliteTotalExp = hilite.m_bHiliteTotalExp != FALSE;
    HiliteType = hilite.m_nHiliteType;
    ExpWarningLevel = hilite.m_nExpWarningLevel;
    ExpCriticalLevel = hilite.m_nExpCriticalLevel;
    HilitePnl = hilite.m_bHilitePnl != FALSE;
    PnlHiliteType = hilite.m_nPnlHiliteType;
    PnlWarningLevel = hilite.m_nPnlWarningLevel;
    PnlCriticalLevel = hilite.m_nPnlCriticalLevel;
    HiliteBal = hilite.m_bHiliteBal != FALSE;
    BalHiliteType = hilite.m_nBalHiliteType;
    for (const CHiliteColour& c : HiliteColours)
        this->*c.view = hilite.*c.page;
    m_global.Cache.RiskLevels = Levels();

    CListCtrl& list = GetListCtrl();
    // An empty face name means that the page gave no font, and the present one stays. The font is
    // saved only once the view owns one, so a list on a borrowed font leaves SkinFont as it was.
    if (general.m_font.lfFaceName[0] != L'\0')
        SetListFont(general.m_font);
    if (m_font != nullptr) {
        CClientDC dc(this);
        LOGFONT font{};
        m_font->GetLogFont(&font);
        WriteProfileFont(Section, m_global.LastStateIni, font, dc.GetSafeHdc(), _T(""));
    }
    ApplyTheme();
    ApplyGridLines();
    for (int i = 0; i < ColumnCount; ++i) {
        // A column already visible keeps the user's width; only one coming back from width 0 is
        // fitted again.
        if (general.m_columnStates[i] == 0)
            list.SetColumnWidth(i, 0);
        else if (list.GetColumnWidth(i) == 0)
            list.SetColumnWidth(i, FittedWidth(i));
    }
    // Switching ActiveOnly on removes the accounts without positions; switching it off adds them,
    // checked against the set of listed records so that none appears twice. Accounts with
    // positions need no work either way.
    if (ActiveOnly != wasActiveOnly) {
        std::unordered_set<const CItemInfo*> listed;
        for (int row = list.GetItemCount() - 1; row >= 0; --row) {
            const CItemInfo* item = RowItem(row);
            if (ActiveOnly && item != nullptr && item->Positions.IsEmpty())
                list.DeleteItem(row);
            else
                listed.insert(item);
        }
        if (!ActiveOnly) {
            for (POSITION pos = m_global.Cache.m_mapItemInfo.GetStartPosition(); pos != nullptr;) {
                CString key;
                CItemInfo* item = nullptr;
                m_global.Cache.m_mapItemInfo.GetNextAssoc(pos, key, item);
                if (item != nullptr && item->Positions.IsEmpty() && listed.count(item) == 0)
                    AddRow(item);
            }
        }
    }
    WriteDisplaySettings();
    m_columnsReady = true;
    if (m_header.GetSafeHwnd() != nullptr)
        m_header.ResizeLastColumn();
    ResortInPlace();
    ArmTimers();
    RefreshAll();
}

// --------------------------------------------------------------- sorting
void CDravonView::SetSortColumn(int column)
{
    // Choosing the sorted column again turns the order round; another column starts ascending, and
    // the old one loses its auto-sort mark.
    if (column == SortColumn) {
        Ascending = !Ascending;
    } else {
        Ascending = true;
        m_header.SetAutoSort(SortColumn, false);
    }
    m_header.SetAutoSort(column, SortInterval >= 0);
    m_header.SetSortCol(column);
    m_header.SetSortUp(Ascending);
    if (m_header.GetSafeHwnd() != nullptr)
        m_header.Invalidate();
    // Set only now, because the lines above still need the old column, and before SortRows, which
    // reads it through SortParam.
    SortColumn = column;
    SortRows();
}

void CDravonView::ResortInPlace()
{
    // Through SetSortColumn, so that the column's auto-sort mark follows
    // SortInterval.
    Ascending = !Ascending;
    // SetSortColumn turns the direction round for the same column, so the flip before it cancels
    // out: true becomes false and then true again.
    SetSortColumn(SortColumn);
}

void CDravonView::ArmTimers()
{
    if (CMainFrame* frame = Frame())
        frame->ArmAccountTimers(UpdateInterval, SortInterval);
}

void CDravonView::SortRows()
{
    // SortItems takes a plain function and one value, so the view and the parameter travel through
    // this struct. It may live on the stack because the sort ends before SortItems returns.
    struct SortContext {
        const CDravonView* view;
        LPARAM param;
    };
    const auto compare = [](LPARAM a, LPARAM b, LPARAM context) -> int {
        const auto* sort = reinterpret_cast<const SortContext*>(context);
        return sort->view->CompareRows(reinterpret_cast<const CItemInfo*>(a), reinterpret_cast<const CItemInfo*>(b),
                                       sort->param);
    };
    // A saved SortColumn can be any number; when it is out of range, the rows keep their order.
    if (SortColumn < 0 || SortColumn >= ColumnCount)
        return;
    const CWaitCursor wait;
    const SortContext context{this, SortParam()};
    // The comparison reads the rows' data: only records the cache holds now.
    CListCtrl& list = GetListCtrl();
    // A row without a live record gets null here, and that is also what CompareRows receives for
    // it.
    for (int row = 0; row < list.GetItemCount(); ++row)
        list.SetItemData(row, reinterpret_cast<DWORD_PTR>(RowItem(row)));
    list.SortItems(compare, reinterpret_cast<DWORD_PTR>(&context));
    m_marginsErased = false;
}

BOOL CDravonView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHEADER*>(lParam);
    if (header != nullptr && m_header.GetSafeHwnd() != nullptr && header->hdr.hwndFrom == m_header.GetSafeHwnd()) {
        const int column = header->iItem;
        const bool known = column >= 0 && column <= ColumnCount;
        switch (header->hdr.code) {
        case HDN_ITEMCHANGEDA:
        case HDN_ITEMCHANGEDW:
            if (known && header->pitem != nullptr && (header->pitem->mask & HDI_WIDTH) != 0) {
                ColumnWidths[static_cast<std::size_t>(column)] = header->pitem->cxy;
                GetListCtrl().Invalidate(FALSE);
            }
            break;
        case HDN_DIVIDERDBLCLICKA:
        case HDN_DIVIDERDBLCLICKW:
            if (known && column < ColumnCount) {
                // Fits the column to its contents and answers TRUE, so the control does not also
                // apply its own automatic width.
                GetListCtrl().SetColumnWidth(column, MeasureColumnContent(column));
                PostMessage(WM_APP + 518, 0, 0);
                *pResult = 1;
                return TRUE;
            }
            break;
        default: break;
        }
    }
    return CQelListView::OnNotify(wParam, lParam, pResult);
}

void CDravonView::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CQelListView::OnWindowPosChanged(lpwndpos);
    if (lpwndpos != nullptr && (lpwndpos->flags & SWP_FRAMECHANGED) != 0 && GetListCtrl().GetItemCount() > 0)
        PostMessage(WM_APP + 518, 0, 0);
}

LRESULT CDravonView::OnRelayout(WPARAM, LPARAM)
{
    if (m_columnsReady && m_header.GetSafeHwnd() != nullptr) {
        m_header.ResizeLastColumn();
        GetListCtrl().Scroll(CSize(0, 0));
    }
    return 0;
}

void CDravonView::ResortIfVisible()
{
    // Hidden columns have width 0; sorting by one would reorder the rows by something the user
    // cannot see.
    if (SortColumn >= 0 && SortColumn < ColumnCount && GetListCtrl().GetColumnWidth(SortColumn) > 0)
        SortRows();
}

void CDravonView::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* info = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    // Not the trailing empty column.
    if (info->iSubItem >= 0 && info->iSubItem < ColumnCount)
        SetSortColumn(info->iSubItem);
    *pResult = 0;
}

void CDravonView::OnDoubleClick(NMHDR*, LRESULT* pResult)
{
    OnRowDoubleClick();
    *pResult = 0;
}

// ------------------------------------------------------ state and selection
void CDravonView::PromptSaveFilter()
{
    Filter.PromptSave(false);
}

void CDravonView::SaveState()
{
    SaveViewState();
}

void CDravonView::SaveViewState()
{
    // One replacement of the file for all the keys.
    qel::CProfileBatch batch;
    const CString& ini = m_global.LastStateIni;
    CListCtrl& list = GetListCtrl();
    std::vector<int> order(ColumnCount + 1);
    // The control reports ColumnCount + 1 positions; the last, where CreateColumns put the
    // trailing column, is cut before saving.
    if (list.GetColumnOrderArray(order.data(), ColumnCount + 1)) {
        order.resize(ColumnCount);
        qel::profile::WriteList(Section, _T("ColumnOrder"), ini, order);
    }
    std::vector<int> widths;
    for (int i = 0; i < ColumnCount; ++i)
        widths.push_back(list.GetColumnWidth(i));
    // A hidden column is saved as 0, which InsertAccountColumn keeps, so it is hidden again at the
    // next start.
    qel::profile::WriteList(Section, _T("ColumnWidth"), ini, widths);
    WritePrivateProfileIntGui(Section, _T("SortColumn"), SortColumn, ini);
    WritePrivateProfileIntGui(Section, _T("Ascending"), Ascending ? 1 : 0, ini);
    // Without RestoreFilter the path is saved empty, and OnInitialUpdate then loads no filter.
    WritePrivateProfileString(Section, _T("StartupFilter"), RestoreFilter ? Filter.GetFilePath() : CString(), ini);
    WritePrivateProfileString(Section, _T("LastFilter"), Filter.GetLastLoadedPath(), ini);
    // The DDE server program runs: it is started again at the next login.
    HANDLE dde = ::OpenMutex(SYNCHRONIZE, FALSE, DdeServerMutex);
    WritePrivateProfileString(_T("General"), _T("StartDDE"), dde != nullptr ? _T("1") : _T("0"), ValuesIni);
    if (dde != nullptr)
        ::CloseHandle(dde);
    // If the frame's window no longer exists, the saved state of the bars is left alone instead of
    // recording them all as hidden.
    if (CMainFrame* frame = Frame(); frame != nullptr && frame->GetSafeHwnd() != nullptr) {
        const auto visible = [](const CWnd& bar) { return bar.GetSafeHwnd() != nullptr && bar.IsWindowVisible() ? 1 : 0; };
        WritePrivateProfileIntGui(Section, _T("ShowTool"), visible(frame->ToolBars[0]), ini);
        WritePrivateProfileIntGui(Section, _T("ShowStatus"), visible(frame->StatusBar), ini);
        WritePrivateProfileIntGui(Section, _T("ShowLogo"), visible(frame->BannerBar), ini);
        WritePrivateProfileIntGui(Section, _T("Tabstop"), frame->TabStop ? 1 : 0, ini);
        WritePrivateProfileIntGui(Section, _T("Topmost"), frame->Topmost ? 1 : 0, ini);
    }
    WritePrivateProfileString(_T("General"), _T("LinksConverted"), _T("1"), ini);
}

std::vector<CString> CDravonView::SelectedAccounts() const
{
    std::vector<CString> accounts;
    CListCtrl& list = GetListCtrl();
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos != nullptr;) {
        const int row = list.GetNextSelectedItem(pos);
        // A selected row without a live record is left out, so the result can be shorter than the
        // selection.
        if (const CItemInfo* item = RowItem(row))
            accounts.push_back(item->Acct);
    }
    return accounts;
}

int CDravonView::GetSelectedCount() const
{
    return static_cast<int>(GetListCtrl().GetSelectedCount());
}

CString CDravonView::GetSelectedAccount() const
{
    const std::vector<CString> accounts = SelectedAccounts();
    // Both counts are tested: two selected rows of which one has no live record yield a single
    // account, and the answer is then empty, not that account.
    return GetSelectedCount() == 1 && accounts.size() == 1 ? accounts.front() : CString();
}

// ------------------------------------------------------------ the filter
void CDravonView::AddReplaceFilter()
{
    CListCtrl& list = GetListCtrl();
    const int column = ClickedColumn;
    // The clicked cell may be out of date: -1 for none, or past the end after rows went away. The
    // column must also be one that the filter can test.
    if (ClickedRow < 0 || ClickedRow >= list.GetItemCount() || !Filter.InKeyRange(column) || column >= ColumnCount)
        return;
    const CItemInfo* item = RowItem(ClickedRow);
    // Also stops a row without a live record, whose text is empty, before its null pointer is used
    // below.
    if (GetCellText(item, column).IsEmpty())
        return;
    // The cell's value as the filter tests it: the account's id, not the
    // name with its marker.
    const CString text = CViewRow(*this, item).Text(column);
    // The column's condition starts again from the cell.
    auto condition = std::make_unique<CFilterItem>();
    condition->Kind = Filter.KindOfColumn(column);
    switch (condition->Kind) {
    // Number columns take the raw figure, so rounding in the cell's text or an "N/A" does not
    // affect the condition.
    case CFilterItem::KindNumber: condition->Number = GetCellNumber(item, column); break;
    case CFilterItem::KindList: condition->AddListValue(text); break;
    default: condition->Text = text; break;
    }
    // A value that would not read back from a filter file is refused.
    if (!condition->CanBeSaved())
        return;
    Filter.SetCondition(column, std::move(condition));
    Filter.MarkColumn(column);
    Filter.SetModified(true);
    // A full rebuild, because the condition just replaced may have kept out rows that now belong
    // in the list.
    RebuildList();
}

BOOL CDravonView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The header's mouse reports: the right-button press is the filter
    // commands' column.
    if (m_header.GetSafeHwnd() != nullptr && LOWORD(wParam) == static_cast<WORD>(m_header.GetDlgCtrlID())
        && (HIWORD(wParam) == 0x0200 || HIWORD(wParam) == HeaderRightDown || HIWORD(wParam) == 0x8204)) {
        // The casts to short keep the sign: with the mouse captured the cursor can be left of the
        // header, and 0xFFFF then has to be -1, not 65535.
        OnHeaderMouse(HIWORD(wParam), CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return TRUE;
    }
    return CQelListView::OnCommand(wParam, lParam);
}

BOOL CDravonView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A non-null pHandlerInfo means that the framework only asks whether a handler exists: the
    // answer is TRUE and the command is not run. The view's own commands come first, then the
    // filter's, then the base class.
    if (nID == ID_SYM_LOOKUP && (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI)) {
        if (nCode == CN_UPDATE_COMMAND_UI)
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        else if (pHandlerInfo == nullptr)
            OpenSymbolLookup();
        return TRUE;
    }
    if (nID == IdStatusEnabled || nID == IdStatusDisabled || nID == IdStatusCloseOnly || nID == IdStatusDelete
        || nID == IdAdjustMaintExcess || nID == IdAdjustMaxLoss || nID == IdNeedCalculator || nID == IdRegisterQuotes
        || nID == IdDeregisterQuotes) {
        if (nCode == CN_UPDATE_COMMAND_UI) {
            auto* ui = static_cast<CCmdUI*>(pExtra);
            ui->Enable(IsAccountCommandEnabled(nID));
            ui->SetCheck(IsAccountCommandChecked(nID) ? 1 : 0);
            return TRUE;
        }
        if (nCode == CN_COMMAND) {
            if (pHandlerInfo == nullptr)
                OnAccountCommand(nID);
            return TRUE;
        }
    }
    if (nID == IdAddReplaceFilter && (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI)) {
        if (nCode == CN_UPDATE_COMMAND_UI)
            static_cast<CCmdUI*>(pExtra)->Enable(ClickedRow >= 0 && ClickedColumn >= 0);
        else if (pHandlerInfo == nullptr)
            AddReplaceFilter();
        return TRUE;
    }
    if (nID == ID_EDIT_COPY || nID == ID_EDIT_SELECT_ALL) {
        CListCtrl& list = GetListCtrl();
        if (nCode == CN_UPDATE_COMMAND_UI) {
            static_cast<CCmdUI*>(pExtra)->Enable(nID == ID_EDIT_COPY ? list.GetSelectedCount() > 0
                                                                     : list.GetItemCount() > 0);
            return TRUE;
        }
        if (nCode == CN_COMMAND) {
            if (pHandlerInfo == nullptr) {
                if (nID == ID_EDIT_COPY)
                    CopyRows();
                else
                    SelectAllRows();
            }
            return TRUE;
        }
    }
    if (Filter.RouteCmdMsg(nID, nCode, pExtra, pHandlerInfo != nullptr))
        return TRUE;
    return CQelListView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int CDravonView::GetHeaderOffset() const
{
    if (m_header.GetSafeHwnd() == nullptr)
        return 0;
    CRect header, list;
    m_header.GetWindowRect(&header);
    GetListCtrl().GetWindowRect(&list);
    // Negative once the list is scrolled sideways, since the header moves left with the columns:
    // scrolled by 120 pixels it gives about -120.
    return header.left - list.left;
}

void CDravonView::OnHeaderMouse(WORD event, CPoint point)
{
    CPoint screen = point;
    // Works in screen coordinates, because the header moves along with the window during a drag
    // and its own coordinates would shift.
    m_header.ClientToScreen(&screen);
    CMainFrame* frame = Frame();
    if (event == HeaderRightDown) {
        HeaderClick = point;
        m_header.SetCapture();
        m_press = screen;
        // A square of 7 by 7 pixels round the press: the right and bottom edges are not part of a
        // rectangle, hence 3 before and 4 after. A release inside it still counts as a click.
        m_pressSquare = CRect(screen.x - 3, screen.y - 3, screen.x + 4, screen.y + 4);
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
            frame->GetWindowRect(&m_pressFrame);
        m_headerDragging = true;
        return;
    }
    // Moves and releases count only after a press on the header and while it still has the
    // capture.
    if (!m_headerDragging || ::GetCapture() != m_header.GetSafeHwnd())
        return;
    // Each move starts from the frame's place at the press, so errors do not add up: pressed at x
    // 500 and now at 530, a frame that stood at 100 goes to 130.
    if (event == 0x0200) {
        // The main window follows the cursor, its size kept.
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr && !m_pressSquare.PtInRect(screen))
            frame->MoveWindow(m_pressFrame.left + screen.x - m_press.x, m_pressFrame.top + screen.y - m_press.y,
                              m_pressFrame.Width(), m_pressFrame.Height());
        return;
    }
    ::ReleaseCapture();
    m_headerDragging = false;
    // Let go outside the square, the press was a drag and opens no menu.
    if (!m_pressSquare.PtInRect(screen))
        return;
    CWnd* owner = frame != nullptr && frame->GetSafeHwnd() != nullptr ? static_cast<CWnd*>(frame) : this;
    TrackFilterHeaderMenu(screen.x + GetHeaderOffset(), screen.y, owner);
}

CFilterHeader* CDravonView::GetFilterHeader()
{
    // Null until OnInitialUpdate has subclassed the header, so callers must allow for it.
    return m_header.GetSafeHwnd() != nullptr ? m_marks.get() : nullptr;
}

int CDravonView::GetClickedColumnKey()
{
    // A negative x stands for no click. The click is kept in the header's coordinates and turned
    // into screen ones for the hit test; the trailing column gives -1, like a point on no column
    // at all.
    if (m_header.GetSafeHwnd() == nullptr || HeaderClick.x < 0)
        return -1;
    CPoint screen = HeaderClick;
    m_header.ClientToScreen(&screen);
    const int column = m_header.GetItemFromPt(screen);
    return column >= 0 && column < ColumnCount ? column : -1;
}

CWnd* CDravonView::GetDialogOwner()
{
    return Frame();
}

CString CDravonView::GetBaseTitle()
{
    return m_global.CmdLine.m_strPid;
}

void CDravonView::SetWindowTitle(const CString& title)
{
    if (CMainFrame* frame = Frame(); frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->SetWindowTitle(title);
}

CString CDravonView::GetAppTitle()
{
    return m_global.ProductTitle;
}

bool CDravonView::EditCondition(const FilterEditRequest& request, CFilterItem& working)
{
    // These other editors have no dialog here: without a ConditionEditor the answer is false and
    // the condition stays as it is.
    if (request.Editor != FilterEditor::TmColumn && request.Editor != FilterEditor::FilterColumn)
        return ConditionEditor && ConditionEditor(request, working);
    if (ConditionEditor)
        return ConditionEditor(request, working);
    CProgramFilterValues values(&m_global);
    std::unique_ptr<CTmFilterColumnDlg> dialog;
    if (request.Editor == FilterEditor::FilterColumn)
        dialog = std::make_unique<CFilterColumnDlg>(GetDialogOwner(), &values);
    else
        dialog = std::make_unique<CTmFilterColumnDlg>(GetDialogOwner(), &values);
    return EditColumnCondition(*dialog, request, working,
                               [&](CDialog& shown) { return RunDialog(shown, request.Exclusive); });
}

INT_PTR CDravonView::RunDialog(CDialog& dialog, bool exclusive)
{
    if (DialogRunner)
        return DialogRunner(dialog, exclusive);
    return exclusive ? m_global.DoModalDialog(&dialog, true) : dialog.DoModal();
}

CMainFrame* CDravonView::Frame() const
{
    return m_global.MainFrame;
}

// ------------------------------------------------------- symbol lookup

void CDravonView::OpenSymbolLookup()
{
    // At most one lookup window exists: an open one is shown and focused again.
    if (m_lookup != nullptr && m_lookup->GetSafeHwnd() != nullptr) {
        m_lookup->ShowWindow(SW_SHOW);
        m_lookup->SetFocus();
        return;
    }
    // An object whose window is gone is freed before a new one is made.
    m_lookup.reset();
    auto dialog = std::make_unique<CSymLookupDlg>(&m_global, GetSafeHwnd());
    CWnd* owner = Frame() != nullptr && Frame()->GetSafeHwnd() != nullptr ? static_cast<CWnd*>(Frame()) : this;
    // Until Create has succeeded the local pointer owns the dialog, so a failure frees it and
    // leaves m_lookup empty.
    if (!dialog->Create(CSymLookupDlg::IDD, owner))
        return;
    m_lookup = std::move(dialog);
    // Borrowed, not owned: CloseSymbolLookup clears it before the dialog is freed.
    m_global.SymLookupDlg = m_lookup.get();
    m_lookup->ShowWindow(SW_SHOW);
    m_lookup->SetFocus();
}

void CDravonView::CloseSymbolLookup()
{
    if (m_lookup == nullptr)
        return;
    // Cleared only when it still names this dialog, so another one's entry is not lost. Then the
    // window goes before the object that handles its messages.
    if (m_global.SymLookupDlg == m_lookup.get())
        m_global.SymLookupDlg = nullptr;
    if (m_lookup->GetSafeHwnd() != nullptr)
        m_lookup->DestroyWindow();
    m_lookup.reset();
}

LRESULT CDravonView::OnSymLookupClosed(WPARAM, LPARAM)
{
    CloseSymbolLookup();
    return 0;
}

void CDravonView::OnDestroy()
{
    CloseSymbolLookup();
    // The frame and the global object are cleared only where they still name this view, since
    // another view may have taken its place. The callbacks hold a bare pointer to this view and
    // must not outlive it.
    if (CMainFrame* frame = Frame(); frame != nullptr && frame->AccountView == this) {
        frame->AccountView = nullptr;
        frame->SelectedAccounts = nullptr;
    }
    if (m_global.MainView == this) {
        m_global.MainView = nullptr;
        m_global.Cache.PositionFiled = nullptr;
    }
    Filter.SetView(nullptr);
    m_dragSource.reset();
    // GDI does not delete a bitmap that is selected into a device context, so the old one is put
    // back before the context and then the bitmap are freed.
    if (m_memDC.GetSafeHdc() != nullptr && m_oldBitmap != nullptr)
        m_memDC.SelectObject(m_oldBitmap);
    m_memDC.DeleteDC();
    m_memBitmap.DeleteObject();
    m_gridPen.DeleteObject();
    CQelListView::OnDestroy();
}

void InstallAccountView(CGlobal& global)
{
    // Called later, when the frame wants its account view, so global must outlive the factory and
    // the editor, which both hold a reference to it.
    CMainFrame::AccountViewFactory() = [&global](CMainFrame& frame) -> CAccountView* {
        CDravonView* view = CDravonView::CreateIn(frame, global);
        if (view != nullptr)
            view->AdjustmentEditor = [&global](CDravonView::CAccountAdjustment& adjustment) {
                CAdjNetLiq dialog;
                dialog.m_account = adjustment.Account;
                dialog.m_value = adjustment.Value;
                dialog.m_unit = adjustment.Percent ? 1 : 0;
                dialog.m_maxLossMode = adjustment.MaxLoss;
                if (global.DoModalDialog(&dialog, true) != IDOK)
                    return false;
                adjustment.Value = dialog.m_value;
                // Unit 1 means percent, but only for a max loss: any other adjustment is an amount
                // whatever unit the dialog returned.
                adjustment.Percent = adjustment.MaxLoss && dialog.m_unit == 1;
                return true;
            };
        return view;
    };
}

// ------------------------------------------------------- settings and bars

void CDravonView::ApplyBarVisibility()
{
    CMainFrame* frame = Frame();
    if (frame == nullptr)
        return;
    const CString& ini = m_global.LastStateIni;
    // With nothing saved the tool bar is hidden and the status bar shown; SaveViewState writes
    // both keys.
    const bool tool = GetPrivateProfileInt(Section, _T("ShowTool"), 0, ini) != 0;
    const bool status = GetPrivateProfileInt(Section, _T("ShowStatus"), 1, ini) != 0;
    if (frame->ToolBars[0].GetSafeHwnd() != nullptr)
        frame->ShowControlBar(&frame->ToolBars[0], tool, FALSE);
    if (frame->StatusBar.GetSafeHwnd() != nullptr)
        frame->ShowControlBar(&frame->StatusBar, status, FALSE);
    frame->RecalcLayout();
}

