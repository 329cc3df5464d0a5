/*
 * Moves values between the chart's dialogs and the variables behind them. OnInitDialog fills the
 * controls and OnOK reads them back, cleaning up symbols and codes and checking numbers against
 * their bounds. A number that cannot be read or lies outside its bounds leaves the former value in
 * place, and the dialog still closes. The properties dialog and the settings page write through a
 * reference to the caller's values, whereas the study and add-symbol dialogs keep results in
 * public members for the caller to collect.
 */
#include "FrontEnd/Chart/ChartCommandDialogs.h"

#include "FrontEnd/Chart/ChartDialogs.h"

#include <cmath>
#include <cwchar>

namespace {

// A whole number of the field within [low, high]; `value` kept otherwise.
void ReadBounded(CDialog& dialog, int id, int low, int high, int& value)
{
    // GetDlgItemInt reports an empty or non-numeric field through ok and returns 0 for it, so the
    // flag has to be tested along with the range; otherwise an empty hour would be taken as
    // midnight.
    BOOL ok = FALSE;
    const int read = static_cast<int>(dialog.GetDlgItemInt(id, &ok, TRUE));
    if (ok && read >= low && read <= high)
        value = read;
}

CString Number(double value)
{
    CString text;
    text.Format(L"%.2f", value);
    return text;
}

} // namespace

BOOL CQELChartPropDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IntervalEdit, Number(m_values.m_dUpdateInterval));
    SetDlgItemInt(StartHourEdit, static_cast<UINT>(m_values.m_nStartDayHour));
    SetDlgItemInt(StartMinEdit, static_cast<UINT>(m_values.m_nStartDayMin));
    SetDlgItemInt(EndHourEdit, static_cast<UINT>(m_values.m_nEndDayHour));
    SetDlgItemInt(EndMinEdit, static_cast<UINT>(m_values.m_nEndDayMin));
    SetDlgItemInt(PointsText, static_cast<UINT>(m_nPointCount));
    // CheckRadioButton clears the other buttons in the id range, so the two radio ids must stay
    // next to each other.
    CheckRadioButton(RedrawEachQuoteRadio, RedrawWithChartRadio,
                     m_values.m_nRedrawChoice == 0 ? RedrawEachQuoteRadio : RedrawWithChartRadio);
    return TRUE;
}

void CQELChartPropDlg::OnOK()
{
    CString text;
    GetDlgItemText(IntervalEdit, text);
    wchar_t* end = nullptr;
    // When the text holds no number, wcstod leaves end at the start of the text, which is how an
    // empty field is told from a typed 0.
    const double interval = std::wcstod(text.GetString(), &end);
    // The timer's period: a tenth of a second to an hour.
    if (end != text.GetString() && std::isfinite(interval) && interval >= 0.1 && interval <= 3600)
        m_values.m_dUpdateInterval = interval;
    // Each field is judged by itself: with 25 as the hour and 30 as the minute, the old hour stays
    // and the new minute is taken.
    ReadBounded(*this, StartHourEdit, 0, 23, m_values.m_nStartDayHour);
    ReadBounded(*this, StartMinEdit, 0, 59, m_values.m_nStartDayMin);
    ReadBounded(*this, EndHourEdit, 0, 23, m_values.m_nEndDayHour);
    ReadBounded(*this, EndMinEdit, 0, 59, m_values.m_nEndDayMin);
    // Whatever is not the first button counts as choice 1, which mirrors the way OnInitDialog
    // picks the button.
    m_values.m_nRedrawChoice = IsDlgButtonChecked(RedrawEachQuoteRadio) == BST_CHECKED ? 0 : 1;
    CDialog::OnOK();
}

BOOL CQELDlgStudy::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(CodeEdit, m_strCode);
    SetDlgItemInt(PeriodEdit, static_cast<UINT>(m_nPeriod));
    return TRUE;
}

void CQELDlgStudy::OnOK()
{
    GetDlgItemText(CodeEdit, m_strCode);
    // Blanks around the code go and its letters become capitals, so " rsi " is stored as RSI. An
    // empty code is not refused here.
    m_strCode.Trim();
    m_strCode.MakeUpper();
    ReadBounded(*this, PeriodEdit, 1, 1000, m_nPeriod);
    CDialog::OnOK();
}

BOOL CQELDlgAddSymbol::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(SymbolEdit, m_strSymbol);
    // The check box and m_bRightAxis mean the same side; the view keeps the opposite flag and
    // converts it when it opens the dialog.
    CheckDlgButton(RightAxisCheck, m_bRightAxis ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CQELDlgAddSymbol::OnOK()
{
    GetDlgItemText(SymbolEdit, m_strSymbol);
    // Trimmed and capitalised so that the caller can compare the symbol with the present overlay
    // by plain equality.
    m_strSymbol.Trim();
    m_strSymbol.MakeUpper();
    m_bRightAxis = IsDlgButtonChecked(RightAxisCheck) == BST_CHECKED;
    CDialog::OnOK();
}

BOOL CQELDlgAddSymbol::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word of wParam is the control's id. Remove ends the dialog through OnOK, so the
    // caller sees IDOK in both cases and must look at m_bRemove to tell them apart.
    if (LOWORD(wParam) == RemoveButton) {
        m_bRemove = true;
        OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

CString CQELDlgPivot::LevelsText() const
{
    // With high 12, low 9 and close 12 the pivot is 33 / 3 = 11, R1 is 22 - 9 = 13 and S1 is 22 -
    // 12 = 10.
    const double pivot = (m_dHigh + m_dLow + m_dClose) / 3;
    CString text;
    text.Format(L"P %.2f  R1 %.2f  S1 %.2f", pivot, 2 * pivot - m_dLow, 2 * pivot - m_dHigh);
    return text;
}

BOOL CQELDlgPivot::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Without values the fields are left untouched, so no zeros appear as if they were prices.
    if (!m_bHasValues)
        return TRUE;
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    SetDlgItemText(HighText, Number(m_dHigh));
    SetDlgItemText(LowText, Number(m_dLow));
    SetDlgItemText(CloseText, Number(m_dClose));
    SetDlgItemText(PivotText, LevelsText());
    return TRUE;
}

BOOL CQELChartSettingsPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Pairs each check box with its value, so that one loop sets all six.
    const struct {
        int id;
        bool on;
    } checks[] = {{DrawTitleCheck, m_values.drawTitle},       {SectionValueCheck, m_values.showSectionValue},
                  {SnapCheck, m_values.snapCrossHair},         {PrevCloseCheck, m_values.prevDayCloseLine},
                  {ExtendCheck, m_values.extendTrendlines},    {TimeRangeCheck, m_values.timeRange}};
    for (const auto& check : checks)
        CheckDlgButton(check.id, check.on ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(RangeStartEdit, m_values.rangeStart);
    SetDlgItemText(RangeEndEdit, m_values.rangeEnd);
    CheckDlgButton(VolumeColourCheck, m_values.useVolumeColor ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(BordersCheck, m_values.drawBorders ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(ThemeEdit, static_cast<UINT>(m_values.theme), FALSE);
    SetDlgItemInt(AxisSizeEdit, static_cast<UINT>(m_values.axisPointSize), FALSE);
    SetDlgItemText(AxisFaceEdit, m_values.axisFace);
    CheckDlgButton(TitleBoldCheck, m_values.titleBold ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(TitleItalicCheck, m_values.titleItalic ? BST_CHECKED : BST_UNCHECKED);
    // The title options use consecutive ids from FirstTitleOptionCheck on, 1025 to 1031 for
    // indexes 0 to 6; OnOK relies on the same order.
    for (int i = 0; i < ChartSettingsValues::TitleOptions; ++i)
        CheckDlgButton(FirstTitleOptionCheck + i, m_values.titleOptions[i] ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

BOOL CQELChartSettingsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The colour buttons' ids follow the Colour enum: 1011 gives index 0, ValueAxis, and 1019
    // gives 8, TradePointLine. Id 1020 gives 9, which equals Colours, and goes to the base class.
    const int button = static_cast<int>(LOWORD(wParam)) - FirstColourButton;
    if (button >= 0 && button < ChartSettingsValues::Colours) {
        // The picker works on a copy, so a cancelled choice leaves the stored colour as it was.
        // With no picker set, the click is still treated as handled.
        COLORREF colour = m_values.colours[button];
        if (PickColour && PickColour(colour))
            m_values.colours[button] = colour;
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CQELChartSettingsPage::OnOK()
{
    const auto on = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
    m_values.drawTitle = on(DrawTitleCheck);
    m_values.showSectionValue = on(SectionValueCheck);
    m_values.snapCrossHair = on(SnapCheck);
    m_values.prevDayCloseLine = on(PrevCloseCheck);
    m_values.extendTrendlines = on(ExtendCheck);
    m_values.timeRange = on(TimeRangeCheck);
    m_values.useVolumeColor = on(VolumeColourCheck);
    m_values.drawBorders = on(BordersCheck);
    // A range time is "HHMMSS": six digits, anything else keeps the old one.
    const auto time = [this](int id, CString& value) {
        CString text;
        GetDlgItemText(id, text);
        text.Trim();
        // The length is tested first, so the loop never reads past the text. 093000 is taken, 9:30
        // is not.
        bool digits = text.GetLength() == 6;
        for (int i = 0; digits && i < 6; ++i)
            digits = text[i] >= L'0' && text[i] <= L'9';
        if (digits)
            value = text;
    };
    time(RangeStartEdit, m_values.rangeStart);
    time(RangeEndEdit, m_values.rangeEnd);
    m_values.titleBold = on(TitleBoldCheck);
    m_values.titleItalic = on(TitleItalicCheck);
    for (int i = 0; i < ChartSettingsValues::TitleOptions; ++i)
        m_values.titleOptions[i] = on(FirstTitleOptionCheck + i);
    // Numbers out of their bounds, and an empty or over-long face, keep the old value.
    const auto number = [this](int id, int low, int high, int& value) {
        BOOL read = FALSE;
        const UINT entered = GetDlgItemInt(id, &read, FALSE);
        // The field is read as unsigned, so the bounds are converted to match; this works because
        // callers pass no negative bound.
        if (read && entered >= static_cast<UINT>(low) && entered <= static_cast<UINT>(high))
            value = static_cast<int>(entered);
    };
    number(ThemeEdit, 0, 100, m_values.theme);
    number(AxisSizeEdit, 1, 100, m_values.axisPointSize);
    CString face;
    GetDlgItemText(AxisFaceEdit, face);
    // Trimmed before the test, so a face made of blanks counts as empty.
    face.Trim();
    if (!face.IsEmpty() && face.GetLength() <= 31)
        m_values.axisFace = face;
    CDialog::OnOK();
}
