/*
 * Two modal dialogs that move chart options between public members and controls. In the settings
 * dialog one table drives the check boxes through DoDataExchange, while OnInitDialog loads the
 * colours, times and font size by hand and OnOK checks the times and size as it reads them. Some
 * controls are enabled from click handlers, others by the update handlers that OnKickIdle runs.
 * Several members change before OK, so the values count only when the dialog returns IDOK. The
 * colours dialog is a member of the settings dialog and holds its edits in its buttons until its
 * own OK.
 */
#include "FrontEnd/Manager/chart/ChartSettingsDlg.h"

#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/chart/ChartPickers.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

namespace {
using Dlg = CChartSettingsDlg;

// Ties a control id to the int member that holds its tick, so a new option needs a row in the
// table and no exchange line of its own.
struct CheckBox {
    UINT Id;
    int Dlg::*Member;
};
// The ids are local to this dialog's template: 1022 and 1023 are check boxes here but colour
// buttons in CChartColorsDlg.
constexpr CheckBox CheckBoxes[] = {{1035, &Dlg::ShowLegend}, {1043, &Dlg::ShowAdv}, {2165, &Dlg::HorzGrid},
    {1752, &Dlg::VertGrid}, {1025, &Dlg::CrossHairs}, {1027, &Dlg::CrossHairsPrice}, {2220, &Dlg::LeftAxis},
    {1029, &Dlg::ShowIndicatorValue}, {2200, &Dlg::ShowLastTickBox}, {1011, &Dlg::LastTickUpdown},
    {2207, &Dlg::PrevDayCloseLine}, {1042, &Dlg::OpenLine}, {2221, &Dlg::SectionSep}, {2223, &Dlg::Watermark},
    {1021, &Dlg::PosInfo}, {1022, &Dlg::PnlGrad}, {1023, &Dlg::PnlLineOnly}, {1015, &Dlg::ShowExes},
    {1030, &Dlg::ShowOrders}, {1031, &Dlg::EnableOrderChange}, {1032, &Dlg::ConfirmOrderChange},
    {1216, &Dlg::TimeRange}, {1026, &Dlg::MarketHoursBackground}, {1010, &Dlg::ScrollNewBar},
    {1024, &Dlg::MousewheelZoom}, {1028, &Dlg::DragAxisToZoom}, {1040, &Dlg::DragChartAreaToScroll},
    {2224, &Dlg::IntervalBtns}, {2163, &Dlg::TabBar}, {2162, &Dlg::SortTabs}, {1033, &Dlg::AntiAliased},
    {1034, &Dlg::DrawCandleBoxes}, {1009, &Dlg::LineUpDown}, {1012, &Dlg::RememberLineStudy}};

// Controls the code asks for by id outside the exchange. The check box ids among them repeat rows
// of the table above and must change with them: 2223, for one, is the box bound to Watermark.
constexpr UINT IdExecutions = 1015, IdShowOrders = 1030, IdDragOrders = 1031, IdConfirm = 1032, IdGradient = 1022,
               IdLineOnly = 1023, IdTimeRange = 1216, IdStart = 1266, IdEnd = 1267, IdTabBar = 2163,
               IdLastTickBox = 2200, IdDescription = 2223, IdFontSize = 1019;

// FontSize has to equal one of these texts exactly to be preselected; "13" would select nothing.
const LPCTSTR FontSizes[] = {_T("8"), _T("9"), _T("10"), _T("11"), _T("12"), _T("14"), _T("16"), _T("18"),
    _T("20"), _T("22"), _T("24"), _T("26"), _T("28"), _T("36"), _T("48"), _T("72")};

// "HHMMSS" as a picker's time of today; a text too short gives 00:00:00.
SYSTEMTIME TimeOfText(const CString& text)
{
    SYSTEMTIME st{};
    // The date only has to be valid, since PickerText reads back just the time; the zeroed month
    // and day would not make a valid SYSTEMTIME.
    st.wYear = 2000;
    st.wMonth = 1;
    st.wDay = 1;
    int h = 0, m = 0, s = 0;
    // Each field takes two digits, so "093000" gives 9, 30 and 0. A text that does not yield all
    // three numbers leaves midnight.
    if (text.GetLength() >= 6 && std::swscanf(text.GetString(), L"%2d%2d%2d", &h, &m, &s) == 3) {
        st.wHour = static_cast<WORD>(h);
        st.wMinute = static_cast<WORD>(m);
        st.wSecond = static_cast<WORD>(s);
    }
    return st;
}

// "%H%M%S" of the picker's time; empty when it holds none.
CString PickerText(const CDateTimeCtrl& picker)
{
    SYSTEMTIME st{};
    if (picker.GetTime(&st) != GDT_VALID)
        return CString();
    CString text;
    // The zero padding lets OnOK compare times as text: "093000" sorts before "160000", where
    // "93000" would sort after it.
    text.Format(_T("%02d%02d%02d"), st.wHour, st.wMinute, st.wSecond);
    return text;
}
} // namespace

// ------------------------------------------------------------------ colours
const COLORREF CChartColorsDlg::DefaultColours[ColourCount] = {RGB(12, 12, 12), RGB(12, 12, 12),
    RGB(230, 230, 230), RGB(45, 45, 45), RGB(92, 92, 92), RGB(64, 255, 64), RGB(255, 72, 72)};
// Columns follow the index order of ButtonIds and Colours, so the orders can only change together.
// Row 0 holds the same seven values as DefaultColours.
const COLORREF CChartColorsDlg::PresetColours[2][ColourCount] = {
    {RGB(12, 12, 12), RGB(12, 12, 12), RGB(230, 230, 230), RGB(45, 45, 45), RGB(92, 92, 92), RGB(64, 255, 64),
        RGB(255, 72, 72)},
    {RGB(230, 230, 230), RGB(230, 230, 230), RGB(45, 45, 45), RGB(192, 192, 192), RGB(128, 128, 128),
        RGB(48, 169, 41), RGB(255, 72, 72)}};

// Choosing another entry in PresetBox is not handled here; the colours change only on command
// 1039.
BEGIN_MESSAGE_MAP(CChartColorsDlg, CDialog)
    ON_COMMAND(1039, &CChartColorsDlg::ApplyPreset)
END_MESSAGE_MAP()

CChartColorsDlg::CChartColorsDlg(CWnd* parent) : CDialog(chartwindow::ColorsDialogId, parent) {}

BOOL CChartColorsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitButtons();
    return TRUE;
}

void CChartColorsDlg::InitButtons()
{
    const CString defaultText = LoadResString(chartwindow::TextDefault);
    for (int i = 0; i < ColourCount; ++i) {
        CColourButton& button = Buttons[i];
        // Attaches a control only once, so the method can run again on an open dialog just to
        // refresh the colours.
        if (button.GetSafeHwnd() == nullptr)
            button.SubclassDlgItem(ButtonIds[i], this);
        button.SetColor(Colours[i]);
        button.SetDefaultColor(DefaultColours[i]);
        button.SetDefaultText(defaultText);
        button.Invalidate();
    }
    if (PresetBox.GetSafeHwnd() == nullptr)
        PresetBox.SubclassDlgItem(1040, this);
    // Emptied first, so that a second run does not double the entries. An entry's index is the row
    // ApplyPreset reads, which ties the order of the names to PresetColours.
    PresetBox.ResetContent();
    PresetBox.AddString(_T("Dark"));
    PresetBox.AddString(_T("Snow"));
    PresetBox.SetCurSel(0);
}

// Changes the buttons only. Colours keeps its old values until OnOK reads the buttons, so Cancel
// drops a preset.
void CChartColorsDlg::ApplyPreset()
{
    // -1 stands for a box without a window, the same value GetCurSel gives when nothing is
    // selected; both end at the range test.
    const int preset = PresetBox.GetSafeHwnd() != nullptr ? PresetBox.GetCurSel() : -1;
    if (preset < 0 || preset > 1)
        return;
    for (int i = 0; i < ColourCount; ++i) {
        Buttons[i].SetColor(PresetColours[preset][i]);
        Buttons[i].Invalidate();
    }
}

void CChartColorsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    for (int i = 0; i < ColourCount; ++i)
        if (Buttons[i].GetSafeHwnd() != nullptr)
            Colours[i] = Buttons[i].GetColor();
    EndDialog(IDOK);
}

// ----------------------------------------------------------------- settings
BEGIN_MESSAGE_MAP(CChartSettingsDlg, CDialog)
    ON_MESSAGE(WM_KICKIDLE, &CChartSettingsDlg::OnKickIdle)
    ON_COMMAND(2222, &CChartSettingsDlg::OnColors)
    ON_COMMAND(1036, &CChartSettingsDlg::OnPrevCloseColour)
    ON_COMMAND(1038, &CChartSettingsDlg::OnOpenColour)
    ON_COMMAND(1037, &CChartSettingsDlg::OnPnlLineColour)
    ON_COMMAND(1039, &CChartSettingsDlg::OnSelectFont)
    ON_COMMAND(1030, &CChartSettingsDlg::OnOrderOption)
    ON_COMMAND(1031, &CChartSettingsDlg::OnOrderOption)
    ON_COMMAND(1022, &CChartSettingsDlg::OnGradient)
    ON_UPDATE_COMMAND_UI(1266, &CChartSettingsDlg::OnUpdateTimePicker)
    ON_UPDATE_COMMAND_UI(1267, &CChartSettingsDlg::OnUpdateTimePicker)
    ON_UPDATE_COMMAND_UI(2162, &CChartSettingsDlg::OnUpdateSortTabs)
    ON_UPDATE_COMMAND_UI(1011, &CChartSettingsDlg::OnUpdateLastTickUpdown)
    ON_UPDATE_COMMAND_UI(1019, &CChartSettingsDlg::OnUpdateFontSize)
END_MESSAGE_MAP()

CChartSettingsDlg::CChartSettingsDlg(CWnd* parent)
    : CDialog(chartwindow::SettingsDialogId, parent), Colors(parent)
{
}

// Runs in both directions: CDialog::OnInitDialog fills the boxes from the members, and
// UpdateData(TRUE) in OnOK reads them back.
void CChartSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (const CheckBox& box : CheckBoxes)
        DDX_Check(pDX, static_cast<int>(box.Id), this->*box.Member);
}

// Asks the control rather than the member, because most members are stale between two exchanges.
bool CChartSettingsDlg::Checked(UINT id) const { return IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }

// The order matters: controls are attached before they are filled, members are settled before the
// base call copies them to the boxes, and the enabling rules run last because they read the ticks.
BOOL CChartSettingsDlg::OnInitDialog()
{
    PrevCloseButton.SubclassDlgItem(1036, this);
    OpenButton.SubclassDlgItem(1038, this);
    PnlLineButton.SubclassDlgItem(1037, this);
    StartPicker.SubclassDlgItem(IdStart, this);
    EndPicker.SubclassDlgItem(IdEnd, this);
    FontSizeBox.SubclassDlgItem(IdFontSize, this);
    PrevCloseButton.SetFaceColor(PrevCloseColor);
    OpenButton.SetFaceColor(OpenColor);
    PnlLineButton.SetFaceColor(PnlLineColor);

    // The default goes into the member itself, so even with "Time range" unticked an OK hands back
    // "093000" and "160000" instead of empty texts.
    if (RangeStart.IsEmpty())
        RangeStart = _T("093000");
    if (RangeEnd.IsEmpty())
        RangeEnd = _T("160000");
    for (CQelDateTimeCtrl* picker : {&StartPicker, &EndPicker})
        picker->SetFormat(_T("h:mm tt"));
    SYSTEMTIME start = TimeOfText(RangeStart), end = TimeOfText(RangeEnd);
    StartPicker.SetTime(&start);
    EndPicker.SetTime(&end);

    FontSizeBox.ResetContent();
    for (LPCTSTR size : FontSizes)
        FontSizeBox.AddString(size);
    // An unknown size makes FindStringExact return -1, which leaves the box without a selection.
    FontSizeBox.SetCurSel(FontSizeBox.FindStringExact(-1, FontSize));

    const CFamilyContext* global = CFamilyContext::Instance();
    const bool manager = global != nullptr && global->ManagerMode;
    // Has to precede the base call, which copies ShowExes to its box; set later, the tick would
    // still show and OnOK would read it back as 1.
    if (manager)
        ShowExes = 0;
    CDialog::OnInitDialog();
    if (CWnd* executions = GetDlgItem(static_cast<int>(IdExecutions)); executions != nullptr && manager)
        executions->EnableWindow(FALSE);
    UpdateOrderOptions();
    UpdateGradientOptions();
    // The font dialog is opened without CF_EFFECTS and so offers no way to switch these two off.
    LabelFont.lfUnderline = 0;
    LabelFont.lfStrikeOut = 0;
    // One pass of the update handlers now, so the controls start in the right state without
    // waiting for the first idle moment.
    SendMessage(WM_KICKIDLE, 0, 0);
    return TRUE;
}

// The modal loop sends this message when idle. FALSE leaves controls without an update handler as
// they are, and returning 0 asks for no further idle work.
LRESULT CChartSettingsDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

// Confirmation needs both ticks, dragging only the first. Disabling a box does not untick it, so
// EnableOrderChange can come back as 1 while ShowOrders is 0.
void CChartSettingsDlg::UpdateOrderOptions()
{
    const bool orders = Checked(IdShowOrders), drag = Checked(IdDragOrders);
    if (CWnd* w = GetDlgItem(static_cast<int>(IdDragOrders)))
        w->EnableWindow(orders ? TRUE : FALSE);
    if (CWnd* w = GetDlgItem(static_cast<int>(IdConfirm)))
        w->EnableWindow(orders && drag ? TRUE : FALSE);
}

void CChartSettingsDlg::UpdateGradientOptions()
{
    if (CWnd* w = GetDlgItem(static_cast<int>(IdLineOnly)))
        w->EnableWindow(Checked(IdGradient) ? TRUE : FALSE);
}

// Serves both order boxes. The members are refreshed at once, ahead of the full exchange in OnOK.
void CChartSettingsDlg::OnOrderOption()
{
    ShowOrders = Checked(IdShowOrders) ? 1 : 0;
    EnableOrderChange = Checked(IdDragOrders) ? 1 : 0;
    UpdateOrderOptions();
}

void CChartSettingsDlg::OnGradient()
{
    PnlGrad = Checked(IdGradient) ? 1 : 0;
    UpdateGradientOptions();
}

// These four handlers run on every idle pass, so they need no click handler for the box they
// depend on. Both time pickers share the first.
void CChartSettingsDlg::OnUpdateTimePicker(CCmdUI* ui) { ui->Enable(Checked(IdTimeRange) ? TRUE : FALSE); }
void CChartSettingsDlg::OnUpdateSortTabs(CCmdUI* ui) { ui->Enable(Checked(IdTabBar) ? TRUE : FALSE); }
void CChartSettingsDlg::OnUpdateLastTickUpdown(CCmdUI* ui) { ui->Enable(Checked(IdLastTickBox) ? TRUE : FALSE); }
void CChartSettingsDlg::OnUpdateFontSize(CCmdUI* ui) { ui->Enable(Checked(IdDescription) ? TRUE : FALSE); }

void CChartSettingsDlg::OnPrevCloseColour() { PickSwatchColour(*this, PrevCloseButton, PrevCloseColor); }
void CChartSettingsDlg::OnOpenColour() { PickSwatchColour(*this, OpenButton, OpenColor); }
void CChartSettingsDlg::OnPnlLineColour() { PickSwatchColour(*this, PnlLineButton, PnlLineColor); }

// The font dialog works on a copy, so cancelling it leaves LabelFont alone. Its OK changes
// LabelFont at once, before the settings dialog itself is confirmed.
void CChartSettingsDlg::OnSelectFont()
{
    LOGFONT font = LabelFont;
    CFontDialog dialog(&font, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT, nullptr, this);
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetCurrentFont(&LabelFont);
}

// The result can be ignored: Colors writes its Colours only in its own OnOK, and as a member it
// shows them again when reopened.
void CChartSettingsDlg::OnColors()
{
    if (CFamilyContext* global = CFamilyContext::Instance())
        global->DoModalDialog(&Colors, false);
    else
        Colors.DoModal();
}

void CChartSettingsDlg::OnOK()
{
    // The old times stay while "Time range" is unticked.
    const CString start = RangeStart, end = RangeEnd;
    // Comes first because TimeRange and Watermark, tested below, get their current ticks here.
    if (!UpdateData(TRUE))
        return;
    if (TimeRange != 0) {
        RangeStart = PickerText(StartPicker);
        RangeEnd = PickerText(EndPicker);
        // Equal times pass. A range across midnight is refused: "220000" compares greater than
        // "020000".
        if (RangeStart.Compare(RangeEnd) > 0) {
            // Refused: the old times stay, should "Time range" be unticked
            // before the next OK.
            RangeStart = start;
            RangeEnd = end;
            ShowAppMessageBox(this, _T("Invalid range."), _T("Chart Settings"), MB_OK | MB_ICONWARNING);
            StartPicker.SetFocus();
            return;
        }
    } else {
        RangeStart = start;
        RangeEnd = end;
    }
    const int selected = FontSizeBox.GetCurSel();
    // Emptied first, so no selection means an empty size, which is accepted as long as Watermark
    // is off.
    FontSize.Empty();
    if (selected >= 0)
        FontSizeBox.GetLBText(selected, FontSize);
    if (Watermark != 0 && FontSize.IsEmpty()) {
        // The time branch above may already have stored new times, so this refusal has to put the
        // old ones back too.
        RangeStart = start;
        RangeEnd = end;
        ShowAppMessageBox(this, _T("Please select font size."), _T("Chart Settings"), MB_OK | MB_ICONWARNING);
        FontSizeBox.SetFocus();
        return;
    }
    EndDialog(IDOK);
}
