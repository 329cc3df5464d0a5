/*
 * Moves the scanner's settings between public fields and the controls of a form. The caller fills
 * Values, ColumnTitles, ColumnShown and DialogFont before the dialog runs; OnInitDialog copies
 * them into the controls, and OnOK reads the controls back once a double-click action is selected.
 * Until then Values and ColumnShown stay as the caller set them. The font is the exception:
 * OnFontCommand replaces DialogFont as soon as a font is chosen, without waiting for OK.
 */
#include "FrontEnd/Manager/market/scanner/ScannerSettingsDlg.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

namespace {
// The stored action is the selected index in the list made from these ids. The bound 9 in
// OnInitDialog is their count, so the two must change together.
constexpr UINT DoubleClickTexts[] = {2681, 6253, 6254, 6490, 6491, 6492, 6493, 7388, 6494};

void Check(CWnd& dialog, UINT id, bool on) { dialog.CheckDlgButton(static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED); }

bool Checked(CWnd& dialog, UINT id) { return dialog.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }
} // namespace

BEGIN_MESSAGE_MAP(CScannerSettingsDlg, CDialog)
    ON_COMMAND(CScannerSettingsDlg::PriceId, &CScannerSettingsDlg::OnPrice)
    ON_COMMAND(CScannerSettingsDlg::FontId, &CScannerSettingsDlg::OnFontCommand)
END_MESSAGE_MAP()

CScannerSettingsDlg::CScannerSettingsDlg(CWnd* parent) : CDialog(FormId, parent) {}

CScannerSettingsDlg::~CScannerSettingsDlg() = default;

BOOL CScannerSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The members have no window until they are attached to the form's controls, so this comes
    // before the calls that fill them.
    m_columns.SubclassDlgItem(ColumnsId, this);
    m_comparison.SubclassDlgItem(ComparisonId, this);
    m_colourMode.SubclassDlgItem(ColourModeId, this);
    m_doubleClick.SubclassDlgItem(DoubleClickId, this);
    m_threshold.SubclassDlgItem(ThresholdId, this);
    for (std::size_t i = 0; i < ColumnTitles.size(); ++i) {
        m_columns.AddString(ColumnTitles[i]);
        // ColumnShown may be shorter than ColumnTitles; a title without a flag starts unchecked.
        m_columns.SetCheck(static_cast<int>(i), i < ColumnShown.size() && ColumnShown[i] ? 1 : 0);
    }
    // A sorted list: "<" stands at 0, ">" at 1.
    m_comparison.AddString(_T(">"));
    m_comparison.AddString(_T("<"));
    // PriceHL is the list index itself, here and in OnOK, so its meaning depends on the order of
    // the two entries.
    m_comparison.SetCurSel(Values.Filter.PriceHL);
    m_colourMode.AddString(_T("Background"));
    m_colourMode.AddString(_T("Text"));
    m_colourMode.SetCurSel(Values.ColorText ? 1 : 0);
    for (UINT text : DoubleClickTexts)
        m_doubleClick.AddString(LoadResString(text));
    // An action stored beyond the list selects none.
    m_doubleClick.SetCurSel(Values.DoubleClickAction >= 0 && Values.DoubleClickAction < 9 ? Values.DoubleClickAction : -1);
    for (int i = 0; i < CScannerSettings::ColourCount; ++i) {
        // The control ids, defaults, current colours and buttons share one index, the Colour enum
        // of CScannerSettings.
        CColourButton& button = m_colours[static_cast<std::size_t>(i)];
        button.SubclassDlgItem(ColourIds[i], this);
        button.SetDefaultColor(CScannerSettings::Defaults[i]);
        button.SetDefaultText(LoadResString(2600));
        button.SetColor(Values.Colours[static_cast<std::size_t>(i)]);
    }
    Check(*this, High52Id, Values.Filter.Kinds[scanner::High52]);
    Check(*this, HighId, Values.Filter.Kinds[scanner::High]);
    Check(*this, LowId, Values.Filter.Kinds[scanner::Low]);
    Check(*this, Low52Id, Values.Filter.Kinds[scanner::Low52]);
    Check(*this, PriceId, Values.Filter.PriceOn);
    Check(*this, GridLinesId, Values.GridLines);
    Check(*this, MultiSymId, Values.Filter.MultiSym);
    CString threshold;
    threshold.Format(_T("%d"), Values.Filter.Threshold);
    m_threshold.SetWindowText(threshold);
    // The threshold can be edited only while the price filter is on; OnPrice keeps this true after
    // each click on the box.
    m_threshold.EnableWindow(Values.Filter.PriceOn);
    SetDlgItemText(FontTextId, DialogFont != nullptr ? qel::settings::DescribeScreenFont(DialogFont.get()) : CString());
    return TRUE;
}

void CScannerSettingsDlg::OnPrice()
{
    m_threshold.EnableWindow(Checked(*this, PriceId));
}

void CScannerSettingsDlg::OnFontCommand()
{
    LOGFONT chosen{};
    const CString text = qel::settings::RunPageFontDialog(*this, DialogFont.get(), chosen);
    // An empty text means no font was taken, so both the font and its description stay.
    if (text.IsEmpty())
        return;
    auto font = std::make_unique<CFont>();
    // The old font is released only after the new one has been created.
    if (font->CreateFontIndirect(&chosen))
        DialogFont = std::move(font);
    SetDlgItemText(FontTextId, text);
}

void CScannerSettingsDlg::OnOK()
{
    // Nothing is selected when the stored action was out of range. Returning before the base call
    // keeps the dialog open, with no field written yet.
    if (m_doubleClick.GetCurSel() < 0) {
        ShowAppMessageBox(this, LoadResString(6259), _T("Scanner Settings"), MB_OK | MB_ICONWARNING);
        m_doubleClick.SetFocus();
        return;
    }
    Values.DoubleClickAction = m_doubleClick.GetCurSel();
    Values.Filter.Kinds[scanner::High52] = Checked(*this, High52Id);
    Values.Filter.Kinds[scanner::High] = Checked(*this, HighId);
    Values.Filter.Kinds[scanner::Low] = Checked(*this, LowId);
    Values.Filter.Kinds[scanner::Low52] = Checked(*this, Low52Id);
    Values.Filter.PriceOn = Checked(*this, PriceId);
    Values.GridLines = Checked(*this, GridLinesId);
    Values.Filter.MultiSym = Checked(*this, MultiSymId);
    Values.Filter.PriceHL = m_comparison.GetCurSel();
    Values.ColorText = m_colourMode.GetCurSel() == 1;
    for (int i = 0; i < CScannerSettings::ColourCount; ++i)
        Values.Colours[static_cast<std::size_t>(i)] = m_colours[static_cast<std::size_t>(i)].GetColor();
    CString threshold;
    m_threshold.GetWindowText(threshold);
    // Reads the leading number: "12abc" gives 12, and an empty or non-numeric text gives 0. The
    // text is read even when the price filter is off.
    Values.Filter.Threshold = static_cast<int>(std::wcstol(threshold.GetString(), nullptr, 10));
    for (std::size_t i = 0; i < ColumnShown.size(); ++i)
        ColumnShown[i] = m_columns.GetCheck(static_cast<int>(i)) != 0;
    // Comes last because it ends the dialog, after which the caller reads the fields.
    CDialog::OnOK();
}
