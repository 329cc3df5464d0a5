/*
 * Gives the settings pages their shared dialog work: running file and font dialogs, handling combo
 * boxes and moving check boxes to and from a COeValuePage. The dialog runners are static function
 * objects handed out by reference, so assigning to one changes every later dialog that goes
 * through it. A font choice runs from RunPageFontDialog, which fills a LOGFONT and returns its
 * description, to ChoosePageFont, which builds the font and updates the label. The stop type
 * helpers belong together: the type is stored as item data and found again there, not by position.
 */
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"

#include "FrontEnd/Manager/core/app/settings/MgrPages.h"
#include "FrontEnd/Manager/core/app/settings/OeValuePage.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <vector>

QEL_USE_RESOURCES(GeneralPages);

namespace {

enum : UINT { TxtMedia = 3633, TxtSoundFilter = 3634, TxtSoundExt = 3635 };

// Where the system's sounds are.
constexpr LPCTSTR SystemSoundsFolder = _T("/usr/share/sounds");

} // namespace

namespace qel::settings {

FileDialogRunner& PageFileDialogRunner()
{
    // CGlobal is looked up at each call and not when the runner is created, so a dialog opened
    // before it exists simply runs by itself.
    static FileDialogRunner runner = [](CFileDialog& dialog) {
        CGlobal* global = CGlobal::Instance();
        return global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
    };
    return runner;
}

FontDialogRunner& PageFontDialogRunner()
{
    static FontDialogRunner runner = [](CFontDialog& dialog) { return dialog.DoModal(); };
    return runner;
}

CString ChooseExistingFile(CWnd* owner, LPCTSTR defaultExt, LPCTSTR initialName, LPCTSTR filter)
{
    // OFN_NOCHANGEDIR matters because settings files are addressed by paths relative to the
    // current directory, which browsing should not move.
    CFileDialog dialog(TRUE, defaultExt, initialName,
        OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, filter, owner);
    if (PageFileDialogRunner()(dialog) != IDOK)
        return CString();
    return dialog.GetPathName();
}

CString ChooseSoundFile(CWnd* owner)
{
    CString initial = CString(SystemSoundsFolder) + LoadResString(TxtMedia);
    // The system folder already stands in front, so any "\media" part brought in by the resource
    // text is taken out again.
    initial.Replace(_T("\\media"), _T(""));
    return ChooseExistingFile(owner, LoadResString(TxtSoundExt), initial, LoadResString(TxtSoundFilter));
}

BOOL RefusePage(CWnd& page, const CString& text, const CString& caption, UINT focusId, UINT icon)
{
    // The focus is set only after the box has closed, since the box takes it while open. The
    // result is FALSE in every case, so a page can return this call directly as its own refusal.
    ShowAppMessageBox(&page, text, caption, MB_OK | icon);
    if (CWnd* control = page.GetDlgItem(static_cast<int>(focusId)))
        control->SetFocus();
    return FALSE;
}

int SingleSelection(const CListCtrl& list)
{
    if (list.GetSelectedCount() != 1)
        return -1;
    const int mark = list.GetSelectionMark();
    // The mark is checked against the current row count, so a result of 0 or more can be used as a
    // row index.
    return mark >= 0 && mark < list.GetItemCount() ? mark : -1;
}

// The copy is a font object of its own, owned by the caller and independent of the original's
// lifetime. A missing or unreadable font gives null.
std::unique_ptr<CFont> CopyFont(CFont* font)
{
    LOGFONT description{};
    if (font == nullptr || font->GetSafeHandle() == nullptr || !font->GetLogFont(&description))
        return nullptr;
    auto copy = std::make_unique<CFont>();
    if (!copy->CreateFontIndirect(&description))
        return nullptr;
    return copy;
}

CString RunPageFontDialog(CWnd& page, CFont* font, LOGFONT& chosen, bool exclusive)
{
    // chosen is overwritten even if the dialog is cancelled, so callers must go by the returned
    // text, which is empty then. The current font, if there is one, becomes the starting choice.
    chosen = LOGFONT{};
    if (font != nullptr && font->GetSafeHandle() != nullptr)
        font->GetLogFont(&chosen);
    CFontDialog dialog(&chosen, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOSCRIPTSEL | CF_FORCEFONTEXIST, nullptr,
                       &page);
    CGlobal* global = exclusive ? CGlobal::Instance() : nullptr;
    if ((global != nullptr ? global->DoModalDialog(&dialog, true) : PageFontDialogRunner()(dialog)) != IDOK)
        return CString();
    dialog.GetCurrentFont(&chosen);
    // GetSize counts in tenths of a point: 120 gives 12, and 105 is cut to 10.
    return CMgrGeneralPg::DescribeFont(dialog.GetFaceName(), dialog.GetSize() / 10, chosen.lfWeight, chosen.lfItalic);
}

bool ChoosePageFont(CWnd& page, std::unique_ptr<CFont>& font, UINT labelId)
{
    LOGFONT chosen{};
    const CString text = RunPageFontDialog(page, font.get(), chosen);
    if (text.IsEmpty())
        return false;
    // The new font is made before the old one is given up, so a failure leaves font and label
    // untouched. On success the old font is destroyed by the assignment, and windows still using
    // it need the new one.
    auto made = std::make_unique<CFont>();
    if (!made->CreateFontIndirect(&chosen))
        return false;
    font = std::move(made);
    page.SetDlgItemText(static_cast<int>(labelId), text);
    return true;
}

void ShowPageFont(CWnd& page, UINT labelId, CFont* font)
{
    if (page.GetSafeHwnd() != nullptr)
        page.SetDlgItemText(static_cast<int>(labelId), DescribeScreenFont(font));
}

CString FileNameOf(const CString& path)
{
    // Either separator counts. With neither, both searches give -1 and Mid(0) returns the whole
    // text; "/a/b.wav" cuts at 2 and returns "b.wav".
    const int cut = std::max(path.ReverseFind(_T('\\')), path.ReverseFind(_T('/')));
    return path.Mid(cut + 1);
}

CString ComboText(const CComboBox& box)
{
    CString text;
    if (box.GetSafeHwnd() != nullptr && box.GetCurSel() >= 0)
        box.GetLBText(box.GetCurSel(), text);
    return text;
}

CString WindowTextOf(const CWnd& control)
{
    CString text;
    if (control.GetSafeHwnd() != nullptr)
        control.GetWindowText(text);
    return text;
}

void SelectExact(CComboBox& box, const CString& text) { box.SetCurSel(box.FindStringExact(-1, text)); }

void FillCombo(CWnd& page, UINT id, std::initializer_list<CString> items)
{
    // The cast is unchecked: id must name a combo box. A missing control is passed over.
    if (auto* combo = static_cast<CComboBox*>(page.GetDlgItem(static_cast<int>(id))))
        for (const CString& item : items)
            combo->AddString(item);
}

void FillComboTexts(CWnd& page, UINT id, std::initializer_list<UINT> textIds)
{
    if (auto* combo = static_cast<CComboBox*>(page.GetDlgItem(static_cast<int>(id))))
        for (UINT textId : textIds)
            combo->AddString(LoadResString(textId));
}

void EnableControl(CWnd& control, bool enable)
{
    if (control.GetSafeHwnd() != nullptr && (control.IsWindowEnabled() != FALSE) != enable)
        control.EnableWindow(enable);
}

void FillStopTypeList(CComboBox& box, wchar_t riskLevel, bool serverStops)
{
    constexpr UINT IdsStp = 2823, IdsSStp = 2824;
    const auto add = [&box](const CString& text, int stopType) {
        // The data is attached at the index AddString returns, which keeps it with its text even
        // in a sorted box.
        box.SetItemData(box.AddString(text), static_cast<DWORD_PTR>(stopType));
    };
    add(CString(), 0);
    if (riskLevel != L'L')
        add(LoadResString(IdsStp), 1);
    if (serverStops)
        add(LoadResString(IdsSStp), 2);
}

void SelectStopType(CComboBox& box, int stopType)
{
    int found = -1;
    for (int i = 0; i < box.GetCount() && found < 0; ++i)
        if (static_cast<int>(box.GetItemData(i)) == stopType)
            found = i;
    // A type that is not in the list, such as 1 after filling for risk level L, leaves -1 and
    // clears the selection.
    box.SetCurSel(found);
}

int SelectedStopType(const CComboBox& box)
{
    const int sel = box.GetCurSel();
    // -1 means nothing is selected, which differs from 0, the type of the blank entry.
    return sel < 0 ? -1 : static_cast<int>(box.GetItemData(sel));
}

void CreatePriceSpinCombo(CWnd& parent, CPriceSpinCombo& combo, UINT id, UINT placeholderId, UINT after,
    const double* increments, bool fill)
{
    CWnd* placeholder = parent.GetDlgItem(static_cast<int>(placeholderId));
    if (placeholder == nullptr)
        return;
    CRect place;
    placeholder->GetWindowRect(&place);
    // GetWindowRect gives screen coordinates, while a child window is placed in its parent's
    // client coordinates.
    parent.ScreenToClient(&place);
    place.InflateRect(1, 1);
    if (!combo.CreateEx(WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT, nullptr, nullptr,
                        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, place, &parent, id))
        return;
    // The place in the window order also sets the tab order, so the combo follows the control
    // named by after, or the placeholder if after is 0.
    if (CWnd* previous = parent.GetDlgItem(static_cast<int>(after != 0 ? after : placeholderId)))
        combo.SetWindowPos(previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CPriceEdit& edit = combo.m_combo.m_edit;
    // A non-null pointer must lead to at least four values.
    if (increments != nullptr) {
        edit.SetIncAmt(increments[0]);
        edit.SetIncAmtLR(increments[1]);
        edit.SetShiftIncAmt(increments[2]);
        edit.SetShiftIncAmtLR(increments[3]);
    }
    edit.SetDecimal(true);
    if (fill)
        combo.m_combo.Fill(false, true);
}

void UpdatePriceAndStopControls(CPriceSpinCombo& price, CComboBox& stop, bool prefill)
{
    const CString text = WindowTextOf(price.m_combo);
    // The stop box needs a price text with an opening parenthesis: a plain "12.50" disables it and
    // clears its selection.
    if (text.IsEmpty() || text.Find(_T('(')) < 0) {
        EnableControl(stop, false);
        if (stop.GetCurSel() >= 0)
            stop.SetCurSel(-1);
    } else {
        EnableControl(stop, prefill);
    }
    EnableControl(price, prefill);
    EnableControl(price.m_combo, prefill);
    EnableControl(price.m_spin, prefill);
}

void ShowChecks(CWnd& page, const COeValuePage& values, std::initializer_list<CCheckKey> checks)
{
    for (const auto& c : checks)
        page.CheckDlgButton(static_cast<int>(c.id), values.Int(c.section, c.key) != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void ReadChecks(const CWnd& page, COeValuePage& values, std::initializer_list<CCheckKey> checks)
{
    for (const auto& c : checks)
        values.Value(c.section, c.key) = page.IsDlgButtonChecked(static_cast<int>(c.id)) == BST_CHECKED ? 1 : 0;
}

void ExchangeChecks(CDataExchange* pDX, COeValuePage& values, std::initializer_list<CCheckKey> checks)
{
    for (const auto& c : checks) {
        // The same code serves both directions: DDX_Check either shows this number or replaces it
        // with the box's state. Writing it back also reduces a stored 5 to 1.
        int checked = values.Int(c.section, c.key) != 0 ? 1 : 0;
        DDX_Check(pDX, static_cast<int>(c.id), checked);
        values.Value(c.section, c.key) = checked;
    }
}

bool WholeNumber(const CString& text, int& value)
{
    // Nine digits at most keep the result within an int, up to 999999999. Signs and blanks are
    // refused, and value is unchanged on false.
    if (text.IsEmpty() || text.GetLength() > 9)
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (!std::iswdigit(static_cast<wint_t>(text[i])))
            return false;
    value = static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
    return true;
}

CString DescribeScreenFont(CFont* font)
{
    LOGFONT description{};
    if (font == nullptr || font->GetSafeHandle() == nullptr || !font->GetLogFont(&description))
        return CString();
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    // Pixels become points: a height of -16 at 96 dpi gives 16 * 72 / 96 = 12. If no resolution is
    // reported, 96 is used, which avoids a division by zero.
    const int points = static_cast<int>(std::lround(std::abs(description.lfHeight) * 72.0 / (dpi > 0 ? dpi : 96)));
    return CMgrGeneralPg::DescribeFont(description.lfFaceName, points, description.lfWeight, description.lfItalic);
}

} // namespace qel::settings
