// The Level I form's lists: accounts, destinations, commissions, prices,
// price types and times in force by the station's rights and the
// order-entry settings, and the form's tab order. Every filler keeps the
// box's text across the refill.
#include "FrontEnd/Manager/trading/ticket/LevelOneLists.h"

#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/StdCtrl.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneDefaults.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/Resource.h"

#include <algorithm>

QEL_USE_RESOURCES(Ticket);

namespace {

// IdsNone is also the anchor LevelOneUpdateFunari searches for, so both must load the same text.
constexpr UINT IdsNone = 2681, IdsNoDelta = 2817, IdsGtd = 5720;
const CString Funari = _T("FUNARI");

bool Contains(const std::vector<CString>& list, const CString& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

} // namespace

std::vector<CString> LevelOneBoxItems(const CComboBox& box)
{
    std::vector<CString> texts;
    for (int i = 0; i < box.GetCount(); ++i) {
        CString text;
        box.GetLBText(i, text);
        texts.push_back(text);
    }
    return texts;
}

// The list starts from its present dropped width, so it can only grow. With a width of 120 and a
// 17 pixel scroll bar, a text of 110 gives 127, while one of 90 leaves 120.
void WidenLevelOneDropList(CWnd& owner, CComboBox& box, const std::vector<CString>& texts)
{
    CDC* dc = owner.GetDC();
    if (dc == nullptr)
        return;
    // Texts are measured in the box's own font; the DC's default font would give other widths.
    CFont* old = box.GetFont() != nullptr ? dc->SelectObject(box.GetFont()) : nullptr;
    int widest = box.GetDroppedWidth();
    const int scroll = GetSystemMetrics(SM_CXVSCROLL);
    for (const CString& text : texts)
        widest = std::max(widest, static_cast<int>(dc->GetTextExtent(text).cx) + scroll);
    // The borrowed font has to leave the DC before the DC is released.
    if (old != nullptr)
        dc->SelectObject(old);
    owner.ReleaseDC(dc);
    box.SetDroppedWidth(static_cast<UINT>(widest));
}

// The map yields its names in no useful order, hence the sort. The record is fetched only because
// GetNextAssoc hands back both halves.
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
    std::sort(names.begin(), names.end());
    return names;
}

// The braces fill LevelOneDestRecord by position: Type becomes Kind and View becomes Enabled. Keep
// this list in step with the struct's field order.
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
    std::vector<CString> texts;
    for (const LevelOneDestRecord& record : records) {
        if (record.Instrument != 'E' && record.Instrument != 'X')
            continue;
        if (record.Dest.IsEmpty() || record.Dest == _T("*") || record.Kind == 'A' || !record.Enabled)
            continue;
        // With symbolRegion 2 a record of region 1 is dropped; with -1 both stay.
        if (symbolRegion != -1 && record.Region != symbolRegion)
            continue;
        texts.push_back(record.Dest);
    }
    // List names follow the single destinations unsorted, and a name already present is not
    // filtered out.
    if (rights.MultiLists())
        texts.insert(texts.end(), multiLists.begin(), multiLists.end());
    if (rights.SmartSwipe())
        texts.push_back(_T("SWIPE"));
    return texts;
}

// The id list below fixes the order of the result; the order of `enabled` has no effect. Words are
// matched by their loaded text, so `enabled` must hold the same resource strings.
std::vector<CString> LevelOnePriceChoices(const std::vector<CString>& enabled, const LevelOneListRights& rights)
{
    std::vector<CString> texts;
    const auto add = [&](UINT id) {
        const CString word = LoadResString(id);
        if (Contains(enabled, word))
            texts.push_back(word);
    };
    for (UINT id : {2702u, 2703u, 2704u, 2879u, 3063u, 2880u, 2705u, 2706u, 2707u})
        add(id);
    // These two words need both the station's bit and a place in `enabled`. A StationByte of 0x0A
    // passes, since 0x0A & 0x8 is 0x8.
    if ((rights.StationByte & 0x8) != 0) {
        add(3065);
        add(3064);
    }
    // Unlike the words above, this one follows the right alone and is not looked up in `enabled`.
    if (rights.SmartSwipe())
        texts.push_back(LoadResString(IdsNoDelta));
    return texts;
}

std::vector<CString> LevelOnePriceTypeChoices(const std::vector<CString>& enabled, const LevelOneListRights& rights)
{
    std::vector<CString> texts;
    // A limited station gets at most one type besides the closing entry, and `enabled` is not
    // consulted for it.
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
        // The server stop types and the one below depend on rights only, so they appear even when
        // `enabled` lacks them.
        if (rights.ServerStops()) {
            texts.push_back(LoadResString(2824));
            texts.push_back(LoadResString(2713));
        }
        if ((rights.Features & 0x10000) != 0)
            texts.push_back(LoadResString(2714));
    }
    texts.push_back(LoadResString(IdsNone));
    return texts;
}

std::vector<CString> LevelOneTifChoices(const std::vector<CString>& allowed, const std::vector<CString>& enabled,
                                        const LevelOneListRights& rights)
{
    // This comes first so that a limited station gets neither the allowed list nor the extra
    // entry.
    if (rights.Limited)
        return {_T("DAY")};
    std::vector<CString> texts = allowed;
    const CString gtd = LoadResString(IdsGtd);
    // The last test keeps the entry from showing twice when `allowed` already has it.
    if ((rights.StationByte & 0x8) != 0 && Contains(enabled, gtd) && !Contains(texts, gtd))
        texts.push_back(gtd);
    return texts;
}

// Works in place and can be repeated on each symbol change: a second call with the same flag
// changes nothing.
void LevelOneUpdateFunari(std::vector<CString>& types, bool japanese)
{
    const auto funari = std::find(types.begin(), types.end(), Funari);
    if (!japanese) {
        // Erasing the end iterator is undefined, so an absent entry has to be skipped.
        if (funari != types.end())
            types.erase(funari);
        return;
    }
    if (funari != types.end())
        return;
    // {A, None} becomes {A, FUNARI, None}. If the anchor is absent, find returns the end and the
    // entry is appended.
    types.insert(std::find(types.begin(), types.end(), LoadResString(IdsNone)), Funari);
}

std::vector<std::pair<int, bool>> LevelOneTabSequence(const int (&table)[30][2],
                                                      const std::function<bool(int index)>& exists)
{
    std::vector<std::pair<int, bool>> sequence;
    // The signs are tested before `exists`, so the callback is not asked about a negative index.
    // {5, 1} gives (5, true), {5, 0} gives (5, false) and {5, -1} is skipped.
    for (const auto& pair : table)
        if (pair[0] >= 0 && pair[1] >= 0 && exists(pair[0]))
            sequence.emplace_back(pair[0], pair[1] == 1);
    return sequence;
}
