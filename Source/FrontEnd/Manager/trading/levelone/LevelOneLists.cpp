// The Level I form's lists: accounts, destinations, commissions, prices,
// price types and times in force by the station's rights and the
// order-entry settings, and the form's tab order. Every filler keeps the
// box's text across the refill.
#include "FrontEnd/Manager/trading/levelone/LevelOneLists.h"

#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneDefaults.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/Convert.h"

#include <algorithm>

namespace {

// String resource ids. The none word closes the price type list, and LevelOneUpdateFunari and
// UpdateFunari look for it to place their entry.
constexpr UINT IdsNone = 2681, IdsNoDelta = 2817, IdsDefaultComm = 2861, IdsGtd = 5720;
// Fixed text and not a resource, since it is added, found and removed by this exact spelling.
const CString Funari = _T("FUNARI");

bool Contains(const std::vector<CString>& list, const CString& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The settings keep their lists as CStringList. The computations below take vectors, so that they
// need neither a window nor the settings.
std::vector<CString> ToVector(const CStringList& list)
{
    std::vector<CString> texts;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        texts.push_back(list.GetNext(pos));
    return texts;
}

std::vector<CString> Items(const CComboBox& box)
{
    std::vector<CString> texts;
    for (int i = 0; i < box.GetCount(); ++i) {
        CString text;
        box.GetLBText(i, text);
        texts.push_back(text);
    }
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
    // The search starts at the top and ignores case. When nothing is found the result is -1, which
    // makes SetCurSel clear the selection.
    const int found = kept.IsEmpty() ? -1 : box.FindStringExact(-1, kept);
    box.SetCurSel(found);
    if (found < 0 && typeBack)
        box.SetWindowText(kept);
}

} // namespace

void WidenLevelOneDropList(CWnd& owner, CComboBox& box, const std::vector<CString>& texts)
{
    // Widens the drop-down so that its longest text fits. It starts from the present width and
    // takes the maximum, so it does not shrink the list.
    CDC* dc = owner.GetDC();
    if (dc == nullptr)
        return;
    // Text is measured in the box's own font, because a fresh device context has the system font
    // selected and would give other widths.
    CFont* old = box.GetFont() != nullptr ? dc->SelectObject(box.GetFont()) : nullptr;
    int widest = box.GetDroppedWidth();
    const int scroll = GetSystemMetrics(SM_CXVSCROLL);
    // The scroll bar covers part of the list, so its width is added: a text of 130 pixels with a
    // 17 pixel bar needs 147.
    for (const CString& text : texts)
        widest = std::max(widest, static_cast<int>(dc->GetTextExtent(text).cx) + scroll);
    // The old font goes back in before the context is released, so the box's font is not left
    // selected in it.
    if (old != nullptr)
        dc->SelectObject(old);
    owner.ReleaseDC(dc);
    box.SetDroppedWidth(static_cast<UINT>(widest));
}

std::vector<CString> LevelOneAccountNames(const CGlobal& global)
{
    std::vector<CString> names;
    const auto& accounts = global.Cache.m_mapAccounts;
    for (POSITION pos = accounts.GetStartPosition(); pos != nullptr;) {
        CString name;
        CAcctItem* record = nullptr;
        accounts.GetNextAssoc(pos, name, record);
        if (!name.IsEmpty())
            names.push_back(name);
    }
    // The map hands out its entries in hash order, so the names are sorted to give a stable list.
    std::sort(names.begin(), names.end());
    return names;
}

// Copies the cached destinations into plain records, so LevelOneDestinationChoices can filter them
// without the cache. Null entries are skipped, and the cache's order is kept.
std::vector<LevelOneDestRecord> LevelOneDestRecords(const CGlobal& global)
{
    std::vector<LevelOneDestRecord> records;
    const auto& list = global.Cache.m_listPropDest;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const CPropDestItemEx* item = list.GetNext(pos);
        if (item != nullptr)
            records.push_back({qel::AnsiToWide(item->Dest), item->InstrumentType(), item->Type, item->Region, item->View});
    }
    return records;
}

// ------------------------------------------------------- the computations

std::vector<CString> LevelOneDestinationChoices(const std::vector<LevelOneDestRecord>& records, int symbolRegion,
                                                const std::vector<CString>& multiLists,
                                                const LevelOneListRights& rights)
{
    // The result's order matters: the records first, then the multi-destination lists, then
    // "SWIPE". FillDestinationBox takes the last entry off again and relies on it being "SWIPE".
    std::vector<CString> texts;
    for (const LevelOneDestRecord& record : records) {
        if (record.Instrument != 'E' && record.Instrument != 'X')
            continue;
        if (record.Dest.IsEmpty() || record.Dest == _T("*") || record.Kind == 'A' || !record.Enabled)
            continue;
        // Region -1 lets destinations of every region through. With another value, say 2, only
        // records of region 2 stay.
        if (symbolRegion != -1 && record.Region != symbolRegion)
            continue;
        texts.push_back(record.Dest);
    }
    if (rights.MultiLists())
        texts.insert(texts.end(), multiLists.begin(), multiLists.end());
    if (rights.SmartSwipe())
        texts.push_back(_T("SWIPE"));
    return texts;
}

std::vector<CString> LevelOnePriceChoices(const std::vector<CString>& enabled, const LevelOneListRights& rights)
{
    // The order of the words is fixed here. The user's settings decide which of them appear, not
    // where.
    std::vector<CString> texts;
    const auto add = [&](UINT id) {
        const CString word = LoadResString(id);
        if (Contains(enabled, word))
            texts.push_back(word);
    };
    for (UINT id : {2702u, 2703u, 2704u, 2879u, 3063u, 2880u, 2705u, 2706u, 2707u})
        add(id);
    // The station bit adds two more candidates, which still have to be enabled in the settings.
    if ((rights.StationByte & 0x8) != 0) {
        add(3065);
        add(3064);
    }
    // Depends on the right alone and is not looked up in the enabled words.
    if (rights.SmartSwipe())
        texts.push_back(LoadResString(IdsNoDelta));
    return texts;
}

std::vector<CString> LevelOnePriceTypeChoices(const std::vector<CString>& enabled, const LevelOneListRights& rights)
{
    std::vector<CString> texts;
    // A limited station is offered at most the server stop type and the none word, whatever the
    // settings enable.
    if (rights.Limited) {
        if (rights.ServerStops())
            texts.push_back(LoadResString(2824));
    } else {
        const auto add = [&](UINT id) {
            const CString word = LoadResString(id);
            if (Contains(enabled, word))
                texts.push_back(word);
        };
        add(2823);
        add(2712);
        add(3064);
        // These types, like the one below for feature bit 0x10000, come from rights and skip the
        // test against the enabled words.
        if (rights.ServerStops()) {
            texts.push_back(LoadResString(2824));
            texts.push_back(LoadResString(2713));
        }
        if ((rights.Features & 0x10000) != 0)
            texts.push_back(LoadResString(2714));
    }
    // Added for every station, so the list is not empty and the user can go back to no type.
    texts.push_back(LoadResString(IdsNone));
    return texts;
}

std::vector<CString> LevelOneTifChoices(const std::vector<CString>& allowed, const std::vector<CString>& enabled,
                                        const LevelOneListRights& rights)
{
    // A limited station gets DAY alone, and the allowed and enabled lists are not looked at.
    if (rights.Limited)
        return {_T("DAY")};
    std::vector<CString> texts = allowed;
    const CString gtd = LoadResString(IdsGtd);
    // GTD needs the station bit and the setting, and is not added twice: {DAY, GTC} becomes {DAY,
    // GTC, GTD}, while a list that already holds GTD stays as it is.
    if ((rights.StationByte & 0x8) != 0 && Contains(enabled, gtd) && !Contains(texts, gtd))
        texts.push_back(gtd);
    return texts;
}

void LevelOneUpdateFunari(std::vector<CString>& types, bool japanese)
{
    // Brings the list into the state the symbol calls for, so repeated calls change nothing more:
    // the entry is removed for other symbols and added once for a Japanese one.
    const auto funari = std::find(types.begin(), types.end(), Funari);
    if (!japanese) {
        if (funari != types.end())
            types.erase(funari);
        return;
    }
    if (funari != types.end())
        return;
    // Inserted just before the none word, which stays last. If that word is missing, find returns
    // end() and the entry is appended.
    types.insert(std::find(types.begin(), types.end(), LoadResString(IdsNone)), Funari);
}

// Turns the settings table into the controls to visit. The first number of a pair is the control's
// index, the second is 1 for a tab stop. Negative entries and controls the form lacks are skipped,
// so {3,1}, {-1,-1}, {4,0} gives 3 as a stop and 4 placed without one.
std::vector<std::pair<int, bool>> LevelOneTabSequence(const int (&table)[30][2],
                                                      const std::function<bool(int index)>& exists)
{
    std::vector<std::pair<int, bool>> sequence;
    for (const auto& pair : table)
        if (pair[0] >= 0 && pair[1] >= 0 && exists(pair[0]))
            sequence.emplace_back(pair[0], pair[1] == 1);
    return sequence;
}

// Maps an index of the tab order table to the control on this form. Returns null for an unknown
// index, for a control without a window and for a form of another class, which is how
// ApplyTabOrder leaves such entries out.
CWnd* LevelOneIndexedControl(CWnd* form, int index)
{
    auto* levelOne = dynamic_cast<CLevelOneForm*>(form);
    if (levelOne == nullptr)
        return nullptr;
    CWnd* control = nullptr;
    switch (index) {
    case 0: control = &levelOne->m_side; break;
    case 1: control = &levelOne->m_qty; break;
    case 2: control = &levelOne->m_symbol; break;
    case 3: control = &levelOne->m_price; break;
    case 4: return LevelOneFormControl(form, IDC_L1_ACCOUNT);
    case 5: return LevelOneFormControl(form, IDC_L1_DEST);
    case 11: control = &levelOne->m_send; break;
    case 12: return LevelOneFormControl(form, IDC_L1_CLEAR);
    default: break;
    }
    if (control != nullptr)
        return control->GetSafeHwnd() != nullptr ? control : nullptr;
    // The remaining indexes belong to the extended form. On the simple form they give null.
    if (dynamic_cast<CLevelOneViewEx*>(form) == nullptr)
        return nullptr;
    static const std::pair<int, unsigned> extended[] = {
        {6, IDC_L1_AON},         {7, IDC_L1_TYPE}, {8, IDC_L1_STOP}, {9, IDC_L1_TIF},
        {10, IDC_L1_PREF},       {19, IDC_L1_COMMISSION}, {24, IDC_L1_CURRENCY},
    };
    for (const auto& [i, id] : extended)
        if (i == index)
            return LevelOneFormControl(form, id);
    return nullptr;
}

// --------------------------------------------------------------- the frame

namespace {

LevelOneListRights Rights(const CGlobal& global)
{
    // Gathers the rights in one plain structure, so the choice functions need no access to the
    // global state.
    LevelOneListRights rights;
    rights.Features = global.StationCfg.Features;
    rights.Features2 = global.StationCfg.Features2;
    rights.StationByte = global.StationCfg.RegionFlags;
    // Both the handler and the login reply may be absent, and the flag is then false.
    const CLoginMsg* login = global.MsgHandler ? global.MsgHandler->ServerListReply.get() : nullptr;
    rights.LoginFlagBit0 = login != nullptr && (login->Flags & 1) != 0;
    rights.Limited = global.GetStationRiskLevel() == 'L';
    return rights;
}

} // namespace

// Copies the box's entries into the frame's own list, from which FillSymbolBox can fill the box
// again. The old list is emptied first, so entries do not pile up.
void CLevelOneFrame::SaveSymbolList(CComboBox& box)
{
    SymbolList.RemoveAll();
    for (const CString& text : Items(box))
        SymbolList.AddTail(text);
}

void CLevelOneFrame::FillSymbolBox()
{
    CLevelOneForm* form = Form();
    if (form == nullptr || form->m_symbol.GetSafeHwnd() == nullptr)
        return;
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
    // An account typed by hand that is not in the list is put back as text instead of being lost
    // in the refill.
    Refill(*box, names, true);
    WidenLevelOneDropList(*this, *box, names);
}

void CLevelOneFrame::FillDestinationBox(CString symbol)
{
    CLevelOneForm* form = Form();
    CComboBox* box = LevelOneFormCombo(form, IDC_L1_DEST);
    if (box == nullptr || m_global == nullptr)
        return;
    // An empty argument means the symbol now in the form. Its region decides which destinations
    // are offered.
    if (symbol.IsEmpty())
        symbol = form->GetSymbolText();
    const std::vector<LevelOneDestRecord> records = LevelOneDestRecords(*m_global);
    // The multi-destination list names come from the core's filler, between
    // the records and "SWIPE".
    const LevelOneListRights rights = Rights(*m_global);
    std::vector<CString> texts =
        LevelOneDestinationChoices(records, m_global->GetSymbolRegion(symbol), {}, rights);
    const bool swipe = rights.SmartSwipe();
    // "SWIPE" is taken off here and added again below, so that the names from the core's filler
    // come before it. The test uses the same rights that made LevelOneDestinationChoices append
    // it, so the last entry is the right one to remove.
    if (swipe)
        texts.pop_back();
    CComboBox& target = *box;
    // Saved before the reset. The core's filler writes straight into the box, so Refill, which
    // needs the whole list beforehand, cannot be used.
    const CString kept = BoxText(target);
    target.ResetContent();
    for (const CString& text : texts)
        target.AddString(text);
    if (rights.MultiLists())
        m_global->FillDestinationCombo(target, 'E');
    if (swipe)
        target.AddString(_T("SWIPE"));
    // Measured on the box's own items, since the names the core's filler added are not in texts.
    WidenLevelOneDropList(*this, target, Items(target));
    // A destination that is no longer offered leaves the box without a selection and is not typed
    // back, so the user has to choose anew.
    target.SetCurSel(kept.IsEmpty() ? -1 : target.FindStringExact(-1, kept));
}

void CLevelOneFrame::FillCommissionBox()
{
    CComboBox* box = LevelOneFormCombo(Form(), IDC_L1_COMMISSION);
    if (box == nullptr || m_global == nullptr)
        return;
    // The default entry stands first and the names found are sorted separately, so sorting does
    // not move it.
    std::vector<CString> names{LoadResString(IdsDefaultComm)};
    std::vector<CString> found;
    auto& items = m_global->Cache.m_mapCommItems;
    for (POSITION pos = items.GetStartPosition(); pos != nullptr;) {
        CString key;
        CCommItem* item = nullptr;
        items.GetNextAssoc(pos, key, item);
        if (item != nullptr && !item->CommName.IsEmpty())
            found.push_back(qel::AnsiToWide(item->CommName));
    }
    std::sort(found.begin(), found.end());
    names.insert(names.end(), found.begin(), found.end());
    box->ResetContent();
    for (const CString& name : names)
        box->AddString(name);
    // The default entry is the starting point, from which SelectCommissionForAccount may then move
    // the selection.
    box->SetCurSel(0);
    SelectCommissionForAccount(CString());
}

// Does for the live box what LevelOneUpdateFunari does for a list, without refilling it. A null
// box means the form's own price type box.
void CLevelOneFrame::UpdateFunari(const CString& symbol, CComboBox* box)
{
    if (box == nullptr)
        box = LevelOneFormCombo(Form(), IDC_L1_TYPE);
    if (box == nullptr || m_global == nullptr)
        return;
    const bool japanese = m_global->IsJapanSymbol(symbol);
    const int at = box->FindStringExact(-1, Funari);
    if (!japanese) {
        if (at >= 0)
            box->DeleteString(static_cast<UINT>(at));
        return;
    }
    if (at >= 0)
        return;
    const int none = box->FindStringExact(-1, LoadResString(IdsNone));
    // InsertString puts the entry exactly at this index, before the none word, as it does not sort
    // the way AddString can.
    if (none >= 0)
        box->InsertString(none, Funari);
    else
        box->AddString(Funari);
}

void CLevelOneFrame::FillPriceList(CComboBox* box)
{
    if (box == nullptr)
        if (CLevelOneForm* form = Form(); form != nullptr && form->m_price.m_combo.GetSafeHwnd() != nullptr)
            box = &form->m_price.m_combo;
    if (box == nullptr || m_global == nullptr)
        return;
    // The price box also holds numbers typed by hand, such as "25.10", which are in no list, so
    // the text is typed back.
    Refill(*box, LevelOnePriceChoices(ToVector(m_global->Settings.PriceList), Rights(*m_global)), true);
}

void CLevelOneFrame::FillPriceTypeBox(CComboBox* box)
{
    if (box == nullptr)
        box = LevelOneFormCombo(Form(), IDC_L1_TYPE);
    if (box == nullptr || m_global == nullptr)
        return;
    std::vector<CString> types = LevelOnePriceTypeChoices(ToVector(m_global->Settings.TypeList), Rights(*m_global));
    // Must run before the refill: with the entry missing from the list, a selected FUNARI would
    // not be found again.
    LevelOneUpdateFunari(types, m_global->IsJapanSymbol(m_row->Symbol));
    // A kept type that is no longer offered is not typed back, and the box is left without a
    // selection.
    Refill(*box, types, false);
}

void CLevelOneFrame::FillTifBox(CComboBox* box)
{
    if (box == nullptr)
        box = LevelOneFormCombo(Form(), IDC_L1_TIF);
    if (box == nullptr || m_global == nullptr)
        return;
    // The text is saved here because the core's filler works on the same box and may change it.
    const CString kept = BoxText(*box);
    m_global->FillTifCombo(*box);
    // The filler's result is read back from the box as the allowed times, then narrowed or
    // extended by the station's rights.
    const std::vector<CString> tifs =
        LevelOneTifChoices(Items(*box), ToVector(m_global->Settings.TifList), Rights(*m_global));
    // Refill takes the text to keep from the box itself, so the text saved above has to be back
    // before it runs.
    box->SetWindowText(kept);
    Refill(*box, tifs, false);
}

void CLevelOneFrame::ApplyTabOrder()
{
    CLevelOneForm* form = Form();
    if (form == nullptr || m_global == nullptr)
        return;
    // The existence test uses the same lookup as the loop below, which can therefore use each
    // control without a null test.
    const auto sequence = LevelOneTabSequence(m_global->Settings.LevelOneTabOrder, [form](int index) {
        return LevelOneIndexedControl(form, index) != nullptr;
    });
    CWnd* first = nullptr;
    CWnd* previous = nullptr;
    // The Tab key follows the z-order of sibling windows. The first control goes to the top and
    // each later one directly behind the one before, which yields the sequence's order without
    // moving, sizing or activating anything.
    const auto place = [&](CWnd* control) {
        control->SetWindowPos(previous != nullptr ? previous : &CWnd::wndTop, 0, 0, 0, 0,
                              SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control;
    };
    for (const auto& [index, tabStop] : sequence) {
        CWnd* control = LevelOneIndexedControl(form, index);
        place(control);
        // ModifyStyle takes the bits to remove, then the bits to add, so one call either sets or
        // clears the tab stop.
        control->ModifyStyle(tabStop ? 0 : WS_TABSTOP, tabStop ? WS_TABSTOP : 0);
        // The price control wraps an inner edit, which has to carry the same tab stop style.
        if (index == 3 && form->PriceEdit().GetSafeHwnd() != nullptr)
            form->PriceEdit().ModifyStyle(tabStop ? 0 : WS_TABSTOP, tabStop ? WS_TABSTOP : 0);
        // The DNI and DNR boxes have no index of their own in the table. They are placed right
        // behind AON so that they move with it, and keep their own tab stop style.
        if (index == 6)
            for (unsigned id : {IDC_L1_DNI, IDC_L1_DNR})
                if (CWnd* box = LevelOneFormControl(form, id))
                    place(box);
        if (tabStop && first == nullptr)
            first = control;
    }
    // The focus goes to the first tab stop, so each call of FillFormLists moves it as well.
    if (first != nullptr)
        first->SetFocus();
}

// Fills every list but the symbol box's. On the simple form the fillers of extended controls find
// no box and return. The tab order comes last, when the boxes have their contents.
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
    // The settings are read in before the colours and lists that depend on them are rebuilt. The
    // argument is turned into the mask of what changed.
    LoadOrderEntrySettings(false, ChangeMaskOf(argument));
    ColorSideControls();
    FillFormLists();
    // Asked for last, when the form already reflects the new settings.
    RequestQuoteAgain();
}
