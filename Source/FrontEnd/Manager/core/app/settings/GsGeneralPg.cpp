/*
 * Runs the "General" page of the settings sheet. On opening, the lists are filled and the controls
 * adjusted to the owner's flags before the base class moves the members into the controls. On
 * leaving, the base class moves them back, the checks run in a fixed order, and only then are the
 * title bar colours and the toggle hot key read, since the data exchange does not cover them. A
 * page that is never opened runs none of this, so its members keep what the owner put in.
 */
#include "FrontEnd/Manager/core/app/settings/GsGeneralPg.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/DateTimeCtrl.h"
#include "Platform/Gui/HotKeyCtrl.h"
#include "Platform/Gui/WinCtrl.h"

QEL_USE_RESOURCES(GeneralPages);

namespace {

enum : UINT {
    IdPrevious = 2235, IdLayout = 2258, IdChooseLayout = 2091, IdLayoutName = 2259, IdSaveExit = 2266,
    IdExitConfirm = 2028, IdAutoExit = 2166, IdExitTime = 1166, IdUnrealPre = 1061, IdUnrealPrice = 1060,
    IdUnrealPost = 1063, IdUnrealOpt = 1062, IdNoOutsideLast = 2350, IdNoQuote = 1947, IdOppDaily = 2111,
    IdTitleGroup = 1221, IdActiveLabel = 1222, IdInactiveLabel = 1223, IdActive = 1217, IdInactive = 1218,
    IdMainWndCtrl = 1548, IdSnapPos = 1549, IdBringToFront = 2326, IdClickDrag = 1265, IdRowHilite = 1263,
    IdOeWnd = 1264, IdLanguage = 2299, IdCountryCode = 2310, IdDelimiter = 1339, IdClassic = 2334,
    IdDecimals = 1068, IdAutoComplete = 1120, IdSymOnLeft = 1224, IdAvgPrec = 1246, IdToggleKey = 1231,
    IdRealTime = 1790,
};

enum : UINT {
    TxtBidAsk = 3613, TxtLast = 3478, TxtClose = 2612, TxtOpeningPos = 3615, TxtDragSymbol = 5169,
    TxtSelectRows = 5170, TxtSolid = 3502, TxtBorder = 6250, TxtLevelOne = 376, TxtList = 3621, TxtDefault = 2600,
    TxtLayoutFilter = 3356, TxtLayoutExt = 3357, TxtLayoutName = 3355, TxtNoLayout = 3622, TxtCaption = 3623,
    TxtNoClickDrag = 3624, TxtNoRowHilite = 3625, TxtNoOeWnd = 3626, TxtNoAvgPrec = 3627, TxtNoOppDaily = 3628,
    TxtNoUnrealOpt = 3629,
};

// The order of the items matters: most lists are exchanged by index, so the position of an entry
// is the value that its member holds. Inserting an entry in the middle would change the meaning of
// values already stored.
void Fill(CWnd& page, UINT id, std::initializer_list<CString> items)
{
    qel::settings::FillCombo(page, id, items);
}

} // namespace

IMPLEMENT_DYNAMIC(CGsGeneralPg, CPropertyPage)

BEGIN_MESSAGE_MAP(CGsGeneralPg, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IdChooseLayout, &CGsGeneralPg::OnChooseLayout)
    ON_CONTROL(BN_CLICKED, IdAutoExit, &CGsGeneralPg::OnAutoExit)
END_MESSAGE_MAP()

CGsGeneralPg::CGsGeneralPg() : CPropertyPage(IDD) {}
// Defined here and not in the header, because destroying the two colour buttons needs their full
// type and the header only declares it.
CGsGeneralPg::~CGsGeneralPg() = default;

// Serves both directions. A list without a selection puts -1 into its member, which is what the "<
// 0" checks in OnKillActive look for.
void CGsGeneralPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // Numbers the radio buttons of the group starting at IdPrevious, so 0 is the last shutdown's
    // settings and 1 the layout.
    DDX_Radio(pDX, IdPrevious, m_nStartChoice);
    DDX_Check(pDX, IdSaveExit, m_bSaveExitLayout);
    DDX_Check(pDX, IdExitConfirm, m_bExitConfirm);
    DDX_Check(pDX, IdAutoExit, m_bAutoExit);
    DDX_DateTimeCtrl(pDX, IdExitTime, m_timeExit);
    DDX_CBIndex(pDX, IdUnrealPre, m_nUnrealPrePost);
    DDX_CBIndex(pDX, IdUnrealPrice, m_nUnrealPrice);
    DDX_CBIndex(pDX, IdUnrealPost, m_nUnrealPost);
    DDX_CBIndex(pDX, IdUnrealOpt, m_nUnrealOpt);
    DDX_Check(pDX, IdNoOutsideLast, m_bNoOutsideLast);
    DDX_Check(pDX, IdNoQuote, m_bUnrealNoQuote);
    DDX_CBIndex(pDX, IdOppDaily, m_nOppDailyPnl);
    DDX_Check(pDX, IdMainWndCtrl, m_bMainWndCtrl);
    DDX_Check(pDX, IdSnapPos, m_bSnapPos);
    DDX_Check(pDX, IdBringToFront, m_bBringToFront);
    DDX_CBIndex(pDX, IdClickDrag, m_nClickDrag);
    DDX_CBIndex(pDX, IdRowHilite, m_nRowHilite);
    DDX_CBIndex(pDX, IdOeWnd, m_nOeWnd);
    DDX_CBIndex(pDX, IdLanguage, m_nLanguage);
    DDX_Text(pDX, IdCountryCode, m_strCountryCode);
    DDX_Text(pDX, IdDelimiter, m_strDelimiter);
    DDX_Check(pDX, IdClassic, m_bClassicMode);
    DDX_Check(pDX, IdDecimals, m_bDecimals);
    DDX_Check(pDX, IdAutoComplete, m_bSymAutoComplete);
    DDX_Check(pDX, IdSymOnLeft, m_bSymOnLeft);
    // Exchanged as text, not by index: the member holds "4" itself, where the index in the list 2,
    // 4, 8 would be 1.
    DDX_CBString(pDX, IdAvgPrec, m_strAvgPricePrec);
    DDX_Check(pDX, IdRealTime, m_bRealTime);
}

BOOL CGsGeneralPg::OnInitDialog()
{
    // The button objects must exist before their controls are subclassed and live as long as the
    // page's window; OnKillActive reads the colours from them.
    m_active = std::make_unique<CColourButton>();
    m_inactive = std::make_unique<CColourButton>();
    m_active->SubclassDlgItem(IdActive, this);
    m_inactive->SubclassDlgItem(IdInactive, this);
    Fill(*this, IdAvgPrec, {_T("2"), _T("4"), _T("8")});
    Fill(*this, IdUnrealPrice, {LoadResString(TxtBidAsk), LoadResString(TxtLast)});
    Fill(*this, IdUnrealPre, {_T("Close Price"), LoadResString(TxtBidAsk), LoadResString(TxtLast)});
    Fill(*this, IdUnrealPost, {_T("Today Close"), LoadResString(TxtBidAsk), LoadResString(TxtLast)});
    Fill(*this, IdUnrealOpt, {LoadResString(TxtBidAsk), _T("Mid-pt of Bid/Ask (default)"), _T("Mid-pt of Bid/Ask (always)")});
    Fill(*this, IdOppDaily, {LoadResString(TxtClose), LoadResString(TxtOpeningPos)});
    // The default is the system's own caption colour, taken when the page opens; the member's
    // colour is then set as the current one.
    const auto colours = [&](CColourButton& button, COLORREF colour, int system) {
        button.SetDefaultColor(GetSysColor(system));
        button.SetDefaultText(LoadResString(TxtDefault));
        button.SetColor(colour);
    };
    colours(*m_active, m_clrActive, COLOR_ACTIVECAPTION);
    colours(*m_inactive, m_clrInactive, COLOR_INACTIVECAPTION);
    Fill(*this, IdClickDrag, {LoadResString(TxtDragSymbol), LoadResString(TxtSelectRows)});
    Fill(*this, IdRowHilite, {LoadResString(TxtSolid), LoadResString(TxtBorder)});
    Fill(*this, IdOeWnd, {LoadResString(TxtLevelOne), LoadResString(TxtList)});
    Fill(*this, IdLanguage, {_T("English"), _T("Portugu\u00eas"), _T("\u4e2d\u6587")});
    ::SendDlgItemMessage(m_hWnd, IdToggleKey, HKM_SETHOTKEY,
        MAKEWORD(static_cast<BYTE>(m_wToggleHKCode), static_cast<BYTE>(m_wToggleHKModifier)), 0);
    ::SendDlgItemMessage(m_hWnd, IdDelimiter, EM_LIMITTEXT, 1, 0);
    // Hidden, not removed: the buttons keep their colours, so OnKillActive reads back the same
    // values the page was given.
    if (!m_bMultiInstance)
        for (UINT id : {IdTitleGroup, IdActiveLabel, IdInactiveLabel, IdActive, IdInactive})
            if (CWnd* w = GetDlgItem(static_cast<int>(id)))
                w->ShowWindow(SW_HIDE);
    // "List" is the last entry, so deleting it leaves index 0 on the level one entry. It has to
    // happen after the fill and before the exchange selects an entry.
    if (!m_bListOe)
        ::SendDlgItemMessage(m_hWnd, IdOeWnd, CB_DELETESTRING, 1, 0);
    if (CWnd* live = GetDlgItem(IdRealTime))
        live->ShowWindow(SW_HIDE);
    // Derived from the path, whatever the owner put into the member: an empty path gives 0, any
    // other 1. It must be set before the base class call, which moves it to the radio buttons.
    m_nStartChoice = m_strLayoutPath.IsEmpty() ? 0 : 1;
    // This runs the data exchange towards the controls. The lists must be full by now, or there
    // would be no entries for the indexes to select.
    CPropertyPage::OnInitDialog();
    SetDlgItemText(IdLayoutName, qel::settings::FileNameOf(m_strLayoutPath));
    // Reads the check box, so it has to follow the exchange that sets it.
    EnableExitTime();
    return TRUE;
}

void CGsGeneralPg::EnableExitTime()
{
    if (CWnd* picker = GetDlgItem(IdExitTime))
        picker->EnableWindow(IsDlgButtonChecked(IdAutoExit) == BST_CHECKED);
}

void CGsGeneralPg::OnAutoExit()
{
    // Brings all the controls into the members, not just this check box; the checks of
    // OnKillActive do not run here.
    UpdateData(TRUE);
    EnableExitTime();
}

void CGsGeneralPg::OnChooseLayout()
{
    const CString path = qel::settings::ChooseExistingFile(this, LoadResString(TxtLayoutExt), LoadResString(TxtLayoutName),
        LoadResString(TxtLayoutFilter));
    // An empty path means that nothing was chosen; the previous layout and its shown name stay.
    if (path.IsEmpty())
        return;
    // The start choice is left alone: picking a file does not select the layout button.
    m_strLayoutPath = path;
    SetDlgItemText(IdLayoutName, qel::settings::FileNameOf(path));
}

BOOL CGsGeneralPg::OnKillActive()
{
    // The base class moves the controls into the members here, so the checks below see what the
    // user entered. If that fails, the page stays without further messages.
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    const CString caption = LoadResString(TxtCaption);
    // Shows the reason, names the control that gets the focus, and supplies the result that keeps
    // the page open.
    const auto refuse = [&](const CString& text, UINT focus) { return qel::settings::RefusePage(*this, text, caption, focus); };
    // A missing layout matters only if the program is to start with it; with choice 0 an empty
    // path passes.
    if (m_nStartChoice == 1 && m_strLayoutPath.IsEmpty())
        return refuse(LoadResString(TxtNoLayout), IdChooseLayout);
    if (m_nClickDrag < 0)
        return refuse(LoadResString(TxtNoClickDrag), IdClickDrag);
    if (m_nRowHilite < 0)
        return refuse(LoadResString(TxtNoRowHilite), IdRowHilite);
    if (m_nOeWnd < 0)
        return refuse(LoadResString(TxtNoOeWnd), IdOeWnd);
    if (m_strAvgPricePrec.IsEmpty())
        return refuse(LoadResString(TxtNoAvgPrec), IdAvgPrec);
    if (m_nOppDailyPnl < 0)
        return refuse(LoadResString(TxtNoOppDaily), IdOppDaily);
    if (m_nUnrealOpt < 0)
        return refuse(LoadResString(TxtNoUnrealOpt), IdUnrealOpt);
    if (m_nUnrealPrice < 0)
        return refuse(_T("Please select an equity market hours price."), IdUnrealPrice);
    if (m_nUnrealPrePost < 0)
        return refuse(_T("Please select an equity pre-mkt unreal price."), IdUnrealPre);
    if (m_nUnrealPost < 0)
        return refuse(_T("Please select an equity post-mkt unreal price."), IdUnrealPost);
    if (m_strDelimiter.IsEmpty())
        return refuse(_T("Please enter a delimiter."), IdDelimiter);
    // The edit takes one typed character at most, so comparing the whole text is enough to catch
    // either sign.
    if (m_strDelimiter == _T("~") || m_strDelimiter == _T("="))
        return refuse(_T("Delimiter cannot be '~' or '='."), IdDelimiter);
    // Read only once all checks have passed: a refused page leaves the colour and hot key members
    // as they were, although the exchanged members have already changed.
    m_clrActive = m_active->GetColor();
    m_clrInactive = m_inactive->GetColor();
    // The low byte is the virtual key, the high byte the modifier flags, the same packing as on
    // opening. Ctrl+F5 arrives as 0x0274 and splits into code 0x74 and modifier 2; an empty
    // control gives 0 for both.
    const WORD key = static_cast<WORD>(::SendDlgItemMessage(m_hWnd, IdToggleKey, HKM_GETHOTKEY, 0, 0));
    m_wToggleHKCode = LOBYTE(key);
    m_wToggleHKModifier = HIBYTE(key);
    return TRUE;
}
