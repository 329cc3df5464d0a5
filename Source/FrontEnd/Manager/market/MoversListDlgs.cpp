/*
 * Runs two small choice dialogs whose combos are filled from numbered texts. A choice is read back
 * by finding the shown text among those same texts, so a number stays right however a combo sorts
 * its items. OnInitDialog puts the public members into the combos, the change handlers update them
 * while the dialog is open, and OnOK reads them once more before closing. Because the members
 * change before OK, their values after a cancelled dialog are not the ones put in.
 */
#include "FrontEnd/Manager/market/MoversListDlgs.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <functional>

QEL_USE_RESOURCES(MoversLists);

namespace {

constexpr UINT NoTypeText = 6044;                        // "Please select the search type."
constexpr UINT OptionsCaption = 2401, RisersCaption = 902; // "Options Most Active", "Risers & Fallers"
constexpr UINT MostActiveText = 6045;

// Null when the dialog has no such control, which the callers test. The cast checks nothing, so
// the id must belong to a combo box.
CComboBox* Combo(CWnd& dialog, UINT id) { return static_cast<CComboBox*>(dialog.GetDlgItem(static_cast<int>(id))); }

// The combo filled with `count` texts, the item at `index` selected, then
// the item of the text of `index` (which corrects the place in a sorted
// combo).
void Fill(CWnd& dialog, UINT id, int count, int index, const std::function<CString(int)>& text)
{
    CComboBox* combo = Combo(dialog, id);
    if (combo == nullptr)
        return;
    combo->ResetContent();
    for (int i = 0; i < count; ++i)
        combo->AddString(text(i));
    // An index of -1 clears the selection, and the exact match is then skipped. In a sorted
    // interval combo "Intraday" (0) does not stand first, so position 0 is another item until the
    // match by text corrects it.
    combo->SetCurSel(index);
    if (index >= 0 && index < count)
        qel::settings::SelectExact(*combo, text(index));
}

// Empty when nothing is selected or the combo is missing; IndexOf turns that into -1.
CString Shown(CWnd& dialog, UINT id)
{
    CComboBox* combo = Combo(dialog, id);
    return combo != nullptr && combo->GetCurSel() >= 0 ? qel::settings::ComboText(*combo) : CString();
}

// The number of the text that `shown` equals exactly; -1 for none.
int IndexOf(const CString& shown, int count, const std::function<CString(int)>& text)
{
    // The test for an empty text keeps "nothing selected" at -1 even if one of the numbered texts
    // is itself empty.
    for (int i = 0; i < count; ++i)
        if (!shown.IsEmpty() && shown == text(i))
            return i;
    return -1;
}

// OK without a type: the box, the focus on the type combo, the dialog stays.
bool RefusedWithoutType(CDialog& dialog, UINT typeId, UINT caption)
{
    // A missing combo counts as no choice and is refused too.
    CComboBox* combo = Combo(dialog, typeId);
    if (combo != nullptr && combo->GetCurSel() >= 0)
        return false;
    ShowAppMessageBox(&dialog, LoadResString(NoTypeText), LoadResString(caption), MB_OK);
    if (combo != nullptr)
        combo->SetFocus();
    return true;
}

} // namespace

// ------------------------------------------------ CSelectOptionsMostActiveDlg

BEGIN_MESSAGE_MAP(CSelectOptionsMostActiveDlg, CDialog)
    ON_CONTROL(CBN_SELCHANGE, CSelectOptionsMostActiveDlg::TypeId, &CSelectOptionsMostActiveDlg::OnTypeChanged)
END_MESSAGE_MAP()

CSelectOptionsMostActiveDlg::CSelectOptionsMostActiveDlg(CWnd* parent) : CDialog(FormId, parent) {}

CString CSelectOptionsMostActiveDlg::TypeText(int type)
{
    // Fixed texts: their string ids hold other texts in this program.
    switch (type) {
    case 0: return _T("Most Active Options");
    case 1: return _T("Most Active Underliers");
    default: return CString();
    }
}

BOOL CSelectOptionsMostActiveDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Attached before the filling, so that m_type already handles the messages that add and select
    // the items.
    m_type.SubclassDlgItem(TypeId, this);
    Fill(*this, TypeId, TypeCount, Type, TypeText);
    return TRUE;
}

void CSelectOptionsMostActiveDlg::OnTypeChanged() { Type = IndexOf(Shown(*this, TypeId), TypeCount, TypeText); }

void CSelectOptionsMostActiveDlg::OnOK()
{
    if (RefusedWithoutType(*this, TypeId, OptionsCaption))
        return;
    // Must come before the base OnOK, which ends the dialog whose combo is read here.
    Type = IndexOf(Shown(*this, TypeId), TypeCount, TypeText);
    CDialog::OnOK();
}

// ------------------------------------------------- CSelectRisersAndFallersDlg

BEGIN_MESSAGE_MAP(CSelectRisersAndFallersDlg, CDialog)
    ON_CONTROL(CBN_SELCHANGE, CSelectRisersAndFallersDlg::TypeId, &CSelectRisersAndFallersDlg::OnTypeChanged)
END_MESSAGE_MAP()

CSelectRisersAndFallersDlg::CSelectRisersAndFallersDlg(CWnd* parent) : CDialog(FormId, parent) {}

CString CSelectRisersAndFallersDlg::TypeText(int type)
{
    // The five texts have consecutive ids, 6045 for type 0 to 6049 for type 4. Without the range
    // test, type -1 would load 6044, the request to select a type.
    return type >= 0 && type < TypeCount ? LoadResString(static_cast<UINT>(6045 + type)) : CString();
}

CString CSelectRisersAndFallersDlg::IntervalText(int interval)
{
    // The position in this array is the interval's number, so reordering it changes what callers
    // receive.
    static const wchar_t* const Texts[] = {L"Intraday", L"15 min", L"60 min", L"Extended"};
    return interval >= 0 && interval < IntervalCount ? CString(Texts[interval]) : CString();
}

BOOL CSelectRisersAndFallersDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_type.SubclassDlgItem(TypeId, this);
    m_interval.SubclassDlgItem(IntervalId, this);
    Fill(*this, TypeId, TypeCount, Type, TypeText);
    Fill(*this, IntervalId, IntervalCount, Interval, IntervalText);
    // Type is still the caller's number here; with -1 the interval stays enabled, just as
    // EnableInterval leaves it when no type is shown.
    if (CComboBox* interval = Combo(*this, IntervalId))
        interval->EnableWindow(Type != 0);
    return TRUE;
}

void CSelectRisersAndFallersDlg::EnableInterval()
{
    // Compares texts, which works because MostActiveText is the very id that TypeText uses for
    // type 0.
    if (CComboBox* interval = Combo(*this, IntervalId))
        interval->EnableWindow(Shown(*this, TypeId) != LoadResString(MostActiveText));
}

void CSelectRisersAndFallersDlg::OnTypeChanged()
{
    Type = IndexOf(Shown(*this, TypeId), TypeCount, TypeText);
    // Disabling the combo does not clear its selection, so the interval is kept when the user
    // passes through "Most Active" to another type.
    Interval = IndexOf(Shown(*this, IntervalId), IntervalCount, IntervalText);
    EnableInterval();
}

void CSelectRisersAndFallersDlg::OnOK()
{
    // Only the type is required: OK with no interval selected closes the dialog with Interval at
    // -1.
    if (RefusedWithoutType(*this, TypeId, RisersCaption))
        return;
    Type = IndexOf(Shown(*this, TypeId), TypeCount, TypeText);
    // Read also while the interval combo is disabled.
    Interval = IndexOf(Shown(*this, IntervalId), IntervalCount, IntervalText);
    CDialog::OnOK();
}
