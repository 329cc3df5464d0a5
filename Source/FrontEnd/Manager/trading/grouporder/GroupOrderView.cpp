/*
 * Runs the form on which a group order is entered: its fields, a grid of spread legs and a grid of
 * sub-accounts. At start-up the controls are bound and filled, the saved settings are read and
 * both grids built, and only then is the single or multi-leg mode applied, because that step needs
 * the check box and the grid's row heights. Most notices go through short handlers to the methods
 * that do the work, while enabling and labels are refreshed at idle time. The multi-leg box, the
 * side text and StrategyCommand are shared state that steers the legs, and LegsHeight carries the
 * wanted height of the legs grid to the layout.
 */
#include "FrontEnd/Manager/trading/grouporder/GroupOrderView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/grid/GridComboCells.h"
#include "FrontEnd/Manager/framework/grid/GridTypedCells.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderFrame.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderIds.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cwchar>

// The framework creates the view through its runtime class, which is why the constructor must work
// without arguments.
IMPLEMENT_DYNCREATE(CVopGroupOrderView, CFormView)

BEGIN_MESSAGE_MAP(CVopGroupOrderView, CFormView)
    ON_WM_SIZE()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CVopGroupOrderView::OnIdleUpdateCmdUI)
    ON_CONTROL(CBN_SELCHANGE, IDC_GO_SIDE, &CVopGroupOrderView::OnSideChange)
    ON_CONTROL(CBN_SELENDOK, IDC_GO_SIDE, &CVopGroupOrderView::OnSideSelEndOk)
    ON_CONTROL(CBN_SELENDOK, IDC_GO_NEWSLETTER, &CVopGroupOrderView::OnNewsletterSelEndOk)
    ON_CONTROL(CBN_SELENDOK, IDC_GO_STRATEGY, &CVopGroupOrderView::OnStrategySelEndOk)
    ON_CONTROL(BN_CLICKED, IDC_GO_MULTI_LEG, &CVopGroupOrderView::OnMultiLegClicked)
    ON_CONTROL(EN_KILLFOCUS, IDC_GO_SYMBOL, &CVopGroupOrderView::OnSymbolKillFocus)
    ON_NOTIFY(UDN_DELTAPOS, IDC_GO_STOP_SPIN, &CVopGroupOrderView::OnStopSpin)
    ON_CONTROL(CBN_SELCHANGE, IDC_GO_PRICE, &CVopGroupOrderView::OnPriceCommand)
    ON_NOTIFY(NM_CLICK, IDC_GO_ACCOUNTS_GRID, &CVopGroupOrderView::OnAccountsGridClick)
    ON_NOTIFY(NM_RCLICK, IDC_GO_ACCOUNTS_GRID, &CVopGroupOrderView::OnAccountsGridRightClick)
    ON_NOTIFY(LVN_ENDLABELEDITW, IDC_GO_ACCOUNTS_GRID, &CVopGroupOrderView::OnAccountsGridEndEdit)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_GO_ACCOUNTS_GRID, &CVopGroupOrderView::OnAccountsGridColumnClick)
    ON_NOTIFY(LVN_DELETEALLITEMS, IDC_GO_ACCOUNTS_GRID, &CVopGroupOrderView::OnAccountsGridRowsGo)
    ON_NOTIFY(LVN_ENDLABELEDITW, IDC_GO_LEGS_GRID, &CVopGroupOrderView::OnLegsGridEndEdit)
    ON_CONTROL(BN_CLICKED, IDC_GO_CLEAR, &CVopGroupOrderView::OnClearButton)
    ON_CONTROL(BN_CLICKED, IDC_GO_UPDATE_QTYS, &CVopGroupOrderView::OnUpdateQtysButton)
    ON_CONTROL(BN_CLICKED, IDC_GO_VALIDATE, &CVopGroupOrderView::OnValidateButton)
    ON_CONTROL(BN_CLICKED, IDC_GO_SEND, &CVopGroupOrderView::OnSendButton)
    ON_CONTROL(BN_CLICKED, IDC_GO_ADD_OPTION, &CVopGroupOrderView::OnAddOptionButton)
    ON_CONTROL(BN_CLICKED, IDC_GO_ADD_EQUITY, &CVopGroupOrderView::OnAddEquityButton)
    ON_CONTROL(BN_CLICKED, IDC_GO_DELETE_LEG, &CVopGroupOrderView::OnDeleteLegButton)
    ON_UPDATE_COMMAND_UI(IDC_GO_UPDATE_QTYS, &CVopGroupOrderView::OnUpdateAccountButtons)
    ON_UPDATE_COMMAND_UI(IDC_GO_VALIDATE, &CVopGroupOrderView::OnUpdateAccountButtons)
    ON_UPDATE_COMMAND_UI(IDC_GO_SEND, &CVopGroupOrderView::OnUpdateAccountButtons)
    ON_UPDATE_COMMAND_UI(IDC_GO_PRICE_TYPE, &CVopGroupOrderView::OnUpdatePriceType)
    ON_UPDATE_COMMAND_UI(IDC_GO_STOP_PRICE, &CVopGroupOrderView::OnUpdateStopPrice)
    ON_UPDATE_COMMAND_UI(IDC_GO_STOP_SPIN, &CVopGroupOrderView::OnUpdateStopPrice)
    ON_UPDATE_COMMAND_UI(IDC_GO_ADD_OPTION, &CVopGroupOrderView::OnUpdateAddOption)
    ON_UPDATE_COMMAND_UI(IDC_GO_ADD_EQUITY, &CVopGroupOrderView::OnUpdateAddEquity)
    ON_UPDATE_COMMAND_UI(IDC_GO_DELETE_LEG, &CVopGroupOrderView::OnUpdateDeleteLeg)
    ON_UPDATE_COMMAND_UI(IDC_GO_RECORD_ID, &CVopGroupOrderView::OnUpdateAlways)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF GridBack = RGB(24, 24, 24);
constexpr COLORREF GridLines = RGB(45, 45, 45);
constexpr COLORREF CellText = RGB(230, 230, 230);
// The three arrays below are indexed by leg column and hold ten entries each. They must stay in
// the same column order and cover LegColumnCount, since the loops over the columns read them
// without a bounds check.
constexpr int LegWidths[] = {57, 57, 44, 126, 78, 62, 47, 48, 48, 48};
constexpr UINT LegHeadings[] = {2723, 6415, 3822, 3519, 3829, 3831, 7407, 2836, 2837, 2834};
constexpr bool LegRight[] = {false, false, true, false, false, true, false, true, true, true};

// A digit, a parenthesis or the user's decimal separator.
bool HasPriceCharacter(const CString& text)
{
    // The pattern is used as a set of characters, and one hit is enough. With the fallback set
    // "1.25" counts as a price and "-2" does too, by its digit, while a word such as "ABC" or an
    // empty text does not. Callers use this to tell a number from a keyword.
    const CGlobal* global = CGlobal::Instance();
    const CString characters = global != nullptr && !global->DecimalPattern.IsEmpty() ? global->DecimalPattern
                                                                                       : CString(_T("(.0123456789)"));
    return text.FindOneOf(characters) >= 0;
}

// Widths "%d %d ..." over the defaults: the n-th number is the n-th width.
std::vector<int> ReadWidths(const CString& text, std::vector<int> widths)
{
    // The defaults fix how many widths come back, so callers can index the result by column
    // whatever the saved text holds. "60 50" over {24, 160, 80, 334} gives {60, 50, 80, 334}, and
    // surplus numbers are ignored.
    const wchar_t* p = text.GetString();
    for (std::size_t i = 0; i < widths.size(); ++i) {
        wchar_t* end = nullptr;
        const long value = std::wcstol(p, &end, 10);
        // wcstol leaves end at p when it finds no number, which means the end of the text or
        // something unreadable. The remaining columns then keep their defaults.
        if (end == p)
            break;
        widths[i] = static_cast<int>(value);
        p = end;
    }
    return widths;
}

// Writes the form that ReadWidths takes back: the widths in column order, parted by single blanks.
CString WriteWidths(const CGridCtrl& grid)
{
    CString text;
    for (int c = 0; c < grid.GetColumnCount(); ++c) {
        CString one;
        one.Format(_T("%d "), grid.GetColumnWidth(c));
        text += one;
    }
    text.TrimRight();
    return text;
}

} // namespace

CVopGroupOrderView::CVopGroupOrderView() : CFormView(IDD_VOP_GROUP_ORDER_FORM) {}

// The frame's pointer is cleared only while it still names this view, so that a view registered
// after this one is not cut off.
CVopGroupOrderView::~CVopGroupOrderView()
{
    FreeOptionChains();
    if (m_frame != nullptr && m_frame->View == this)
        m_frame->View = nullptr;
}

// Can be null, so the callers test the result before they read settings or the cache.
CGlobal* CVopGroupOrderView::Global() const { return CGlobal::Instance(); }

// Ties the members to their windows. The price field is missing from the list because it is no
// dialog control: InitControls creates it later, and code that touches it has to test its handle
// first.
void CVopGroupOrderView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GO_NEWSLETTER, m_Newsletter);
    DDX_Control(pDX, IDC_GO_SIDE, m_Side);
    DDX_Control(pDX, IDC_GO_OPEN_CLOSE, m_OpenClose);
    DDX_Control(pDX, IDC_GO_RECORD_ID, m_RecordId);
    DDX_Control(pDX, IDC_GO_SYMBOL, m_Symbol);
    DDX_Control(pDX, IDC_GO_ACCOUNT, m_Account);
    DDX_Control(pDX, IDC_GO_DEST, m_Dest);
    DDX_Control(pDX, IDC_GO_TIF, m_Tif);
    DDX_Control(pDX, IDC_GO_QTY, m_Qty);
    DDX_Control(pDX, IDC_GO_PRICE_TYPE, m_PriceType);
    DDX_Control(pDX, IDC_GO_STOP_PRICE, m_StopPrice);
    DDX_Control(pDX, IDC_GO_STOP_SPIN, m_StopSpin);
    DDX_Control(pDX, IDC_GO_MULTI_LEG, m_MultiLegBox);
    DDX_Control(pDX, IDC_GO_STRATEGY, m_Strategy);
    DDX_Control(pDX, IDC_GO_SPREAD_NAME, m_SpreadName);
    DDX_Control(pDX, IDC_GO_SPREAD_PRICE, m_SpreadPrice);
    DDX_Control(pDX, IDC_GO_ADD_OPTION, m_AddOption);
    DDX_Control(pDX, IDC_GO_ADD_EQUITY, m_AddEquity);
    DDX_Control(pDX, IDC_GO_DELETE_LEG, m_DeleteLeg);
    DDX_Control(pDX, IDC_GO_CLEAR, m_Clear);
    DDX_Control(pDX, IDC_GO_UPDATE_QTYS, m_UpdateQtys);
    DDX_Control(pDX, IDC_GO_VALIDATE, m_Validate);
    DDX_Control(pDX, IDC_GO_SEND, m_Send);
    DDX_Control(pDX, IDC_GO_LEGS_GRID, m_Legs);
    DDX_Control(pDX, IDC_GO_ACCOUNTS_GRID, m_Accounts);
}

void CVopGroupOrderView::OnInitialUpdate()
{
    // The base call comes first because it runs DoDataExchange; before it the control members have
    // no windows.
    CFormView::OnInitialUpdate();
    // Null when the parent is a frame of another type. LoadSettings then returns at once and
    // neither settings nor grid columns are set up.
    m_frame = dynamic_cast<CVopGroupOrderFrame*>(GetParentFrame());
    if (m_frame != nullptr)
        m_frame->View = this;
    m_dropTarget.Register(this);
    m_SpreadPrice.SetTextColor(SpreadPriceColour);
    InitControls();
    LoadSettings();
    // LoadSettings only sets the check box, which sends no click notice, so the mode has to be
    // applied here by hand.
    OnMultiLeg();
    LoadSubAccounts();
}

// ------------------------------------------------------------ the texts

CString CVopGroupOrderView::Text(UINT id) const
{
    CString text;
    // The price text sits in a combo inside the price field, so reading the field's own window
    // would not give it. For other ids a control that does not exist reads as empty.
    if (id == IDC_GO_PRICE)
        return PriceText();
    if (const CWnd* control = GetDlgItem(id))
        control->GetWindowText(text);
    return text;
}

void CVopGroupOrderView::SetText(UINT id, const CString& text)
{
    if (id == IDC_GO_PRICE) {
        SetPriceText(text);
        return;
    }
    if (CWnd* control = GetDlgItem(id))
        control->SetWindowText(text);
}

// Returns whether the text was found in the list. An empty text clears the selection and returns
// false.
bool CVopGroupOrderView::SelectExact(UINT id, const CString& text)
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
    if (combo == nullptr)
        return false;
    const int at = text.IsEmpty() ? -1 : combo->FindStringExact(-1, text);
    combo->SetCurSel(at);
    // The low two style bits hold the combo's type. A drop-down list can show only its own
    // entries, whereas an editable combo keeps an unlisted text in its edit field.
    if (at < 0 && (combo->GetStyle() & 0x3) != CBS_DROPDOWNLIST)
        combo->SetWindowText(text);
    return at >= 0;
}

CString CVopGroupOrderView::SymbolText() const
{
    CString text = Text(IDC_GO_SYMBOL);
    text.Trim();
    return text;
}

// Empty until InitControls has created the field, so it may be called during start-up.
CString CVopGroupOrderView::PriceText() const
{
    CString text;
    if (m_Price.GetSafeHwnd() != nullptr)
        m_Price.m_combo.GetWindowText(text);
    text.Trim();
    return text;
}

void CVopGroupOrderView::SetPriceText(const CString& text)
{
    if (m_Price.GetSafeHwnd() == nullptr)
        return;
    // Dropping the selection also empties the edit field, so it has to come before the text is
    // set; the other way round would wipe the new price.
    m_Price.m_combo.SetCurSel(-1);
    m_Price.m_combo.SetWindowText(text);
}

// Before the check box is bound to its window the form counts as a single order.
bool CVopGroupOrderView::MultiLeg() const
{
    return m_MultiLegBox.GetSafeHwnd() != nullptr && m_MultiLegBox.GetCheck() == BST_CHECKED;
}

int CVopGroupOrderView::Warn(const CString& text, UINT style, const CString& caption)
{
    return ShowAppMessageBox(this, text, caption, style);
}

// ------------------------------------------------------------ start-up

void CVopGroupOrderView::ApplyGridColours(CGridCtrl& grid)
{
    grid.SetGridBkColor(GridBack);
    grid.SetGridLineColor(GridLines);
    grid.SetFixedBkColor(GridBack);
    grid.SetFixedTextColor(CellText);
    grid.SetTextBkColor(GridBack);
    grid.SetTextColor(CellText);
    // Editing is allowed for the grid as a whole; AddLeg then locks single cells with
    // CellReadOnly.
    grid.SetEditable(TRUE);
    grid.EnableSelection(FALSE);
}

void CVopGroupOrderView::InitControls()
{
    m_Side.ResetContent();
    m_Side.AddString(LoadResString(2709));
    m_Side.AddString(LoadResString(2710));
    // GetItemHeight returns a negative value on failure, hence the test before the height is
    // passed on as unsigned.
    if (const int height = m_Dest.GetItemHeight(0); height > 0)
        m_Side.SetItemHeight(0, static_cast<UINT>(height));
    m_OpenClose.ResetContent();
    m_OpenClose.AddString(LoadResString(6542));
    m_OpenClose.AddString(LoadResString(6543));
    // The spinner starts in the middle of its range so that it can be pressed both ways.
    // OnStopSpin refuses each move, which keeps it there.
    m_StopSpin.SetRange32(0, 32767);
    m_StopSpin.SetPos32(16383);
    // The price field over its placeholder, one pixel larger all round.
    if (CWnd* placeholder = GetDlgItem(IDC_GO_PRICE_PLACE); placeholder != nullptr && m_Price.GetSafeHwnd() == nullptr) {
        // GetWindowRect gives screen coordinates, while a child window is placed in its parent's
        // client coordinates. The handle test above keeps a second call from creating the field
        // twice.
        CRect place;
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        place.InflateRect(1, 1);
        m_Price.CreateEx(WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT, nullptr, nullptr,
                         WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, place, this, IDC_GO_PRICE);
        // Places the field directly after the placeholder in the window order, which is also the
        // tab order; the size and position stay as created.
        m_Price.SetWindowPos(placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // The price field has to exist by now, since FillPriceList returns without doing anything when
    // it has no window.
    FillPriceList();
    FillPriceTypeList();
    FillTifList();
    FillAccountList();
    FillDestList();
    FillNewsletterList();
    m_Strategy.ResetContent();
    // The entries carry the same texts by which OnStrategyChange later looks the strategy up, so
    // the two must keep coming from one table.
    for (const CGoStrategy& kind : GoStrategies())
        m_Strategy.AddString(kind.Text);
    ApplyGridColours(m_Legs);
    ApplyGridColours(m_Accounts);
    m_Accounts.SetCompareFunction(CompareAccountRows);
    m_Accounts.SetHeaderSort(TRUE);
}

// Needs the frame, for the profile section, and the global object, for the file and the price
// steps. Without either of them nothing is loaded.
void CVopGroupOrderView::LoadSettings()
{
    CGlobal* global = Global();
    if (m_frame == nullptr || global == nullptr)
        return;
    const CString& section = m_frame->SectionName;
    const CString& file = global->LastStateIni;
    CPriceEdit& price = m_Price.m_combo.m_edit;
    price.SetIncAmt(global->Settings.PriceInc);
    price.SetIncAmtLR(global->Settings.PriceIncLR);
    price.SetShiftIncAmt(global->Settings.PriceIncShift);
    price.SetShiftIncAmtLR(global->Settings.PriceIncLRShift);
    price.SetDecimal(true);
    m_StopPrice.SetIncAmt(global->Settings.PriceInc);
    // A section whose name contains "-0" takes no link group, tab stop or topmost flag from the
    // file; "VopGroupOrder-1" does. SaveSettings makes the same exception, and the two tests must
    // agree.
    if (section.Find(_T("-0")) < 0) {
        m_frame->LinkGroup = static_cast<int>(GetPrivateProfileInt(section, _T("LinkGroup"), 0, file));
        m_frame->TabStop = GetPrivateProfileInt(section, _T("Tabstop"), 0, file) != 0;
        m_frame->Topmost = GetPrivateProfileInt(section, _T("Topmost"), 0, file) != 0;
        m_frame->ApplyTopmost();
    }
    // The font is created once. The values set here are the defaults handed to ReadProfileFont;
    // the negative height asks for a character height of 11 units rather than a cell height.
    if (!m_fontMade) {
        LOGFONT lf{};
        lf.lfHeight = -11;
        wcscpy(lf.lfFaceName, L"Microsoft Sans Serif");
        CClientDC dc(this);
        ReadProfileFont(section, file, lf, dc.GetSafeHdc(), _T(""));
        m_fontMade = m_font.CreateFontIndirect(&lf) != FALSE;
    }
    // Both default cells, for ordinary and for fixed rows, take the font. This comes before the
    // grids are built, because their heading height is worked out from the default cell height.
    if (m_fontMade)
        for (CGridCtrl* grid : std::initializer_list<CGridCtrl*>{&m_Legs, &m_Accounts})
            for (BOOL row : {FALSE, TRUE})
                if (CGridCellBase* cell = grid->GetDefaultCell(row, FALSE)) {
                    LOGFONT lf{};
                    m_font.GetLogFont(&lf);
                    cell->SetFont(&lf);
                }
    m_MultiLegBox.SetCheck(GetPrivateProfileInt(section, _T("Spread"), 0, file) != 0 ? BST_CHECKED : BST_UNCHECKED);
    ColorSide();
    m_frame->OnSymbolChanged(false, false);
    BuildLegsGrid(GetPrivateProfileString(section, _T("SpreadWidths2"), _T(""), file));
    BuildAccountsGrid(GetPrivateProfileString(section, _T("VopWidths"), _T(""), file));
}

// Builds the legs grid from nothing: old rows and columns go first, then one heading row and the
// columns are made. Leg rows come later from AddLeg.
void CVopGroupOrderView::BuildLegsGrid(const CString& widths)
{
    const std::vector<int> w = ReadWidths(widths, std::vector<int>(std::begin(LegWidths), std::end(LegWidths)));
    m_Legs.SetRowCount(0);
    m_Legs.SetColumnCount(0);
    m_Legs.SetRowCount(1);
    m_Legs.SetFixedRowCount(1);
    // The heading is 1.44 times as high as a normal row, cut to whole pixels: a cell height of 20
    // gives 28.
    m_Legs.SetRowHeight(0, static_cast<int>(m_Legs.GetDefCellHeight() * 1.44));
    m_Legs.SetColumnCount(LegColumnCount);
    for (int c = 0; c < LegColumnCount; ++c) {
        m_Legs.SetItemText(0, c, LoadResString(LegHeadings[c]));
        m_Legs.SetItemFormat(0, c, (LegRight[c] ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        m_Legs.SetColumnWidth(c, w[static_cast<std::size_t>(c)]);
    }
}

void CVopGroupOrderView::BuildAccountsGrid(const CString& widths)
{
    const int scroll = GetSystemMetrics(SM_CXVSCROLL);
    // The last column leaves room for the vertical scroll bar: with a bar 17 pixels wide its
    // default is 334. The list must have one entry per column, because the loop below indexes it
    // by column.
    const std::vector<int> w = ReadWidths(widths, {24, 160, 80, 351 - scroll});
    m_Accounts.SetRowCount(0);
    m_Accounts.SetColumnCount(0);
    m_Accounts.SetRowCount(1);
    m_Accounts.SetFixedRowCount(1);
    m_Accounts.SetRowHeight(0, static_cast<int>(m_Accounts.GetDefCellHeight() * 1.44));
    m_Accounts.SetColumnCount(AcctColumnCount);
    const LPCTSTR headings[] = {_T(""), _T("Sub-Account"), _T("Qty"), _T("Violations")};
    const UINT formats[] = {DT_CENTER, DT_LEFT, DT_RIGHT, DT_LEFT};
    for (int c = 0; c < AcctColumnCount; ++c) {
        m_Accounts.SetItemText(0, c, headings[c]);
        m_Accounts.SetItemFormat(0, c, formats[c] | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        m_Accounts.SetColumnWidth(c, w[static_cast<std::size_t>(c)]);
    }
    // The list of manual unchecks starts empty together with the new, empty grid.
    ManualUnchecks.clear();
}

// Writes the form's state under the frame's own section or, as a template, under the shared
// template section.
void CVopGroupOrderView::SaveSettings(bool asTemplate)
{
    CGlobal* global = Global();
    if (m_frame == nullptr || global == nullptr)
        return;
    CString section = m_frame->SectionName;
    // Only the window with the section "VopGroupOrder-1" may write the template; a call from
    // another window saves nothing at all, not even under its own section.
    if (asTemplate) {
        if (section != _T("VopGroupOrder-1"))
            return;
        section = grouporder::Template;
    }
    const CString& file = global->LastStateIni;
    // The lambda holds section by reference, so every later write goes to the section settled
    // above.
    const auto write = [&](LPCTSTR key, const CString& value) { WriteProfileValue(section, key, value, file); };
    const auto number = [](int value) {
        CString text;
        text.Format(_T("%d"), value);
        return text;
    };
    CString bars;
    // WS_CAPTION is made of two style bits, and a window with only a border has one of them. The
    // comparison with the full mask therefore matters.
    bars.Format(_T("%d,%d,%d,%d"), (m_frame->GetStyle() & WS_CAPTION) == WS_CAPTION ? 1 : 0,
                m_frame->GetMenu() != nullptr ? 1 : 0, 0, 0);
    write(_T("ControlBars"), bars);
    // A minimized or maximized window keeps the position saved before. The frame's section name is
    // swapped for the call, so that a template save can use the template's section, and is put
    // back straight after.
    if (!m_frame->IsIconic() && !m_frame->IsZoomed()) {
        const CString own = m_frame->SectionName;
        m_frame->SectionName = section;
        m_frame->SaveWindowPos();
        m_frame->SectionName = own;
    }
    if (section.Find(_T("-0")) < 0) {
        write(_T("LinkGroup"), number(m_frame->LinkGroup));
        write(_T("Topmost"), number(m_frame->Topmost ? 1 : 0));
        write(_T("Tabstop"), number(m_frame->TabStop ? 1 : 0));
    }
    // Skipped when no font could be made, which leaves an earlier saved font in place.
    if (m_fontMade) {
        LOGFONT lf{};
        m_font.GetLogFont(&lf);
        CClientDC dc(this);
        WriteProfileFont(section, file, lf, dc.GetSafeHdc(), _T(""));
    }
    write(_T("News"), Text(IDC_GO_NEWSLETTER));
    write(_T("Side"), Text(IDC_GO_SIDE));
    write(_T("Sym"), Text(IDC_GO_SYMBOL));
    write(_T("Acct"), Text(IDC_GO_ACCOUNT));
    write(_T("Dest"), Text(IDC_GO_DEST));
    write(_T("PriceType"), Text(IDC_GO_PRICE_TYPE));
    write(_T("StopPrice"), Text(IDC_GO_STOP_PRICE));
    write(_T("Tif"), Text(IDC_GO_TIF));
    write(_T("OpenClose"), Text(IDC_GO_OPEN_CLOSE));
    write(_T("Spread"), number(MultiLeg() ? 1 : 0));
    write(_T("Price"), PriceText());
    write(_T("SpreadWidths2"), WriteWidths(m_Legs));
    write(_T("VopWidths"), WriteWidths(m_Accounts));
}

// ------------------------------------------------------------ the lists

namespace {

CString ComboTextOf(const CComboBox& combo)
{
    CString text;
    combo.GetWindowText(text);
    return text;
}

// Lets a list be refilled without losing what the user had chosen. When the old text is no longer
// listed, an editable combo still shows it and a drop-down list ends up with no choice.
void PutBack(CComboBox& combo, const CString& text)
{
    const int at = text.IsEmpty() ? -1 : combo.FindStringExact(-1, text);
    combo.SetCurSel(at);
    if (at < 0 && (combo.GetStyle() & 0x3) != CBS_DROPDOWNLIST)
        combo.SetWindowText(text);
}

template <class List> bool Holds(const List& list, const CString& word)
{
    for (POSITION at = list.GetHeadPosition(); at != nullptr;)
        if (list.GetNext(at) == word)
            return true;
    return false;
}

// Makes room in the dropped list for the longest name, the scroll bar and 8 pixels of margin: 120
// and 17 pixels give 145. With no names it is just the bar and the margin.
void WidenList(CComboBox& combo, const std::vector<CString>& names)
{
    CClientDC dc(&combo);
    int widest = 0;
    for (const CString& name : names)
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(name).cx));
    combo.SetDroppedWidth(widest + GetSystemMetrics(SM_CXVSCROLL) + 8);
}

} // namespace

void CVopGroupOrderView::FillPriceList()
{
    if (m_Price.GetSafeHwnd() == nullptr)
        return;
    CPriceCombo& combo = m_Price.m_combo;
    // The text has to be read before ResetContent, which clears the edit field along with the
    // list.
    const CString before = ComboTextOf(combo);
    combo.ResetContent();
    const CGlobal* global = Global();
    if (global != nullptr) {
        // The order of the ids sets the order of the words. A word is added only if the user's
        // PriceList holds it, so the user's list filters the entries but does not arrange them.
        std::vector<UINT> ids = {2702, 2703, 2704, 2879, 3063, 2880, 2705, 2706, 2707};
        if ((global->StationCfg.RegionFlags & 0x8) != 0) { // region flag 8: "MTL" and "CLO"
            ids.push_back(3065);
            ids.push_back(3064);
        }
        for (UINT id : ids)
            if (const CString word = LoadResString(id); Holds(global->Settings.PriceList, word))
                combo.AddString(word);
    }
    PutBack(combo, before);
}

void CVopGroupOrderView::FillPriceTypeList()
{
    const CString before = ComboTextOf(m_PriceType);
    m_PriceType.ResetContent();
    const CGlobal* global = Global();
    // Server stops need both the station's feature bit and the ServerStop flag.
    const bool serverStops = global != nullptr && (global->StationCfg.Features & 0x100) != 0 && global->ServerStop;
    // At risk level L the choice is fixed: the entries are added without asking the user's
    // TypeList.
    if (global != nullptr && global->GetStationRiskLevel() == L'L') {
        if (serverStops)
            m_PriceType.AddString(LoadResString(2824));
        m_PriceType.AddString(LoadResString(2695));
    } else {
        std::vector<UINT> ids = {2823, 2712, 3064};
        if (serverStops) {
            ids.push_back(2824);
            ids.push_back(2713);
        }
        if (global != nullptr && (global->StationCfg.Features & 0x10000) != 0)
            ids.push_back(2714);
        for (UINT id : ids)
            if (const CString type = LoadResString(id); global != nullptr && Holds(global->Settings.TypeList, type))
                m_PriceType.AddString(type);
        // This type is added last but at index 0, and without a look at TypeList. It therefore
        // heads the list and is offered even when the user's settings leave nothing else.
        m_PriceType.InsertString(0, LoadResString(2695));
    }
    PutBack(m_PriceType, before);
}

void CVopGroupOrderView::FillTifList()
{
    const CString before = ComboTextOf(m_Tif);
    m_Tif.ResetContent();
    if (const CGlobal* global = Global()) {
        // Risk level L allows DAY alone; other stations get the list from the global object.
        if (global->GetStationRiskLevel() == L'L')
            m_Tif.AddString(_T("DAY"));
        else
            global->FillTifCombo(m_Tif);
    }
    PutBack(m_Tif, before);
}

void CVopGroupOrderView::FillAccountList()
{
    const CString before = ComboTextOf(m_Account);
    m_Account.ResetContent();
    std::vector<CString> names;
    // Without the global object the list stays empty, yet PutBack can still restore a typed
    // account. Records with an empty name are skipped.
    if (const CGlobal* global = Global())
        for (POSITION at = global->Cache.m_mapAccounts.GetStartPosition(); at != nullptr;) {
            CString name;
            CAcctItem* item = nullptr;
            global->Cache.m_mapAccounts.GetNextAssoc(at, name, item);
            if (!name.IsEmpty()) {
                m_Account.AddString(name);
                names.push_back(name);
            }
        }
    WidenList(m_Account, names);
    PutBack(m_Account, before);
}

void CVopGroupOrderView::FillDestList()
{
    const CString before = ComboTextOf(m_Dest);
    m_Dest.ResetContent();
    std::vector<CString> listed;
    if (const CGlobal* global = Global())
        for (POSITION at = global->Cache.m_listPropDest.GetHeadPosition(); at != nullptr;) {
            const CPropDestItemEx* dest = global->Cache.m_listPropDest.GetNext(at);
            if (dest == nullptr)
                continue;
            const CString name(dest->Dest);
            // Left out are unnamed entries, the "*" entry, those of type A, those not marked for
            // view, and a name that is already listed. The first usable entry of a name therefore
            // decides its place.
            if (name.IsEmpty() || name == _T("*") || dest->Type == 'A' || !dest->View
                || std::find(listed.begin(), listed.end(), name) != listed.end())
                continue;
            listed.push_back(name);
            m_Dest.AddString(name);
        }
    PutBack(m_Dest, before);
}

void CVopGroupOrderView::FillNewsletterList()
{
    const CString before = ComboTextOf(m_Newsletter);
    m_Newsletter.ResetContent();
    std::vector<CString> names;
    if (const CGlobal* global = Global())
        for (POSITION at = global->Cache.m_mapVopPartLists.GetStartPosition(); at != nullptr;) {
            CString name;
            CList<CVopPartItem*, CVopPartItem*>* list = nullptr;
            global->Cache.m_mapVopPartLists.GetNextAssoc(at, name, list);
            if (!name.IsEmpty()) {
                m_Newsletter.AddString(name);
                names.push_back(name);
            }
        }
    WidenList(m_Newsletter, names);
    // Unlike the other lists this one does not use PutBack: a newsletter that has gone from the
    // cache is not kept as text, the selection is simply cleared.
    m_Newsletter.SetCurSel(before.IsEmpty() ? -1 : m_Newsletter.FindStringExact(-1, before));
}

// ------------------------------------------------------------ colours

void CVopGroupOrderView::ColorSide()
{
    // Works out the side's colours and hands them both to the combo and to the brush used by
    // OnCtlColor. It must run after each change of the side text or of the box's enabled state,
    // because both decide the colour.
    const CString side = SideText();
    const bool enabled = m_Side.GetSafeHwnd() != nullptr && m_Side.IsWindowEnabled();
    SideTextColour = RGB(230, 230, 230);
    SideBackColour = RGB(24, 24, 24);
    // The first word found wins. A disabled box or an unknown text keeps the neutral grey on dark
    // set above.
    if (enabled && side.Find(LoadResString(2709)) >= 0) {
        SideTextColour = RGB(255, 255, 255);
        SideBackColour = RGB(0, 0, 255);
    } else if (enabled && side.Find(LoadResString(2710)) >= 0) {
        SideTextColour = RGB(255, 255, 255);
        SideBackColour = RGB(255, 0, 0);
    } else if (enabled && side.Find(LoadResString(2711)) >= 0) {
        SideTextColour = RGB(255, 255, 255);
        SideBackColour = RGB(192, 0, 192);
    }
    // A brush object that still owns a handle cannot take a new one, so the old brush is deleted
    // before the next is created.
    if (m_sideBrush.GetSafeHandle() != nullptr)
        m_sideBrush.DeleteObject();
    m_sideBrush.CreateSolidBrush(SideBackColour);
    m_Side.m_crBackground = SideBackColour;
    m_Side.m_crText = SideTextColour;
    if (m_Side.GetSafeHwnd() != nullptr)
        m_Side.Invalidate();
}

HBRUSH CVopGroupOrderView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The brush stays the property of the view. Windows only borrows it for painting, so it has to
    // live as long as the box is shown.
    if (pWnd != nullptr && pWnd->GetDlgCtrlID() == IDC_GO_SIDE && m_sideBrush.GetSafeHandle() != nullptr) {
        pDC->SetTextColor(SideTextColour);
        pDC->SetBkColor(SideBackColour);
        return reinterpret_cast<HBRUSH>(m_sideBrush.GetSafeHandle());
    }
    return CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
}

// ------------------------------------------------------------ layout

void CVopGroupOrderView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // The form is fitted to the window by LayoutControls, so the scroll bars a form view may show
    // are hidden.
    ShowScrollBar(SB_BOTH, FALSE);
    LayoutControls();
}

void CVopGroupOrderView::LayoutControls()
{
    // Size messages can arrive before the grids are bound to their windows; there is nothing to
    // place then.
    if (m_Legs.GetSafeHwnd() == nullptr || m_Accounts.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // Ends up as the top of the highest button, or as the bottom of the window when no button
    // exists. The accounts grid must stop above it.
    int buttonTop = client.bottom;
    for (UINT id : {IDC_GO_CLEAR, IDC_GO_UPDATE_QTYS, IDC_GO_VALIDATE, IDC_GO_SEND})
        if (CWnd* button = GetDlgItem(id)) {
            CRect r;
            button->GetWindowRect(&r);
            ScreenToClient(&r);
            const int top = client.bottom - 3 - r.Height();
            button->SetWindowPos(nullptr, r.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            buttonTop = std::min(buttonTop, top);
        }
    CRect legs;
    m_Legs.GetWindowRect(&legs);
    ScreenToClient(&legs);
    // A LegsHeight of zero means that none has been worked out yet, so the grid keeps its present
    // height.
    const int height = LegsHeight > 0 ? LegsHeight : legs.Height();
    m_Legs.SetWindowPos(nullptr, 0, legs.top, client.Width(), height, SWP_NOZORDER | SWP_NOACTIVATE);
    const int top = legs.top + height + 4;
    // The accounts grid takes what is left between the legs and the buttons. In a client area 600
    // high with buttons of 20, the buttons start at 577; legs from 200 with a height of 112 put
    // this grid at 316, 257 high. A window too small gives zero instead of a negative height.
    m_Accounts.SetWindowPos(nullptr, 0, top, client.Width(), std::max(buttonTop - 4 - top, 0),
                            SWP_NOZORDER | SWP_NOACTIVATE);
}

// ------------------------------------------------------------ enabling

LRESULT CVopGroupOrderView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // FALSE means that controls without an update handler are not disabled for lacking one.
    UpdateDialogControls(this, FALSE);
    UpdateLabels();
    return 0;
}

void CVopGroupOrderView::UpdateLabels()
{
    const CString symbol = SymbolText();
    const CString type = Text(IDC_GO_PRICE_TYPE);
    // The symbol SWIPE decides the price label before the type is looked at. The stop label below
    // depends on the type alone.
    const CString price = symbol == _T("SWIPE") ? LoadResString(2897)
                          : type == _T("T-STP") ? LoadResString(2909)
                                                : LoadResString(2898);
    // This runs at each idle update, so the label is written only when its text differs; otherwise
    // it would be redrawn again and again.
    if (Text(IDC_GO_PRICE_LABEL) != price)
        SetText(IDC_GO_PRICE_LABEL, price);
    const CString stop = type == _T("T-STP") ? LoadResString(2910) : LoadResString(2911);
    if (Text(IDC_GO_STOP_LABEL) != stop)
        SetText(IDC_GO_STOP_LABEL, stop);
}

void CVopGroupOrderView::OnUpdateAccountButtons(CCmdUI* pCmdUI) { pCmdUI->Enable(AccountRows() > 0); }

void CVopGroupOrderView::OnUpdatePriceType(CCmdUI* pCmdUI)
{
    // A price type goes with a number only. OnPriceChosen clears the type when a keyword is
    // picked, which matches this rule.
    pCmdUI->Enable(SymbolText() != _T("SWIPE") && HasPriceCharacter(PriceText()));
}

void CVopGroupOrderView::OnUpdateStopPrice(CCmdUI* pCmdUI)
{
    const CString type = Text(IDC_GO_PRICE_TYPE);
    pCmdUI->Enable(SymbolText() != _T("SWIPE")
                   && (type == _T("STP LMT") || type == _T("S-STP LMT") || type == _T("T-STP")));
}

void CVopGroupOrderView::OnUpdateAddOption(CCmdUI* pCmdUI)
{
    // Legs may be added or deleted by hand only under "Custom"; the other strategies get their
    // legs from the template in OnStrategyChange.
    pCmdUI->Enable(MultiLeg() && Text(IDC_GO_STRATEGY) == _T("Custom") && LegRows() < MaxLegs);
}

void CVopGroupOrderView::OnUpdateAddEquity(CCmdUI* pCmdUI)
{
    // Besides the limit on rows, a spread takes no more than one equity leg.
    pCmdUI->Enable(MultiLeg() && Text(IDC_GO_STRATEGY) == _T("Custom") && LegRows() <= 3 && !HasEquityLeg());
}

void CVopGroupOrderView::OnUpdateDeleteLeg(CCmdUI* pCmdUI)
{
    // Row 0 is the heading and a grid without a focus cell has a negative row, so both leave the
    // button disabled.
    pCmdUI->Enable(MultiLeg() && Text(IDC_GO_STRATEGY) == _T("Custom") && m_Legs.GetFocusCell().row >= 1);
}

void CVopGroupOrderView::OnUpdateAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// ------------------------------------------------------------ handlers

void CVopGroupOrderView::OnSideChange() { ColorSide(); }
void CVopGroupOrderView::OnSideSelEndOk() { ReverseSpread(); }
void CVopGroupOrderView::OnNewsletterSelEndOk() { OnNewsletterChange(); }
void CVopGroupOrderView::OnStrategySelEndOk() { OnStrategyChange(); }
void CVopGroupOrderView::OnMultiLegClicked() { OnMultiLeg(); }
void CVopGroupOrderView::OnClearButton() { OnClear(); }
void CVopGroupOrderView::OnUpdateQtysButton() { OnUpdateQtys(); }
void CVopGroupOrderView::OnValidateButton() { OnValidateOrders(); }
void CVopGroupOrderView::OnSendButton() { OnSendOrder(); }
void CVopGroupOrderView::OnAddOptionButton() { OnAddOption(); }
void CVopGroupOrderView::OnAddEquityButton() { OnAddEquity(); }
void CVopGroupOrderView::OnDeleteLegButton() { OnDeleteLeg(); }

void CVopGroupOrderView::OnSymbolKillFocus()
{
    if (m_frame != nullptr)
        m_frame->OnSymbolChanged(true, false);
}

void CVopGroupOrderView::OnStopSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* change = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    m_StopPrice.IncrementPrice(SpinUpDelta(&change->hdr) > 0 ? 1 : -1, true, false, true); // up arrow: higher
    *pResult = 1; // the spinner stays in the middle of its range: only the direction counts
}

// The price field passes its combo's notices as its own: a choice that is
// a keyword empties the type and the stop price.
void CVopGroupOrderView::OnPriceCommand() { OnPriceChosen(); }

// Picking a number leaves the type and the stop price alone; only a keyword clears them.
void CVopGroupOrderView::OnPriceChosen()
{
    CString text = PriceText();
    if (m_Price.GetSafeHwnd() != nullptr) {
        // While the selection notice is being handled the edit field can still show the previous
        // text, so the choice is read from the list itself.
        const int at = m_Price.m_combo.GetCurSel();
        if (at >= 0)
            m_Price.m_combo.GetLBText(at, text);
    }
    if (HasPriceCharacter(text))
        return;
    m_PriceType.SetCurSel(-1);
    SetText(IDC_GO_STOP_PRICE, CString());
}

void CVopGroupOrderView::OnAccountsGridClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    OnAccountsClick(notify->row, notify->column);
    *pResult = 0;
}

void CVopGroupOrderView::OnAccountsGridRightClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    *pResult = 0;
    // Only the heading row opens the window menu; a right click on an account row does nothing
    // here.
    if (notify->row != 0 || m_frame == nullptr)
        return;
    CPoint screen;
    GetCursorPos(&screen);
    m_frame->ShowWindowMenu(screen);
}

void CVopGroupOrderView::OnAccountsGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    OnEndEditAccounts(notify->row, notify->column);
    *pResult = 0;
}

void CVopGroupOrderView::OnAccountsGridColumnClick(NMHDR*, LRESULT* pResult)
{
    SortAccounts();
    *pResult = 0;
}

// The view holds nothing of an account row that must go with it: the grid
// need not tell of each row it removes.
void CVopGroupOrderView::OnAccountsGridRowsGo(NMHDR*, LRESULT* pResult)
{
    *pResult = TRUE;
}

void CVopGroupOrderView::OnLegsGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    OnEndEditLegs(notify->row, notify->column);
    *pResult = 0;
}

// ------------------------------------------------------------ the form

void CVopGroupOrderView::OnClear()
{
    // This comes first because in multi-leg mode it selects "Custom" again. The strategy is
    // therefore cleared further down, and the newsletter step, which runs ClearOrderFields once
    // more, has to stay above that too.
    ClearOrderFields();
    m_Account.SetCurSel(-1);
    m_Account.SetWindowText(CString());
    m_Dest.SetCurSel(-1);
    m_Tif.SetCurSel(-1);
    m_Newsletter.SetCurSel(-1);
    OnNewsletterChange();
    SetText(IDC_GO_SPREAD_NAME, CString());
    m_Strategy.SetCurSel(-1);
    // Run after the selection is gone, so that the legs and the spread name follow the empty
    // strategy.
    OnStrategyChange();
    UpdateSpreadPrice();
}

void CVopGroupOrderView::OnNewsletterChange()
{
    // The order on the form is dropped before the sub-accounts of the newly chosen newsletter are
    // loaded.
    ClearOrderFields();
    LoadSubAccounts();
}

void CVopGroupOrderView::ClearOrderFields()
{
    m_OpenClose.SetCurSel(-1);
    SetText(IDC_GO_SYMBOL, CString());
    // Setting the text does not count as leaving the field, so the frame has to be told of the
    // emptied symbol here.
    if (m_frame != nullptr)
        m_frame->OnSymbolChanged(true, false);
    SetPriceText(CString());
    m_PriceType.SetCurSel(-1);
    SetText(IDC_GO_STOP_PRICE, CString());
    SetText(IDC_GO_RECORD_ID, _T("0"));
    SetText(IDC_GO_SPREAD_PRICE, CString());
    if (!MultiLeg()) {
        ResetLegsGrid();
    } else {
        // Selecting by code sends no notice, which is why OnStrategyChange is called by hand after
        // the grid has been reset.
        SelectExact(IDC_GO_STRATEGY, _T("Custom"));
        ResetLegsGrid();
        OnStrategyChange();
    }
}

void CVopGroupOrderView::OnMultiLeg()
{
    const bool multi = MultiLeg();
    // In a spread each leg has its own side and open/close cell, so the form's two boxes are
    // switched off and the strategy and name boxes on.
    m_Strategy.EnableWindow(multi);
    m_SpreadName.EnableWindow(multi);
    m_OpenClose.EnableWindow(!multi);
    m_Side.EnableWindow(!multi);
    // A spread's price may be below zero, a single order's may not; both price fields follow the
    // mode.
    m_Price.m_combo.m_edit.SetNegative(multi);
    m_StopPrice.SetNegative(multi);
    if (multi) {
        SpreadPriceColour = RGB(230, 230, 230);
        m_OpenClose.SetCurSel(-1);
        // A spread starts out as bought, before OnStrategyChange builds the legs from the side.
        SelectExact(IDC_GO_SIDE, LoadResString(2709));
        SetText(IDC_GO_SYMBOL_LABEL, _T("Underlying:"));
        CString symbol = Text(IDC_GO_SYMBOL);
        // Only the part before the first blank is kept as the underlying: "XYZ 50C" becomes "XYZ".
        // A symbol without a blank stays as it is.
        if (const int blank = symbol.Find(_T(' ')); blank >= 0)
            SetText(IDC_GO_SYMBOL, symbol.Left(blank));
        SelectExact(IDC_GO_STRATEGY, _T("Custom"));
        ResetLegsGrid();
        OnStrategyChange();
    } else {
        SpreadPriceColour = RGB(128, 128, 128);
        // A single order takes no negative price: the sign goes, the
        // number stays for the trader to see.
        if (const CString price = PriceText(); price.Left(1) == _T("-"))
            SetPriceText(price.Mid(1));
        if (const CString stop = Text(IDC_GO_STOP_PRICE); stop.Left(1) == _T("-"))
            SetText(IDC_GO_STOP_PRICE, stop.Mid(1));
        ResetLegsGrid();
        SetText(IDC_GO_SYMBOL_LABEL, _T("Symbol:"));
        if (m_frame != nullptr) {
            m_frame->CurrentSymbol.Empty();
            m_frame->OnSymbolChanged(false, false);
        }
    }
    UpdateSpreadPrice();
    // Has to follow EnableWindow above, since the colour depends on whether the side box is
    // enabled.
    ColorSide();
}

// Removes the leg rows and works out how high the grid should be. The row count here reserves
// space and adds no rows: the heading plus four legs for a spread, plus two rows when the symbol
// is an option, plus one otherwise.
void CVopGroupOrderView::ResetLegsGrid()
{
    m_Legs.SetRowCount(1);
    int rows = 2;
    if (MultiLeg())
        rows = 5;
    else if (const CGlobal* global = Global()) {
        const CQuoteInfo* quote = global->Cache.FindQuoteInfo(SymbolText());
        if (quote != nullptr && quote->Instrument == 'O')
            rows = 3;
    }
    const int rowHeight = m_Legs.GetDefCellHeight();
    // The last 4 pixels are a margin. With a heading of 28 and rows of 20 a spread gets 28 + 80 +
    // 4 = 112 and a plain single order 52. LayoutControls reads the value, so it must be set
    // first.
    LegsHeight = m_Legs.GetRowHeight(0) + (rows - 1) * rowHeight + 4;
    LayoutControls();
}

// Replaces the legs with those of the chosen strategy's template. A text that is not in the
// strategy table leaves the grid with its heading only.
void CVopGroupOrderView::OnStrategyChange()
{
    const bool buy = SideText().Find(_T("BUY")) >= 0;
    m_Legs.SetRowCount(1);
    const CString text = Text(IDC_GO_STRATEGY);
    if (const CGoStrategy* kind = FindGoStrategy(text)) {
        bool ownBuy = buy;
        // This strategy is always set up as bought: the side box is moved to match and the buy
        // command is used whatever the side was. ColorSide is called because a selection made by
        // code sends no notice.
        if (kind->BuyCommand == 40908) {
            SelectExact(IDC_GO_SIDE, LoadResString(2709));
            ColorSide();
            ownBuy = true;
            StrategyCommand = 40908;
        } else {
            StrategyCommand = buy ? kind->BuyCommand : kind->SellCommand;
        }
        for (const CGoTemplateLeg& leg : kind->Legs) {
            bool legBuy = ownBuy;
            // Own and Other follow the side of the spread, Buy and Sell do not. In a sold spread
            // an Own leg is sold and an Other leg bought, while a Buy leg is bought either way.
            switch (leg.LegSide) {
            case CGoTemplateLeg::Own: legBuy = ownBuy; break;
            case CGoTemplateLeg::Other: legBuy = !ownBuy; break;
            case CGoTemplateLeg::Buy: legBuy = true; break;
            case CGoTemplateLeg::Sell: legBuy = false; break;
            }
            AddLeg(leg.Equity, legBuy, leg.Ratio, false, CString(), LoadResString(6542));
        }
    }
    // The spread is named after the strategy, none chosen included.
    CString name = text;
    name.MakeUpper();
    SetText(IDC_GO_SPREAD_NAME, name);
    // Called once all rows are there, with the symbol on the form as the underlying.
    RefreshLegSeries(SymbolText());
    m_Legs.Invalidate();
}

// Appends one row and returns its number. With given set, the symbol comes from the caller, and
// buy, ratio and openClose are not used: those cells stay for the caller to fill and are locked
// against the user. Otherwise the row is filled from the arguments.
int CVopGroupOrderView::AddLeg(bool equity, bool buy, int ratio, bool given, const CString& symbol,
                               const CString& openClose)
{
    const int row = m_Legs.InsertRow(_T(""), -1);
    for (int c : {LegSide, LegOc, LegExpiration, LegStrike, LegCp})
        m_Legs.SetCellType(row, c, RUNTIME_CLASS(CGridCellCombo));
    m_Legs.SetCellType(row, LegRatio, RUNTIME_CLASS(CGridCellNumeric));
    for (int c : {LegBid, LegAsk, LegLast})
        m_Legs.SetCellType(row, c, RUNTIME_CLASS(CGridCellDouble));
    for (int c = 0; c < LegColumnCount; ++c) {
        m_Legs.SetItemFormat(row, c, (LegRight[c] ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        m_Legs.SetItemBkColour(row, c, GridBack);
        m_Legs.SetItemFgColour(row, c, CellText);
    }
    // The flag is added to the cell's present state, so that other state bits survive.
    const auto readOnly = [&](int c) { m_Legs.SetItemState(row, c, m_Legs.GetItemState(row, c) | CellReadOnly); };
    for (int c : {LegSymbol, LegBid, LegAsk, LegLast})
        readOnly(c);
    const CGlobal* global = Global();
    if (equity) {
        // Marks the row as equity; option rows do not get this value. Expiration, strike and LegCp
        // are locked because a share has none of them.
        m_Legs.SetItemData(row, LegOc, 1);
        for (int c : {LegExpiration, LegStrike, LegCp})
            readOnly(c);
        if (!given) {
            m_Legs.SetItemText(row, LegSymbol, SymbolText());
            SetLegQuote(row, global != nullptr ? global->Cache.FindQuoteInfo(SymbolText()) : nullptr);
        }
    }
    FillLegChoices(row, equity);
    if (given) {
        CString key = symbol;
        // The cache keeps an option under its symbol with ".O" added, while the cell shows the
        // symbol without it: "XYZ" is looked up as "XYZ.O".
        if (!equity)
            key += _T(".O");
        SetLegQuote(row, global != nullptr ? global->Cache.FindQuoteInfo(key) : nullptr);
        m_Legs.SetItemText(row, LegSymbol, symbol);
        for (int c : {LegSide, LegOc, LegRatio})
            readOnly(c);
    } else {
        m_Legs.SetItemText(row, LegSide, LoadResString(buy ? 2709 : 2710));
        m_Legs.SetItemText(row, LegOc, openClose);
        m_Legs.SetItemText(row, LegRatio, FormatInteger(ratio));
        if (!equity)
            m_Legs.SetItemText(row, LegCp, LoadResString(2940));
        ColorLegSide(row);
    }
    return row;
}

// ------------------------------------------------------------ keys, drops

BOOL CVopGroupOrderView::PreTranslateMessage(MSG* pMsg)
{
    // Bit 30 of lParam is set when the key was already down. Repeats from a held key are passed
    // over, so holding Return on the send button sends one order and not several.
    if (pMsg->message == WM_KEYDOWN && (pMsg->lParam & 0x40000000) == 0) {
        const HWND focus = ::GetFocus();
        // The handle is tested for null first, because otherwise a missing control would match
        // when no window has the focus.
        const bool inSymbol = m_Symbol.GetSafeHwnd() != nullptr && focus == m_Symbol.GetSafeHwnd();
        const CWnd* send = GetDlgItem(IDC_GO_SEND);
        // Backspace empties the whole symbol. The message is still passed on, to a field that is
        // then already empty.
        if (pMsg->wParam == VK_BACK && inSymbol)
            m_Symbol.SetWindowText(CString());
        if (pMsg->wParam == VK_RETURN) {
            // TRUE ends the handling here; passed on, Return would also reach the dialog's default
            // button handling.
            if (send != nullptr && focus == send->GetSafeHwnd()) {
                OnSendOrder();
                return TRUE;
            }
            // Return takes over the symbol just as leaving the field does, but the focus stays.
            if (inSymbol) {
                if (m_frame != nullptr)
                    m_frame->OnSymbolChanged(true, false);
                return TRUE;
            }
            if (m_RecordId.GetSafeHwnd() != nullptr && focus == m_RecordId.GetSafeHwnd()) {
                RequestGroupOrder();
                return TRUE;
            }
        }
    }
    return CFormView::PreTranslateMessage(pMsg);
}

// Any dragged data shows the copy cursor; whether it can be used is decided only at the drop.
DWORD CVopGroupOrderView::OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_COPY; }

BOOL CVopGroupOrderView::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    CString text;
    // Data that holds no readable text is left to the base class.
    if (!ReadDroppedText(pDataObject, text))
        return CFormView::OnDrop(pDataObject, dropEffect, point);
    OnDropText(text, point);
    return TRUE;
}

void CVopGroupOrderView::OnDropText(const CString& text, CPoint point)
{
    CDragAndDropInfo info;
    if (!info.DecodeFixString(text))
        return;
    const CString symbol = info.m_SymList.IsEmpty() ? CString() : info.m_SymList.GetHead();
    // The underlying travels in the account list of the record.
    const CString second = info.m_AcctList.IsEmpty() ? CString() : info.m_AcctList.GetHead();
    const int number = info.m_QtyList.IsEmpty() ? 0 : info.m_QtyList.GetHead();
    // A positive number stands for a saved group order: it is put in the record field and fetched,
    // and a symbol in the same record is ignored.
    if (number > 0) {
        SetText(IDC_GO_RECORD_ID, FormatQty(number, false, false));
        RequestGroupOrder();
        return;
    }
    // The drop point is relative to the view, so it goes through screen coordinates to become a
    // point in the legs grid.
    CPoint inGrid = point;
    ClientToScreen(&inGrid);
    m_Legs.ScreenToClient(&inGrid);
    const int row = m_Legs.GetCellFromPt(inGrid).row;
    // A drop outside the leg rows, or on a single order, sets the form's symbol. In a spread that
    // is the underlying, otherwise the dropped symbol itself; an empty one changes nothing.
    if (row < 1 || !MultiLeg()) {
        const CString dropped = MultiLeg() ? second : symbol;
        if (dropped.IsEmpty())
            return;
        SetText(IDC_GO_SYMBOL, dropped);
        if (m_frame != nullptr) {
            m_frame->OnSymbolChanged(true, false);
            ReallySetForegroundWindow(m_frame);
        }
        m_Newsletter.SetFocus();
        return;
    }
    // A leg takes a contract only when its underlying is exactly the one on the form, and an
    // equity leg takes none. Other drops on a leg change nothing.
    if (second == SymbolText() && !IsEquityLeg(row)) {
        CString contract = symbol;
        // The text from the first dot on is cut off: "XYZ.O" is passed on as "XYZ".
        if (const int dot = contract.Find(_T('.')); dot >= 0)
            contract = contract.Left(dot);
        SetLegContract(row, contract, second);
        UpdateSpreadPrice();
    }
    m_Legs.Invalidate();
}
