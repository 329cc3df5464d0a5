/*
 * Lets the user choose the columns, theme, font, sorting and update interval of a list on one
 * page, and the warning and critical highlighting on another. The caller sets the members before a
 * page opens, the data exchange moves most of them to and from the controls, and OnKillActive
 * checks them and refuses to leave on a bad entry. Column checks, the font and the colours go
 * outside that exchange and are handled by the pages themselves. Combos are exchanged by position,
 * so they must be filled before the base OnInitDialog runs.
 */
#include "FrontEnd/Manager/core/app/settings/MgrPages.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <cmath>

QEL_USE_RESOURCES(ManagerPages);

namespace {

enum : UINT {
    IdColumns = 1013, IdSelectAll = 1151, IdClearAll = 1153, IdTheme = 1214, IdSample1 = 1139, IdSample2 = 1136,
    IdFont = 1065, IdFontText = 1219, IdUpdate = 1100, IdAutoSort = 1103, IdSortInterval = 1097, IdDoubleClick = 1779,
    IdGridLines = 1064, IdActiveOnly = 1062, IdRestoreFilter = 1078, IdInclComm = 1079, IdRestore = 1041,
};

// `code` is what the page hands in and out as m_nThemeCode. A row's position is the theme's index
// in the combo; the two are independent.
struct CTheme {
    UINT text;
    int code;
    COLORREF first, second;
};
// The order of the rows is the order shown to the user. Rows can be moved without changing the
// meaning of a code, but kNight, the fallback to the last row and the combo follow the position.
const CTheme kThemes[CMgrGeneralPg::ThemeCount] = {
    {2682, 11, RGB(255, 255, 255), RGB(255, 255, 255)}, {2683, 7, RGB(255, 255, 255), RGB(224, 224, 224)},
    {2690, 4, RGB(150, 130, 92), RGB(101, 87, 63)}, {2689, 8, RGB(64, 0, 0), RGB(0, 0, 0)},
    {2691, 3, RGB(88, 128, 120), RGB(131, 75, 131)}, {2688, 5, RGB(58, 112, 58), RGB(33, 63, 33)},
    {2687, 6, RGB(0, 64, 0), RGB(0, 0, 0)}, {2685, 1, RGB(58, 110, 165), RGB(35, 66, 101)},
    {2686, 2, RGB(0, 0, 204), RGB(0, 0, 148)}, {2684, 9, RGB(0, 0, 64), RGB(0, 0, 0)},
    {2681, 0, RGB(0, 0, 0), RGB(0, 0, 0)}, {3490, 100, RGB(24, 24, 24), RGB(12, 12, 12)},
};
// A position in kThemes, not a code, though the row there happens to have code 9 as well. It must
// be adjusted when rows before it are added or moved.
constexpr int kNight = 9;

CComboBox* Combo(CWnd& page, UINT id) { return static_cast<CComboBox*>(page.GetDlgItem(static_cast<int>(id))); }

// Appends without clearing, so a second call adds to the same list. A control missing from the
// template is passed over.
void Fill(CWnd& page, UINT id, std::initializer_list<CString> items)
{
    if (CComboBox* combo = Combo(page, id))
        for (const CString& item : items)
            combo->AddString(item);
}

CString Title(const CString& product)
{
    CString caption;
    // Format takes variable arguments, so the product name goes in as a plain character pointer.
    caption.Format(LoadResString(3427), product.GetString());
    return caption;
}

} // namespace

// ------------------------------------------------------------ CMgrGeneralPg
IMPLEMENT_DYNAMIC(CMgrGeneralPg, CPropertyPage)

BEGIN_MESSAGE_MAP(CMgrGeneralPg, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, 1041, 1153, &CMgrGeneralPg::OnClicked)
    ON_CONTROL(CBN_SELCHANGE, IdTheme, &CMgrGeneralPg::OnThemeChange)
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CMgrGeneralPg::CMgrGeneralPg() : CPropertyPage(IDD) {}
CMgrGeneralPg::~CMgrGeneralPg() = default;

int CMgrGeneralPg::ThemePosition(int code)
{
    // Code 7, for example, is found in the second row and gives position 1.
    for (int i = 0; i < ThemeCount; ++i)
        if (kThemes[i].code == code)
            return i;
    return ThemeCount - 1; // "Dark"
}

// A position outside the table, such as -1 for no selection, gives the code of the last row, in
// line with ThemePosition.
int CMgrGeneralPg::ThemeCode(int position) { return kThemes[position >= 0 && position < ThemeCount ? position : ThemeCount - 1].code; }

COLORREF CMgrGeneralPg::ThemeSample(int position, int which)
{
    const CTheme& t = kThemes[position >= 0 && position < ThemeCount ? position : ThemeCount - 1];
    return which == 0 ? t.first : t.second;
}

CString CMgrGeneralPg::DescribeFont(const CString& face, int points, LONG weight, BOOL italic)
{
    CString text;
    text.Format(LoadResString(2603), face.GetString(), points);
    // Only a weight of exactly FW_BOLD (700) gets the suffix; 600 or 900 is described like a
    // normal weight.
    if (weight == FW_BOLD)
        text += LoadResString(2601);
    if (italic)
        text += LoadResString(2602);
    return text;
}

void CMgrGeneralPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // The exchange works with positions: -1 comes back when nothing is selected, and an index
    // beyond the list leaves the combo empty.
    DDX_CBIndex(pDX, IdTheme, m_nTheme);
    DDX_Check(pDX, IdGridLines, m_bGridLines);
    DDX_Check(pDX, IdActiveOnly, m_bActiveOnly);
    DDX_Check(pDX, IdRestoreFilter, m_bRestoreFilter);
    DDX_Check(pDX, IdInclComm, m_bInclComm);
    DDX_Check(pDX, IdAutoSort, m_bAutoSort);
    DDX_CBIndex(pDX, IdSortInterval, m_nSortInterval);
    DDX_CBIndex(pDX, IdUpdate, m_nUpdateInterval);
    DDX_CBIndex(pDX, IdDoubleClick, m_nDoubleClick);
}

BOOL CMgrGeneralPg::OnInitDialog()
{
    m_columns = std::make_unique<CCheckListBox>();
    m_columns->SubclassDlgItem(IdColumns, this);
    // Stops at ColumnCount even when more names are given, as the states read back have only that
    // many places.
    for (std::size_t i = 0; i < m_columnNames.size() && i < static_cast<std::size_t>(ColumnCount); ++i) {
        const int item = m_columns->AddString(m_columnNames[i].Left(158));
        // A column counts as shown when its width is above 0. One without a width entry starts
        // unchecked.
        m_columns->SetCheck(item, i < m_columnWidths.size() && m_columnWidths[i] > 0 ? 1 : 0);
    }
    for (const CTheme& t : kThemes)
        Combo(*this, IdTheme)->AddString(LoadResString(t.text));
    // The order of the entries gives m_nUpdateInterval its meaning; position 0 is four seconds.
    Fill(*this, IdUpdate, {_T("4 seconds"), _T("7 seconds"), LoadResString(6484), LoadResString(6485), LoadResString(6934),
        LoadResString(6486), LoadResString(6487), LoadResString(6488)});
    Fill(*this, IdSortInterval, {LoadResString(6483), LoadResString(6484), LoadResString(6485), LoadResString(6486),
        LoadResString(6487), LoadResString(6488)});
    Fill(*this, IdDoubleClick, {LoadResString(2681), LoadResString(3016), LoadResString(3012), LoadResString(3018)});
    // Added at the end, so that the four entries before it keep positions 0 to 3 with or without
    // the permission. Without it, a stored 4 selects nothing.
    if (m_bOptionsPermission)
        Fill(*this, IdDoubleClick, {LoadResString(3044)});
    m_nTheme = ThemePosition(m_nThemeCode);
    // The base call moves the members into the controls. It has to follow the filling of the
    // combos and the conversion of the theme code, and to precede ShowSamples and EnableSort,
    // which read the controls.
    CPropertyPage::OnInitDialog();
    ShowFont();
    ShowSamples();
    EnableSort();
    // Starts the single delayed redraw of the column list that OnTimer carries out after about 100
    // ms.
    SetTimer(1, 100, nullptr);
    return TRUE;
}

void CMgrGeneralPg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != 1)
        return;
    // Stopped on the first tick, so the redraw happens once.
    KillTimer(1);
    if (m_columns && m_columns->GetSafeHwnd())
        m_columns->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CMgrGeneralPg::ShowFont()
{
    // A device context from GetDC must be given back, which is done as soon as the resolution is
    // read.
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    // A negative lfHeight is the character height in pixels, and a point is 1/72 inch. At 96 dpi,
    // -16 gives 16 * 72 / 96 = 12 points, and -11 gives 8.25, shown as 8. A resolution of 0 falls
    // back to 96.
    const int points = static_cast<int>(std::lround(-m_font.lfHeight * 72.0 / (dpi > 0 ? dpi : 96)));
    SetDlgItemText(IdFontText, DescribeFont(m_font.lfFaceName, points, m_font.lfWeight, m_font.lfItalic));
}

void CMgrGeneralPg::ShowSamples()
{
    // Read from the combo, not from m_nTheme, which may lag behind the user's choice. With no
    // selection the last theme's colours are shown.
    const int position = Combo(*this, IdTheme)->GetCurSel();
    for (int i = 0; i < 2; ++i) {
        // Frees the previous brush before a new one is created in the same object.
        m_sample[i].DeleteObject();
        m_sample[i].CreateSolidBrush(ThemeSample(position, i));
    }
    // Repainting makes the controls ask OnCtlColor for their background again, which then returns
    // the new brushes.
    for (UINT id : {IdSample1, IdSample2})
        if (CWnd* w = GetDlgItem(static_cast<int>(id)))
            w->Invalidate();
}

HBRUSH CMgrGeneralPg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The window may be null; 0 matches neither sample, so the call goes on to the base class.
    const int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
    if (id == static_cast<int>(IdSample1) || id == static_cast<int>(IdSample2)) {
        CBrush& brush = m_sample[id == static_cast<int>(IdSample1) ? 0 : 1];
        // The page keeps ownership of the brush, which must live as long as the control paints
        // with it. Before ShowSamples has made one, the base class answers.
        if (brush.GetSafeHandle() != nullptr)
            return reinterpret_cast<HBRUSH>(brush.GetSafeHandle());
    }
    return CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CMgrGeneralPg::EnableSort()
{
    const bool on = IsDlgButtonChecked(IdAutoSort) == BST_CHECKED;
    if (CWnd* list = GetDlgItem(IdSortInterval))
        list->EnableWindow(on);
    // Gives the user a usable interval, the fifth entry, as soon as sorting is switched on, since
    // OnKillActive refuses automatic sorting without one. An existing choice is left alone.
    if (on && Combo(*this, IdSortInterval)->GetCurSel() < 0)
        Combo(*this, IdSortInterval)->SetCurSel(4);
}

void CMgrGeneralPg::OnThemeChange() { ShowSamples(); }

void CMgrGeneralPg::OnClicked(UINT id)
{
    // The message map sends the clicks of a whole id range here, so buttons without a case, such
    // as the grid lines box, end in the default branch.
    switch (id) {
    case IdSelectAll:
    case IdClearAll:
        for (int i = 0; i < m_columns->GetCount(); ++i)
            m_columns->SetCheck(i, id == IdSelectAll ? 1 : 0);
        break;
    case IdAutoSort: EnableSort(); break;
    case IdRestore: RestoreDefaults(); break;
    case IdFont: {
        // The dialog gets a copy, so that cancelling it leaves m_font unchanged.
        LOGFONT font = m_font;
        CFontDialog dialog(&font, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOSCRIPTSEL | CF_FORCEFONTEXIST, nullptr, this);
        if (qel::settings::PageFontDialogRunner()(dialog) != IDOK)
            break;
        dialog.GetCurrentFont(&m_font);
        // GetSize is in tenths of a point, so 100 is shown as 10. Weight and italic come from
        // m_font, which the line above has just updated.
        SetDlgItemText(IdFontText, DescribeFont(dialog.GetFaceName(), dialog.GetSize() / 10, m_font.lfWeight, m_font.lfItalic));
        break;
    }
    default: break;
    }
}

void CMgrGeneralPg::RestoreDefaults()
{
    // Reads the controls first because the sort interval is not reset here. Without this,
    // UpdateData(FALSE) below would put an older value over the user's current choice.
    UpdateData(TRUE);
    m_bAutoSort = m_bRestoreFilter = m_bActiveOnly = m_bGridLines = m_bInclComm = FALSE;
    m_nTheme = kNight;
    m_nUpdateInterval = 0;
    m_nDoubleClick = 1;
    UpdateData(FALSE);
    // ShowSamples and EnableSort read the controls, so they must come after UpdateData(FALSE).
    ShowSamples();
    EnableSort();
    m_font = m_defaultFont;
    ShowFont();
    // By default every column is shown.
    for (int i = 0; i < m_columns->GetCount(); ++i)
        m_columns->SetCheck(i, 1);
}

BOOL CMgrGeneralPg::OnKillActive()
{
    // The base call moves the controls into the members; the checks below depend on that.
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    m_nThemeCode = ThemeCode(m_nTheme);
    // Places beyond the end of the list are set to 0, so no state of an earlier run remains.
    for (int i = 0; i < ColumnCount; ++i)
        m_columnStates[i] = i < m_columns->GetCount() && m_columns->GetCheck(i) == 1 ? 1 : 0;
    const CString caption = Title(m_strProductTitle);
    // The interval is needed only while automatic sorting is on. The update interval and the
    // double-click action below must have a selection in any case.
    if (m_bAutoSort && m_nSortInterval < 0)
        return qel::settings::RefusePage(*this, LoadResString(6496), caption, IdSortInterval);
    if (m_nUpdateInterval < 0)
        return qel::settings::RefusePage(*this, LoadResString(6935), caption, IdUpdate);
    if (m_nDoubleClick < 0)
        return qel::settings::RefusePage(*this, LoadResString(6936), caption, IdDoubleClick);
    return TRUE;
}

// ------------------------------------------------------------- CMgrHilitePg
namespace {
enum : UINT {
    IdExpStat = 1185, IdMaxExp = 1186, IdTotalExp = 1177, IdExpType = 1159, IdExpWarn = 1179, IdExpWarnSpin = 1195,
    IdExpCrit = 1184, IdExpCritSpin = 1188, IdPnl = 1178, IdPnlType = 1160, IdPnlWarn = 2108, IdPnlWarnSpin = 1202,
    IdPnlCrit = 1205, IdPnlCritSpin = 1206, IdBal = 1943, IdBalType = 1161,
};
} // namespace

IMPLEMENT_DYNAMIC(CMgrHilitePg, CPropertyPage)

BEGIN_MESSAGE_MAP(CMgrHilitePg, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, 1041, 1185, &CMgrHilitePg::OnClicked)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, 1188, 1206, &CMgrHilitePg::OnSpin)
    ON_UPDATE_COMMAND_UI_RANGE(1179, 1184, &CMgrHilitePg::OnUpdateExposure)
    ON_UPDATE_COMMAND_UI(1159, &CMgrHilitePg::OnUpdateExposure)
    ON_UPDATE_COMMAND_UI(1188, &CMgrHilitePg::OnUpdateExposure)
    ON_UPDATE_COMMAND_UI(1195, &CMgrHilitePg::OnUpdateExposure)
    ON_UPDATE_COMMAND_UI(1160, &CMgrHilitePg::OnUpdatePnl)
    ON_UPDATE_COMMAND_UI_RANGE(1202, 1208, &CMgrHilitePg::OnUpdatePnl)
    ON_UPDATE_COMMAND_UI(2108, &CMgrHilitePg::OnUpdatePnl)
    ON_UPDATE_COMMAND_UI(1161, &CMgrHilitePg::OnUpdateBalance)
    ON_UPDATE_COMMAND_UI_RANGE(1220, 1221, &CMgrHilitePg::OnUpdateBalance)
END_MESSAGE_MAP()

CMgrHilitePg::CMgrHilitePg() : CPropertyPage(IDD) {}
CMgrHilitePg::~CMgrHilitePg() = default;

// Pairs each colour button with the member it edits. The position in this list is also the index
// in m_buttons, so every caller relies on the same order. The pointers lead into the page itself
// and are valid only as long as it exists.
std::vector<CMgrHilitePg::CColourSlot> CMgrHilitePg::Slots()
{
    return {
        {1181, &m_clrExpWarnBack, RGB(255, 255, 0)}, {1180, &m_clrExpWarnText, RGB(0, 0, 0)},
        {1183, &m_clrExpCritBack, RGB(255, 0, 0)}, {1182, &m_clrExpCritText, RGB(255, 255, 255)},
        {1204, &m_clrPnlWarnBack, RGB(255, 255, 0)}, {1203, &m_clrPnlWarnText, RGB(0, 0, 0)},
        {1208, &m_clrPnlCritBack, RGB(255, 0, 0)}, {1207, &m_clrPnlCritText, RGB(255, 255, 255)},
        {1220, &m_clrBalCritBack, RGB(255, 0, 0)}, {1221, &m_clrBalCritText, RGB(255, 255, 255)},
    };
}

// Stops at the limits but does not pull a typed value into the range: 100 stays 100 on the way up,
// while 150 stays 150 going up and becomes 149 going down.
int CMgrHilitePg::Spin(int value, bool up)
{
    if (up)
        return value >= 100 ? value : value + 1;
    return value <= 0 ? value : value - 1;
}

void CMgrHilitePg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IdExpStat, m_bHiliteExpStat);
    DDX_Text(pDX, IdMaxExp, m_nMaxTotalExp);
    DDX_Check(pDX, IdTotalExp, m_bHiliteTotalExp);
    DDX_CBIndex(pDX, IdExpType, m_nHiliteType);
    DDX_Text(pDX, IdExpWarn, m_nExpWarningLevel);
    DDX_Text(pDX, IdExpCrit, m_nExpCriticalLevel);
    DDX_Check(pDX, IdPnl, m_bHilitePnl);
    DDX_CBIndex(pDX, IdPnlType, m_nPnlHiliteType);
    DDX_Text(pDX, IdPnlWarn, m_nPnlWarningLevel);
    DDX_Text(pDX, IdPnlCrit, m_nPnlCriticalLevel);
    DDX_Check(pDX, IdBal, m_bHiliteBal);
    DDX_CBIndex(pDX, IdBalType, m_nBalHiliteType);
}

BOOL CMgrHilitePg::OnInitDialog()
{
    SetDlgItemText(IdTotalExp, LoadResString(6937));
    for (const CColourSlot& slot : Slots()) {
        auto button = std::make_unique<CColourButton>();
        button->SubclassDlgItem(static_cast<int>(slot.id), this);
        button->SetDefaultColor(slot.defaultColour);
        button->SetDefaultText(LoadResString(2600));
        // Shows the current colour. The default set above is only what the button offers and what
        // RestoreDefaults returns to.
        button->SetColor(*slot.value);
        m_buttons.push_back(std::move(button));
    }
    // The lists must be filled before the base call below, which selects in them by position.
    for (UINT id : {IdExpType, IdPnlType, IdBalType})
        Fill(*this, id, {LoadResString(6010), LoadResString(6011)});
    CPropertyPage::OnInitDialog();
    // Calls the handler as if the box had been clicked, so that the amount field is enabled or
    // disabled to match the state just loaded.
    OnClicked(IdExpStat);
    return TRUE;
}

// Of the ids the message map routes here, only the exposure box and the Restore button (1041) have
// an effect.
void CMgrHilitePg::OnClicked(UINT id)
{
    if (id == IdExpStat) {
        if (CWnd* amount = GetDlgItem(IdMaxExp))
            amount->EnableWindow(IsDlgButtonChecked(IdExpStat) == BST_CHECKED);
    } else if (id == 1041) {
        RestoreDefaults();
    }
}

void CMgrHilitePg::OnSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* spin = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    // Links each spin button to its edit field, as the page moves the number itself.
    const struct {
        UINT spin, edit;
    } pairs[] = {{IdExpWarnSpin, IdExpWarn}, {IdExpCritSpin, IdExpCrit}, {IdPnlWarnSpin, IdPnlWarn}, {IdPnlCritSpin, IdPnlCrit}};
    *pResult = 1; // the position itself is not used
    for (const auto& p : pairs) {
        if (p.spin != id)
            continue;
        // A field that holds no number reads as 0, so one step up gives 1. The last argument makes
        // the reading signed, which keeps a typed minus sign.
        const int value = static_cast<int>(GetDlgItemInt(static_cast<int>(p.edit), nullptr, TRUE));
        SetDlgItemInt(static_cast<int>(p.edit), static_cast<UINT>(Spin(value, SpinUpDelta(&spin->hdr) > 0)), TRUE);
        ::SendDlgItemMessage(m_hWnd, static_cast<int>(p.edit), EM_SETSEL, 0, -1);
    }
}

// This and the two handlers below leave a group's settings usable only while its check box is on.
// They read the box directly, so a click takes effect without a data exchange.
void CMgrHilitePg::OnUpdateExposure(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDlgButtonChecked(IdTotalExp) == BST_CHECKED); }
void CMgrHilitePg::OnUpdatePnl(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDlgButtonChecked(IdPnl) == BST_CHECKED); }
void CMgrHilitePg::OnUpdateBalance(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDlgButtonChecked(IdBal) == BST_CHECKED); }

void CMgrHilitePg::RestoreDefaults()
{
    // No UpdateData(TRUE) is needed first: every member in the data exchange is given a new value
    // here.
    m_bHiliteExpStat = m_bHiliteTotalExp = m_bHilitePnl = m_bHiliteBal = FALSE;
    m_nHiliteType = m_nPnlHiliteType = m_nBalHiliteType = 0;
    m_nExpWarningLevel = m_nPnlWarningLevel = 75;
    m_nExpCriticalLevel = m_nPnlCriticalLevel = 95;
    m_nMaxTotalExp = 0;
    const auto slots = Slots();
    // Only the buttons change colour now. The colour members follow in OnKillActive, once the page
    // has been accepted.
    for (std::size_t i = 0; i < slots.size() && i < m_buttons.size(); ++i)
        m_buttons[i]->SetColor(slots[i].defaultColour);
    UpdateData(FALSE);
    // UpdateData(FALSE) sends no click, so the amount field is brought into line by hand.
    OnClicked(IdExpStat);
}

BOOL CMgrHilitePg::OnKillActive()
{
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    const CString caption = Title(m_strProductTitle);
    const auto refuse = [&](const CString& text, UINT focus) { return qel::settings::RefusePage(*this, text, caption, focus); };
    // The string `id` is a pattern that takes the name of the level, here 6908 for the warning and
    // 6939 for the critical one, so both share one pattern.
    const auto format = [](UINT id, UINT level) {
        CString text;
        text.Format(LoadResString(id), LoadResString(level).GetString());
        return text;
    };
    if (m_bHiliteExpStat && m_nMaxTotalExp < 0)
        return refuse(LoadResString(6938), IdMaxExp);
    // One row per group with levels: its switch, the two values, the message ids and the fields to
    // focus. The balance group has no levels and therefore no row.
    const struct {
        BOOL on;
        int warn, crit;
        UINT positive, exceed, less, warnId, critId;
    } groups[] = {
        {m_bHiliteTotalExp, m_nExpWarningLevel, m_nExpCriticalLevel, 6940, 6941, 6942, IdExpWarn, IdExpCrit},
        {m_bHilitePnl, m_nPnlWarningLevel, m_nPnlCriticalLevel, 6943, 6944, 6945, IdPnlWarn, IdPnlCrit},
    };
    for (const auto& g : groups) {
        // A group that is switched off is not checked, so its levels may hold any number.
        if (!g.on)
            continue;
        if (g.warn < 0)
            return refuse(format(g.positive, 6908), g.warnId);
        if (g.crit < 0)
            return refuse(format(g.positive, 6939), g.critId);
        if (g.warn > 100)
            return refuse(format(g.exceed, 6908), g.warnId);
        if (g.crit > 100)
            return refuse(format(g.exceed, 6939), g.critId);
        // The warning level must be strictly below the critical one: 75 and 95 pass, 95 and 95 are
        // refused. With the critical level at most 100, the highest possible warning level is 99.
        if (g.warn >= g.crit)
            return refuse(LoadResString(g.less), g.warnId);
    }
    const auto slots = Slots();
    // Reached only after all checks have passed, so a refused page leaves the colour members as
    // they were.
    for (std::size_t i = 0; i < slots.size() && i < m_buttons.size(); ++i)
        *slots[i].value = m_buttons[i]->GetColor();
    return TRUE;
}
