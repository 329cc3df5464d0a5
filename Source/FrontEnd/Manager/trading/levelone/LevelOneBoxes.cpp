// The Level I window's boxes: accounts, destinations, commissions, prices,
// price types and times in force by the station's rights and the
// order-entry settings, and the form's tab order.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneDefaults.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneLists.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/Convert.h"

#include <algorithm>

// Fills the combo boxes of the order form the frame currently holds and puts its controls into tab
// order. The fillers share one pattern: they find the box, build its texts from the global
// settings, the cache or the station's rights, and reload it, several of them putting back the
// text that was there before. A filler returns early when the box it needs does not exist.
// FillFormLists runs them in sequence and ends with ApplyTabOrder, which records FirstTabStopIndex
// for FirstTabStop to use later. OnSettingsChanged runs that whole sequence again after the
// order-entry settings are reloaded.
CWnd* LevelOneIndexedControl(CWnd* form, int index)
{
    auto* levelOne = dynamic_cast<CLevelOneForm*>(form);
    return levelOne != nullptr ? levelOne->GetControl(index) : nullptr;
}

namespace {

constexpr UINT IdsDefaultComm = 2861;

std::vector<CString> ToVector(const CStringList& list)
{
    std::vector<CString> texts;
    // GetNext returns the text at pos and moves pos on, to null after the tail, so the loop needs
    // no step of its own and an empty list gives an empty vector.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        texts.push_back(list.GetNext(pos));
    return texts;
}

CString BoxText(const CComboBox& box)
{
    CString text;
    box.GetWindowText(text);
    return text;
}

// Refills the box; the kept text is selected again, or typed back when
// `typeBack` and it is gone.
void Refill(CComboBox& box, const std::vector<CString>& texts, bool typeBack)
{
    // Read before ResetContent, which empties the edit field along with the list.
    const CString kept = BoxText(box);
    box.ResetContent();
    for (const CString& text : texts)
        box.AddString(text);
    // The match ignores case, so a kept "day" selects "DAY" and the box then shows the list's
    // spelling.
    const int found = kept.IsEmpty() ? -1 : box.FindStringExact(-1, kept);
    box.SetCurSel(found);
    // SetCurSel(-1) empties the edit field, so the kept text can only go back after it. Without
    // typeBack, a choice that is no longer offered leaves the box blank.
    if (found < 0 && typeBack)
        box.SetWindowText(kept);
}

// Gathers what decides which entries a list may offer. It is read anew for each fill, so a change
// in the station's configuration shows at the next one.
LevelOneListRights Rights(const CGlobal& global)
{
    LevelOneListRights rights;
    rights.Features = global.StationCfg.Features;
    rights.Features2 = global.StationCfg.Features2;
    rights.StationByte = global.StationCfg.RegionFlags;
    // Bit 0 of the connect server's login reply (the directory's server list
    // carries no flags).
    rights.LoginFlagBit0 = global.ServerStop;
    rights.Limited = global.GetStationRiskLevel() == 'L';
    return rights;
}

} // namespace

void CLevelOneFrame::SaveSymbolList(CComboBox& box)
{
    // The saved list is replaced, not merged. CLevelOneForm::SwitchTo saves the items here while
    // the old form's box still exists, and FillSymbolBox loads them into a box again.
    SymbolList.RemoveAll();
    for (const CString& text : LevelOneBoxItems(box))
        SymbolList.AddTail(text);
}

void CLevelOneFrame::FillSymbolBox()
{
    CLevelOneForm* form = Form();
    if (form == nullptr || form->m_symbol.GetSafeHwnd() == nullptr)
        return;
    // Unlike Refill, nothing here restores the edit text that ResetContent wipes; a caller that
    // wants a symbol shown must set it afterwards.
    form->m_symbol.ResetContent();
    for (const CString& text : ToVector(SymbolList))
        form->m_symbol.AddString(text);
}

void CLevelOneFrame::FillAccountBox()
{
    CComboBox* box = LevelOneFormCombo(Form(), IDC_L1_ACCOUNT);
    if (box == nullptr || m_global == nullptr)
        return;
    const std::vector<CString> names = LevelOneAccountNames(*m_global);
    // An account that is not in the new list stays in the field as typed text.
    Refill(*box, names, true);
    WidenLevelOneDropList(*this, *box, names);
}

void CLevelOneFrame::FillDestinationBox(CString symbol)
{
    CLevelOneForm* form = Form();
    CComboBox* box = LevelOneFormCombo(form, IDC_L1_DEST);
    if (box == nullptr || m_global == nullptr)
        return;
    // An empty symbol stands for the one in the form, as FillFormLists passes it. The symbol
    // matters here only through its region.
    if (symbol.IsEmpty())
        symbol = form->GetSymbolText();
    const std::vector<LevelOneDestRecord> records = LevelOneDestRecords(*m_global);
    // The multi-destination list names come from the core's filler, between
    // the records and "SWIPE".
    const LevelOneListRights rights = Rights(*m_global);
    std::vector<CString> texts =
        LevelOneDestinationChoices(records, m_global->GetSymbolRegion(symbol), {}, rights);
    const bool swipe = rights.SmartSwipe();
    // With SmartSwipe() the choices must end with the "SWIPE" entry, since the last one is removed
    // without a look at it. It is added again below, behind the multi lists: A, B, SWIPE with a
    // list M1 becomes A, B, M1, SWIPE.
    if (swipe)
        texts.pop_back();
    CComboBox& target = *box;
    const CString kept = BoxText(target);
    target.ResetContent();
    for (const CString& text : texts)
        target.AddString(text);
    if (rights.MultiLists())
        m_global->FillDestinationCombo(target, 'E');
    if (swipe)
        target.AddString(_T("SWIPE"));
    WidenLevelOneDropList(*this, target, LevelOneBoxItems(target));
    // Looked up only when all the sources are in the box; earlier, a kept multi list name or
    // "SWIPE" would not be found. A destination that is gone is not typed back.
    target.SetCurSel(kept.IsEmpty() ? -1 : target.FindStringExact(-1, kept));
}

void CLevelOneFrame::FillCommissionBox()
{
    CComboBox* box = LevelOneFormCombo(Form(), IDC_L1_COMMISSION);
    if (box == nullptr || m_global == nullptr)
        return;
    std::vector<CString> names{LoadResString(IdsDefaultComm)};
    std::vector<CString> found;
    auto& items = m_global->Cache.m_mapCommItems;
    for (POSITION pos = items.GetStartPosition(); pos != nullptr;) {
        CString key;
        CCommItem* item = nullptr;
        items.GetNextAssoc(pos, key, item);
        // Items without a name are left out, as they would show as blank rows.
        if (item != nullptr && !item->CommName.IsEmpty())
            found.push_back(qel::AnsiToWide(item->CommName));
    }
    // The map yields its items in no useful order, hence the sort. The default entry is already in
    // names and is not sorted, so it stays at index 0, the one selected below.
    std::sort(found.begin(), found.end());
    names.insert(names.end(), found.begin(), found.end());
    box->ResetContent();
    for (const CString& name : names)
        box->AddString(name);
    box->SetCurSel(0);
    SelectCommissionForAccount(CString());
}

void CLevelOneFrame::UpdateFunari(const CString& symbol, CComboBox* box)
{
    if (box == nullptr)
        box = LevelOneFormCombo(Form(), IDC_L1_TYPE);
    if (box == nullptr || m_global == nullptr)
        return;
    const std::vector<CString> before = LevelOneBoxItems(*box);
    std::vector<CString> types = before;
    LevelOneUpdateFunari(types, m_global->IsJapanSymbol(symbol));
    // A refill is skipped when the entries stay the same. When the selected type is the one
    // removed, the box ends up blank, because it is not typed back.
    if (types != before)
        Refill(*box, types, false);
}

void CLevelOneFrame::FillPriceList(CComboBox* box)
{
    if (box == nullptr)
        if (CLevelOneForm* form = Form(); form != nullptr && form->m_price.m_combo.GetSafeHwnd() != nullptr)
            box = &form->m_price.m_combo;
    if (box == nullptr || m_global == nullptr)
        return;
    // Typed back, because a price such as 12.50 is usually no list entry and would otherwise be
    // lost at each refill.
    Refill(*box, LevelOnePriceChoices(ToVector(m_global->Settings.PriceList), Rights(*m_global)), true);
}

void CLevelOneFrame::FillPriceTypeBox(CComboBox* box)
{
    if (box == nullptr)
        box = LevelOneFormCombo(Form(), IDC_L1_TYPE);
    if (box == nullptr || m_global == nullptr)
        return;
    std::vector<CString> types = LevelOnePriceTypeChoices(ToVector(m_global->Settings.TypeList), Rights(*m_global));
    // Runs on the finished choices, so the symbol has the last word over the settings and the
    // rights. UpdateFunari repeats this step alone for another symbol.
    LevelOneUpdateFunari(types, m_global->IsJapanSymbol(m_row->Symbol));
    Refill(*box, types, false);
}

void CLevelOneFrame::FillTifBox(CComboBox* box)
{
    if (box == nullptr)
        box = LevelOneFormCombo(Form(), IDC_L1_TIF);
    if (box == nullptr || m_global == nullptr)
        return;
    const CString kept = BoxText(*box);
    m_global->FillTifCombo(*box);
    const std::vector<CString> tifs =
        LevelOneTifChoices(LevelOneBoxItems(*box), ToVector(m_global->Settings.TifList), Rights(*m_global));
    // Refill takes the text to keep from the box itself, so the text saved before FillTifCombo ran
    // is written back first.
    box->SetWindowText(kept);
    Refill(*box, tifs, false);
}

void CLevelOneFrame::ApplyTabOrder()
{
    // Reset first, so that FirstTabStop returns null after an early return or when no control is a
    // tab stop.
    FirstTabStopIndex = -1;
    CLevelOneForm* form = Form();
    if (form == nullptr || m_global == nullptr)
        return;
    // The loop below uses each control without a null check, so the sequence may hold only indexes
    // this test accepts.
    const auto sequence = LevelOneTabSequence(m_global->Settings.LevelOneTabOrder,
                                              [form](int index) { return form->GetControl(index) != nullptr; });
    CWnd* first = nullptr;
    CWnd* previous = nullptr;
    // Tab order among sibling windows is their Z order, so each control is put directly behind the
    // one placed before it and the first goes to the top.
    const auto place = [&](CWnd* control) {
        control->SetWindowPos(previous != nullptr ? previous : &CWnd::wndTop, 0, 0, 0, 0,
                              SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control;
    };
    for (const auto& [index, tabStop] : sequence) {
        CWnd* control = form->GetControl(index);
        place(control);
        form->SetTabStop(index, tabStop);
        // PriceEdit() is a window apart from the control at index 3, so SetTabStop does not reach
        // it and its style is changed here to match.
        if (index == 3 && form->PriceEdit().GetSafeHwnd() != nullptr)
            form->PriceEdit().ModifyStyle(tabStop ? 0 : WS_TABSTOP, tabStop ? WS_TABSTOP : 0);
        // DNI and DNR follow AON; the next control follows DNR.
        if (auto* extended = dynamic_cast<CLevelOneViewEx*>(form); extended != nullptr && index == 6) {
            extended->OrderCheckBoxes();
            // Without this step the next control would be inserted right behind AON, ahead of DNI
            // and DNR.
            if (extended->m_dnr.GetSafeHwnd() != nullptr)
                previous = &extended->m_dnr;
        }
        // Controls that are no tab stop still take their place in the order, but the focus goes to
        // the first one that is.
        if (tabStop && first == nullptr) {
            first = control;
            FirstTabStopIndex = index;
        }
    }
    if (first != nullptr)
        first->SetFocus();
}

CWnd* CLevelOneFrame::FirstTabStop()
{
    // The index is resolved again at each call instead of keeping a pointer, which would dangle
    // once the form is replaced.
    return FirstTabStopIndex >= 0 ? LevelOneIndexedControl(Form(), FirstTabStopIndex) : nullptr;
}

void CLevelOneFrame::FillFormLists()
{
    FillAccountBox();
    FillDestinationBox(CString());
    FillCommissionBox();
    FillPriceList(nullptr);
    FillPriceTypeBox(nullptr);
    FillTifBox(nullptr);
    ApplyTabOrder();
}

void CLevelOneFrame::OnSettingsChanged(void*, LPARAM argument)
{
    // The change mask goes to this call alone; the lists below are all refilled, whatever changed.
    LoadOrderEntrySettings(false, ChangeMaskOf(argument));
    ColorSideControls();
    FillFormLists();
    RequestQuoteAgain();
}
