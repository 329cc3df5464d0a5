/*
 * Edits a movers list's settings in a modal dialog and carries the accepted result back to the
 * view. CMoversView::OnSettings copies the view's state into the dialog, runs it, and on IDOK
 * stores the values, applies font, colours and column widths, saves them and asks for the list
 * again. In between the dialog works on its own copies, so Cancel leaves the view as it was.
 * OnInitDialog attaches and fills the controls before it shows values in them, and OnOK reads them
 * back once the input has passed its checks. The options dialog reuses this through virtual
 * methods that change the caption and what Restore Defaults resets.
 */
#include "FrontEnd/Manager/market/movers/MoversSettingsDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/SwSettingsPages.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/trading/listkit/ListDialogControls.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <iterator>

using namespace qel::swschemes;
using qel::settings::RefusePage;
using namespace qel::listdlg;

namespace {

constexpr LPCTSTR RnfCaption = _T("Risers and Fallers Settings");
constexpr LPCTSTR OmaCaption = _T("Options Most Active");

} // namespace

// The click range runs from DefaultsId (1046) to ArcaId (2353), so one handler gets the page's
// buttons, radios and check boxes. A button with an id outside it, such as the colour buttons at
// 1003 to 1025, never reaches OnClicked.
BEGIN_MESSAGE_MAP(CMoversSettingsDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, 1046, 2353, &CMoversSettingsDlg::OnClicked)
    ON_CONTROL(CBN_SELCHANGE, SchemeId, &CMoversSettingsDlg::OnSchemeChange)
    ON_MESSAGE(WM_COLOUR_SELENDOK, &CMoversSettingsDlg::OnColourChosen)
    ON_MESSAGE(WM_KICKIDLE, &CMoversSettingsDlg::OnKickIdle)
END_MESSAGE_MAP()

CMoversSettingsDlg::CMoversSettingsDlg(CWnd* parent) : CDialog(movers::SettingsDialog, parent) {}

CMoversSettingsDlg::~CMoversSettingsDlg() = default;

CString CMoversSettingsDlg::Caption() const { return RnfCaption; }

// Maps a colour number to its field in Values, in the order of ColourIds and of a scheme's colour
// array; the three must stay aligned. The pointer leads into Values itself, so writing through it
// changes the working copy. Numbers outside 0 to 5 give null.
COLORREF* CMoversSettingsDlg::Colour(int index)
{
    COLORREF* colours[6] = {&Values.FirstColor, &Values.SecondColor, &Values.GridColor,
                            &Values.TextColor,  &Values.PosColor,    &Values.NegColor};
    return index >= 0 && index < 6 ? colours[index] : nullptr;
}

// Must run before the dialog opens, since OnInitDialog draws from these fields. The second pair of
// copies is what RestoreDefaults can go back to; decimals and refresh interval have no such copy.
void CMoversSettingsDlg::LoadFromView(const CMoversView& view)
{
    Values = view.Settings;
    Filter = view.Filter;
    LocalPrec = view.LocalPrec;
    RefreshInterval = view.RefreshInterval;
    m_opening = Values;
    m_openingFilter = Filter;
}

// Font and column checks are not covered here; OnSettings applies those itself.
void CMoversSettingsDlg::StoreToView(CMoversView& view) const
{
    view.Settings = Values;
    view.Filter = Filter;
    view.LocalPrec = LocalPrec;
    view.RefreshInterval = RefreshInterval;
}

BOOL CMoversSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    constexpr UINT listIds[] = {SchemeId, DoubleClickId, DecimalsId, RefreshId};
    constexpr UINT editIds[] = {MinPriceId, MaxPriceId, MinVolumeId, MaxVolumeId};
    // The id arrays run parallel to m_lists and m_filterEdits. A control the dialog template lacks
    // is skipped, because subclassing needs an existing window.
    for (std::size_t i = 0; i < m_lists.size(); ++i)
        if (GetDlgItem(static_cast<int>(listIds[i])) != nullptr)
            m_lists[i].SubclassDlgItem(listIds[i], this);
    for (std::size_t i = 0; i < m_filterEdits.size(); ++i)
        if (GetDlgItem(static_cast<int>(editIds[i])) != nullptr) {
            m_filterEdits[i].SubclassDlgItem(editIds[i], this);
            // Nine characters hold at most 999999999, which still fits a 32-bit int. The limit
            // applies to typing, not to text set by ShowFilter.
            m_filterEdits[i].SetLimitText(9);
        }
    if (CComboBox* schemes = Combo(*this, SchemeId))
        FillSchemes(*schemes);
    for (int i = 0; i < 6; ++i) {
        if (GetDlgItem(static_cast<int>(ColourIds[i])) == nullptr)
            continue;
        // A button object exists only where its control does, so a null entry in m_buttons means
        // no such control, and the later loops test for it.
        m_buttons[static_cast<std::size_t>(i)] = std::make_unique<CColourButton>();
        m_buttons[static_cast<std::size_t>(i)]->SubclassDlgItem(ColourIds[i], this);
        m_buttons[static_cast<std::size_t>(i)]->SetDefaultColor(*Colour(i));
        m_buttons[static_cast<std::size_t>(i)]->SetDefaultText(LoadResString(2600));
    }
    m_columns.SubclassDlgItem(ColumnsId, this);
    m_columns.SetCheckStyle(BS_AUTOCHECKBOX);
    FillColumnChecks(m_columns, List, Columns);
    // The position in this list is the stored DoubleClkAct, so entries may not be reordered. These
    // eight take 0 to 7.
    Fill(*this, DoubleClickId,
         {LoadResString(2681), LoadResString(6253), LoadResString(6254), LoadResString(6491), LoadResString(6492),
          LoadResString(6493), LoadResString(7388), LoadResString(6494)});
    // The extra action becomes entry 8, the number OnKickIdle looks for. With ListOe off a stored
    // 8 selects nothing, and OnOK then refuses the page until an action is chosen.
    if (ListOe)
        if (CComboBox* actions = Combo(*this, DoubleClickId))
            actions->AddString(LoadResString(6495));
    // LocalPrec is the position here, not the number of decimals: 0 stands for "2", 4 for "6" and
    // 5 for the text from the string table.
    Fill(*this, DecimalsId, {_T("2"), _T("3"), _T("4"), _T("5"), _T("6"), LoadResString(3485)});
    Fill(*this, RefreshId, {_T("30 seconds"), _T("1 minute"), _T("5 minutes")});
    SetDlgItemText(FontTextId, qel::settings::DescribeScreenFont(Font.get()));
    // The drop-down lists have to be filled by now, as selecting an entry needs it to exist.
    ShowValues();
    ShowFilter();
    // "1 minute" for an interval the box does not offer.
    if (CComboBox* refresh = Combo(*this, RefreshId))
        refresh->SetCurSel(ScannerIntervalIndex(RefreshInterval));
    return TRUE;
}

// Puts Values and LocalPrec into the controls, both at opening and after Restore Defaults. The
// filter has its own ShowFilter, and the refresh box is set in OnInitDialog alone.
void CMoversSettingsDlg::ShowValues()
{
    qel::settings::SelectExact(*Combo(*this, SchemeId), SchemeName(Values.SkinTheme));
    for (int i = 0; i < 6; ++i)
        if (auto& button = m_buttons[static_cast<std::size_t>(i)]) {
            button->SetColor(*Colour(i));
            button->Invalidate();
        }
    SetCheck(*this, GridLinesId, Values.GridLines);
    SetCheck(*this, ColDblClkId, Values.ColDblClk);
    if (CComboBox* actions = Combo(*this, DoubleClickId))
        actions->SetCurSel(Values.DoubleClkAct);
    if (CComboBox* decimals = Combo(*this, DecimalsId))
        decimals->SetCurSel(LocalPrec);
}

void CMoversSettingsDlg::ShowFilter()
{
    SetDlgItemText(MinPriceId, movers::BoundText(Filter.MinPrice));
    SetDlgItemText(MaxPriceId, movers::BoundText(Filter.MaxPrice));
    SetDlgItemText(MinVolumeId, movers::BoundText(Filter.MinVolume));
    SetDlgItemText(MaxVolumeId, movers::BoundText(Filter.MaxVolume));
    SetCheck(*this, AllId, Filter.IncludeExchAll);
    // The two radio buttons show one flag, so exactly one of them is checked.
    SetCheck(*this, SelectedId, !Filter.IncludeExchAll);
    SetCheck(*this, NasdaqId, Filter.IncludeNasdaq);
    SetCheck(*this, NyseId, Filter.IncludeNYSE);
    SetCheck(*this, AmericanId, Filter.IncludeNYSEAmerican);
    SetCheck(*this, ArcaId, Filter.IncludeNYSEArca);
    // Comes after the radios are set, because it reads SelectedId from the control and not from
    // Filter.
    EnableExchanges();
}

// Boxes are disabled but keep their checks, so switching to all exchanges and back loses nothing,
// and OnOK stores them in either case.
void CMoversSettingsDlg::EnableExchanges()
{
    const bool selected = IsChecked(*this, SelectedId);
    for (UINT id : {NasdaqId, NyseId, AmericanId, ArcaId})
        if (CWnd* box = GetDlgItem(static_cast<int>(id)))
            box->EnableWindow(selected);
}

// The modal loop sends this message when it runs out of input, which lets the side box follow the
// action list without a change handler of its own. Returning 0 ends the idle round until the next
// message.
LRESULT CMoversSettingsDlg::OnKickIdle(WPARAM, LPARAM)
{
    const int action = Combo(*this, DoubleClickId) != nullptr ? Combo(*this, DoubleClickId)->GetCurSel() : -1;
    if (CWnd* side = GetDlgItem(static_cast<int>(ColDblClkId)))
        side->EnableWindow(action == 8);
    return 0;
}

// Writes the scheme's six colours into Values and onto the buttons at once. The scheme number
// itself is read from the box in OnOK.
void CMoversSettingsDlg::OnSchemeChange()
{
    const COLORREF* colours = SchemeColours(Selected(*this, SchemeId));
    if (colours == nullptr)
        return; // "Custom"
    for (int i = 0; i < 6; ++i) {
        *Colour(i) = colours[i];
        if (auto& button = m_buttons[static_cast<std::size_t>(i)]) {
            button->SetColor(colours[i]);
            button->Invalidate();
        }
    }
}

// A hand-picked colour no longer matches a named scheme, so the box moves to the custom entry. The
// colour stays in its button until OnOK collects it.
LRESULT CMoversSettingsDlg::OnColourChosen(WPARAM, LPARAM)
{
    qel::settings::SelectExact(*Combo(*this, SchemeId), LoadResString(CustomName));
    return 0;
}

// Changes the dialog's copies and controls; the view sees nothing before OK. The refresh interval
// is left as chosen.
void CMoversSettingsDlg::RestoreDefaults()
{
    // When no copy of the default font can be made, the current font stays.
    if (auto font = qel::settings::CopyFont(DefaultFont.get()))
        Font = std::move(font);
    SetDlgItemText(FontTextId, qel::settings::DescribeScreenFont(Font.get()));
    // Runs first because the lines below overwrite the scheme, colours, grid lines and
    // double-click settings again. ShowValues does not cover the filter, hence the separate
    // ShowFilter.
    if (RestoresOpeningValues()) {
        Values = m_opening;
        Filter = m_openingFilter;
        ShowFilter();
    }
    // This table entry and DarkNumber below must mean the same scheme: the colours come from one,
    // the name ShowValues selects from the other.
    const COLORREF* dark = Schemes()[1].colours;
    for (int i = 0; i < 6; ++i)
        *Colour(i) = dark[i];
    Values.SkinTheme = DarkNumber;
    Values.GridLines = false;
    // The side rule is either restored (off) or kept as the box shows it.
    Values.ColDblClk = RestoresColumnSide() ? false : IsChecked(*this, ColDblClkId);
    Values.DoubleClkAct = 0;
    // Selects the last entry of the decimals box.
    LocalPrec = 5;
    ShowValues();
    // Clearing first matters, since the loop only adds checks. The base dialog ends with columns
    // 0, 1, 3, 5 and 9, the options dialog with 0, 2 and 3.
    m_columns.CheckAll(0);
    for (int column : DefaultColumns())
        m_columns.SetCheck(column, 1);
}

void CMoversSettingsDlg::OnClicked(UINT id)
{
    switch (id) {
    case SelectAllId:
    case ClearAllId: m_columns.CheckAll(id == SelectAllId ? 1 : 0); break;
    case DefaultsId: RestoreDefaults(); break;
    case AllId:
    case SelectedId: EnableExchanges(); break;
    case FontId: {
        LOGFONT chosen{};
        const CString text = qel::settings::RunPageFontDialog(*this, Font.get(), chosen);
        // An empty text means no font was taken, and the old one is kept.
        if (text.IsEmpty())
            break;
        Font = std::make_unique<CFont>();
        Font->CreateFontIndirect(&chosen);
        SetDlgItemText(FontTextId, text);
        break;
    }
    default: break;
    }
}

void CMoversSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The edits show the bounds as the section keeps them (ShowFilter);
    // only reading goes through the exchange, so that a text that is no
    // number gets the framework's message and keeps the dialog open.
    if (!pDX->m_bSaveAndValidate)
        return;
    // A text that fails to convert stops the exchange here, so earlier bounds may already be in
    // Filter. They reach the view only if a later OK succeeds.
    DDX_Text(pDX, static_cast<int>(MinPriceId), Filter.MinPrice);
    DDX_Text(pDX, static_cast<int>(MaxPriceId), Filter.MaxPrice);
    DDX_Text(pDX, static_cast<int>(MinVolumeId), Filter.MinVolume);
    DDX_Text(pDX, static_cast<int>(MaxVolumeId), Filter.MaxVolume);
}

// The two checks that can keep the dialog open, the number conversion and the double-click action,
// come before the other controls are read.
void CMoversSettingsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const CString caption = Caption();
    const int action = Combo(*this, DoubleClickId) != nullptr ? Combo(*this, DoubleClickId)->GetCurSel() : -1;
    if (action < 0) {
        RefusePage(*this, LoadResString(6259), caption, DoubleClickId);
        return;
    }
    for (int i = 0; i < 6; ++i)
        if (auto& button = m_buttons[static_cast<std::size_t>(i)])
            *Colour(i) = button->GetColor();
    Values.SkinTheme = SchemeNumber(Selected(*this, SchemeId));
    // Bounded by both the array and the list box; a column the box lacks keeps its initial false
    // and so counts as hidden.
    for (int column = 0; column < Columns && column < m_columns.GetCount(); ++column)
        Checked[static_cast<std::size_t>(column)] = m_columns.GetCheck(column) == 1;
    Values.GridLines = IsChecked(*this, GridLinesId);
    Values.ColDblClk = IsChecked(*this, ColDblClkId);
    Values.DoubleClkAct = action;
    // No selection falls back to entry 5, while the refresh interval below keeps its old value in
    // that case.
    if (CComboBox* decimals = Combo(*this, DecimalsId))
        LocalPrec = decimals->GetCurSel() < 0 ? 5 : decimals->GetCurSel();
    if (CComboBox* refresh = Combo(*this, RefreshId); refresh != nullptr && refresh->GetCurSel() >= 0)
        RefreshInterval = ScannerIntervalSeconds(refresh->GetCurSel());
    Filter.IncludeExchAll = IsChecked(*this, AllId);
    Filter.IncludeNasdaq = IsChecked(*this, NasdaqId);
    Filter.IncludeNYSE = IsChecked(*this, NyseId);
    Filter.IncludeNYSEAmerican = IsChecked(*this, AmericanId);
    Filter.IncludeNYSEArca = IsChecked(*this, ArcaId);
    CDialog::OnOK();
}

// -------------------------------------------------------- COMASettingsDlg

CString COMASettingsDlg::Caption() const { return OmaCaption; }

// The base sets no window title, so the options dialog does it here after the controls are ready.
BOOL COMASettingsDlg::OnInitDialog()
{
    CMoversSettingsDlg::OnInitDialog();
    SetWindowText(Caption());
    return TRUE;
}

// ------------------------------------------------ the view's settings command

void CMoversView::OnSettings()
{
    std::unique_ptr<CMoversSettingsDlg> dialog = MakeSettingsDialog();
    if (dialog == nullptr)
        return;
    dialog->LoadFromView(*this);
    dialog->ListOe = Global().CmdLine.ListOe;
    dialog->List = GetSafeHwnd() != nullptr ? &GetListCtrl() : nullptr;
    // The dialog owns copies of both fonts, so replacing or destroying them cannot touch the fonts
    // in use.
    dialog->DefaultFont = qel::settings::CopyFont(Global().Font);
    dialog->Font = qel::settings::CopyFont(ListFont.get());
    if (RunDialog(*dialog) != IDOK)
        return;
    // Stays false while font and widths change and is set again after the loop; a return added in
    // between would leave it false.
    ColumnsReady = false;
    LOGFONT font{};
    if (dialog->Font != nullptr && ListFont != nullptr && dialog->Font->GetLogFont(&font))
        ApplyFont(font);
    dialog->StoreToView(*this);
    // Needs the LocalPrec that StoreToView has just written.
    Decimals = movers::DisplayDecimals(LocalPrec, Global().Settings.Precision);
    ApplyColours();
    CListCtrl& list = GetListCtrl();
    // Turns the checks into widths, where 0 hides a column. A column 120 wide goes to 0 when
    // unchecked and stays 120 when checked; a hidden one that is checked again gets 70.
    // OnColumnWidth passes the result to the view's own width store.
    for (int column = 0; column < movers::DataColumns; ++column) {
        int width = list.GetColumnWidth(column);
        if (!dialog->Checked[static_cast<std::size_t>(column)])
            width = 0;
        else if (width <= 0)
            width = 70;
        list.SetColumnWidth(column, width);
        OnColumnWidth(column, width);
    }
    ColumnsReady = true;
    if (Header.GetSafeHwnd() != nullptr)
        Header.ResizeLastColumn();
    SaveViewSettings(false);
    SaveViewSettings(true);
    ChangeList(false);
    if (m_frame != nullptr)
        m_frame->RequestList(m_frame->ListCode, true);
}
