// CSettings: the order-entry lists, route maps, destination map, tab
// orders, account aliases, and the swipe and multi-destination lists with
// the swipe destination maps.
//
// What a save rewrites whole (routes, aliases, the three lists, the swipe
// and multi lists, the destination map) is read whole, however long, and a
// line that is not "key=value" with both parts present is skipped, so that
// one bad line loses nothing at the next save.
#include "FrontEnd/Manager/core/app/settings/TabOrderText.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"

#include "FrontEnd/Manager/core/app/settings/SettingsStrings.h"
#include "FrontEnd/Manager/core/app/settings/SettingsSupport.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Collections.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

constexpr LPCTSTR GlobalIni = _T(".\\$QelGlobal.ini");

// The "key=value" lines of a section with both parts present, split at the
// first "="; others are skipped.
template <class F> void ForEachPair(LPCTSTR section, LPCTSTR file, F&& take)
{
    for (const CString& line : qel::settings::SectionLines(section, file)) {
        const int eq = line.Find(L'=');
        if (eq <= 0 || eq == line.GetLength() - 1)
            continue;
        take(line.Left(eq), line.Mid(eq + 1));
    }
}

// A key of `map` that equals `name` but for case (and is not `name`
// itself); empty when there is none.
template <class Map> CString KeyDifferingInCase(const Map& map, const CString& name)
{
    for (const CString& key : qel::SortedKeys(map))
        if (key != name && key.CompareNoCase(name) == 0)
            return key;
    return CString();
}

// The file's keys are the same for names that differ only in case: a later
// entry of such a name replaces the earlier one, as a later entry of the
// same name does, and the log says so.
void LogCaseReplaced(CSettingsHost& host, LPCTSTR section, const CString& later, const CString& earlier)
{
    CString text;
    text.Format(_T("%s: \"%s\" replaces \"%s\": names that differ only in case are one entry of the file"),
                section, later.GetString(), earlier.GetString());
    host.WriteLog(text);
}

// The text of a string id in English (the program's own table) and in the
// current language module.
CString EnglishText(UINT id)
{
    const wchar_t* text = qel::gui::res::FindStringInModule(AfxGetInstanceHandle(), id);
    return text ? CString(text) : CString();
}

// Removes the first entry that is the English or the current language's
// text of `id`: a list saved under another language loses the refused
// entries too.
// `withheld`, when given, gets the entry removed.
void RemoveText(CStringList& list, UINT id, CStringList* withheld = nullptr)
{
    const CString local = LoadResString(id);
    const CString english = EnglishText(id);
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr; list.GetNext(pos)) {
        const CString& entry = list.GetAt(pos);
        if ((!local.IsEmpty() && entry == local) || (!english.IsEmpty() && entry == english)) {
            if (withheld != nullptr)
                withheld->AddTail(entry);
            list.RemoveAt(pos);
            return;
        }
    }
}
void RemoveText(CStringList& list, LPCTSTR text, CStringList* withheld = nullptr)
{
    if (POSITION pos = list.Find(text)) {
        if (withheld != nullptr)
            withheld->AddTail(list.GetAt(pos));
        list.RemoveAt(pos);
    }
}

void FillList(CStringList& list, std::initializer_list<UINT> ids)
{
    list.RemoveAll();
    for (UINT id : ids)
        list.AddTail(LoadResString(id));
}

void FillList(CStringList& list, std::initializer_list<LPCTSTR> texts)
{
    list.RemoveAll();
    for (LPCTSTR text : texts)
        list.AddTail(text);
}

// A stored list replaces the built-in one when it holds anything; true
// when it did.
bool TakeStored(CStringList& list, LPCTSTR key, LPCTSTR file)
{
    const CString stored = GetPrivateProfileString(_T("OES-PriceTypes"), key, _T(""), file);
    CStringList tokens;
    StringToList(stored, tokens);
    if (tokens.IsEmpty())
        return false;
    list.RemoveAll();
    list.AddTail(&tokens);
    return true;
}

// The text a list is saved as: its entries, then the stored entries that the
// station's rights withheld from it.
CString StoredText(const CStringList& list, const CStringList& withheld)
{
    CStringList all;
    for (const CStringList* from : {&list, &withheld}) {
        for (POSITION pos = from->GetHeadPosition(); pos != nullptr;) {
            const CString& entry = from->GetNext(pos);
            if (from == &list || all.Find(entry) == nullptr)
                all.AddTail(entry);
        }
    }
    return ListToString(all);
}

void LogRefusedList(CSettingsHost& host, LPCTSTR section, const CString& name)
{
    CString text;
    text.Format(_T("%s: a list whose name the file cannot carry is skipped: \"%s\""), section, name.GetString());
    host.WriteLog(text);
}

// The name under which a list of `map` is written: a multi group's key
// without its one pair of brackets. Empty when the key has no such pair.
CString StoredListName(const CString& key, bool brackets)
{
    if (!brackets)
        return key;
    const int n = key.GetLength();
    return n >= 2 && key[0] == L'[' && key[n - 1] == L']' ? key.Mid(1, n - 2) : CString();
}

// Reads one section of lists, "name=dest,dest", each under its name
// (bracketed for the multi groups).
void ReadLists(CSettingsHost& host, LPCTSTR section, CSettings::CListMap& map, bool brackets)
{
    for (const CString& line : qel::settings::SectionLines(section, GlobalIni)) {
        const int eq = line.Find(L'=');
        if (eq <= 0)
            continue;
        if (!CSettings::IsStorableListName(line.Left(eq))) {
            LogRefusedList(host, section, line.Left(eq));
            continue;
        }
        auto* list = new CStringList(10);
        // Trimmed as the profile trims a value, also where a NUL cut it.
        CString value = line.Mid(eq + 1);
        StringToList(value.Trim(), *list);
        const CString name = brackets ? _T("[") + line.Left(eq) + _T("]") : line.Left(eq);
        CStringList* old = nullptr;
        if (const CString earlier = KeyDifferingInCase(map, name); !earlier.IsEmpty()) {
            LogCaseReplaced(host, section, StoredListName(name, brackets), StoredListName(earlier, brackets));
            map.Lookup(earlier, old);
            map.RemoveKey(earlier);
            delete old;
            old = nullptr;
        }
        if (map.Lookup(name, old))
            delete old;
        map.SetAt(name, list);
    }
}

// Rewrites a section of lists in one write, in the order of their names. A
// name the file cannot carry, or one that differs from a name before it
// only in case (the file's keys are the same then), is skipped and logged.
BOOL WriteLists(CSettingsHost& host, LPCTSTR section, const CSettings::CListMap& map, bool brackets)
{
    qel::CProfileBatch batch;
    BOOL ok = WriteProfileValue(section, nullptr, nullptr, GlobalIni);
    std::vector<CString> written;
    for (const CString& key : qel::SortedKeys(map)) {
        const CString name = StoredListName(key, brackets);
        const bool taken = std::any_of(written.begin(), written.end(),
                                       [&](const CString& w) { return w.CompareNoCase(name) == 0; });
        if (!CSettings::IsStorableListName(name)) {
            LogRefusedList(host, section, key);
            continue;
        }
        if (taken) {
            CString text;
            text.Format(_T("%s: the list \"%s\" is not saved: its name differs from another list's only in case"),
                        section, name.GetString());
            host.WriteLog(text);
            continue;
        }
        CStringList* list = nullptr;
        map.Lookup(key, list);
        written.push_back(name);
        ok = WriteProfileValue(section, name, ListToString(*list), GlobalIni) && ok;
    }
    return batch.Commit() && ok;
}

} // namespace

// --- Tab orders ---------------------------------------------------------------

namespace qel::settings {

bool ParseTabOrder(const CString& text, int (&table)[TabOrderPairs][2])
{
    for (auto& entry : table)
        entry[0] = entry[1] = -1;
    CString rest = text;
    if (rest.IsEmpty())
        return false;
    int taken = 0;
    // "number_flag," entries; a piece without "_" is skipped, a last piece
    // without its comma is not read, and an empty piece ends the list.
    for (int comma; taken < TabOrderPairs && (comma = rest.Find(L',')) > 0; rest = rest.Mid(comma + 1)) {
        const CString piece = rest.Left(comma);
        const int bar = piece.Find(L'_');
        if (bar <= 0)
            continue;
        table[taken][0] = ParseInt(qel::WideToAnsi(piece.Left(bar)).GetString());
        table[taken][1] = ParseInt(qel::WideToAnsi(piece.Mid(bar + 1)).GetString());
        ++taken;
    }
    return true;
}

CString TabOrderToText(const int (&table)[TabOrderPairs][2])
{
    CString text;
    for (const auto& entry : table)
        if (entry[0] >= 0 && entry[1] >= 0) {
            CString item;
            item.Format(_T("%d_%d,"), entry[0], entry[1]);
            text += item;
        }
    return text;
}

} // namespace qel::settings

bool CSettings::LoadTabOrder(LPCTSTR section, LPCTSTR defaultText, int (&table)[TabOrderEntries][2])
{
    TCHAR buffer[512];
    ReadProfileValue(section, _T("TabOrder"), defaultText, buffer, 512, LastIni());
    static_assert(TabOrderEntries == qel::settings::TabOrderPairs);
    return qel::settings::ParseTabOrder(buffer, table);
}

namespace {
void FillFree(int (&table)[CSettings::TabOrderEntries][2], int entry, int control)
{
    int* slot = table[entry - 1];
    if (slot[0] == -1 && slot[1] == -1) {
        slot[0] = control;
        slot[1] = 0;
    }
}
} // namespace

void CSettings::LoadLevelOneTabOrder()
{
    // A stored empty order stays free; controls added later join disabled.
    if (!LoadTabOrder(_T("OES-LevelOne"), _T("0_1,1_1,2_1,3_1,4_1,5_1,19_1,20_1,7_1,8_1,9_1,10_1,6_1,11_1,12_1,"),
                      LevelOneTabOrder))
        return;
    FillFree(LevelOneTabOrder, 14, 19);
    FillFree(LevelOneTabOrder, 15, 20);
    FillFree(LevelOneTabOrder, 16, 24);
}

void CSettings::LoadLevelTwoTabOrder()
{
    if (!LoadTabOrder(_T("OES-LevelTwo"),
                      _T("2_1,4_1,12_1,3_1,1_1,5_1,9_1,13_1,10_1,14_1,18_1,17_1,16_1,15_1,21_1,19_1,20_1,"),
                      LevelTwoTabOrder))
        return;
    const int controls[] = {19, 20, 21, 23, 24, 22};
    for (int i = 0; i < 6; ++i)
        FillFree(LevelTwoTabOrder, 15 + i, controls[i]);
}

// --- Routes, destination map, aliases ----------------------------------------

void CSettings::LoadRoutes()
{
    const CString file = LastIni();
    LevelTwoRoutes.RemoveAll();
    ForEachPair(_T("OES-Routes"), file, [&](const CString& k, const CString& v) { LevelTwoRoutes.SetAt(k, v); });
    OoeRoutes.RemoveAll();
    ForEachPair(_T("OES-OoeRoutes"), file, [&](const CString& k, const CString& v) { OoeRoutes.SetAt(k, v); });
}

void CSettings::LoadDestMap()
{
    DestMap.RemoveAll();
    DestMapList.RemoveAll();
    CString rest = GetPrivateProfileString(_T("OES-QuickOE"), _T("DestMap"), _T(""), LastIni());
    for (int comma; (comma = rest.Find(L',')) >= 0; rest = rest.Mid(comma + 1)) {
        const CString piece = rest.Left(comma);
        const int bar = piece.Find(L'_');
        if (bar <= 0)
            continue;
        DestMap.SetAt(piece.Left(bar), piece.Mid(bar + 1));
        DestMapList.AddTail(piece.Mid(bar + 1));
    }
}

void CSettings::LoadAccountAliases()
{
    AcctAliases.RemoveAll();
    ForEachPair(_T("AcctAlias"), GlobalIni, [&](const CString& k, const CString& v) {
        if (const CString earlier = KeyDifferingInCase(AcctAliases, k); !earlier.IsEmpty()) {
            LogCaseReplaced(Hosted(), _T("AcctAlias"), k, earlier);
            AcctAliases.RemoveKey(earlier);
        }
        AcctAliases.SetAt(k, v);
    });
}

BOOL CSettings::SaveAccountAliases()
{
    qel::CProfileBatch batch;
    BOOL ok = WriteProfileValue(_T("AcctAlias"), nullptr, nullptr, GlobalIni);
    std::vector<CString> written;
    for (const CString& account : qel::SortedKeys(AcctAliases)) {
        CString alias;
        AcctAliases.Lookup(account, alias);
        if (account.IsEmpty() || alias.IsEmpty())
            continue;
        // One key of the file for names that differ only in case: the
        // second would overwrite the first.
        if (std::any_of(written.begin(), written.end(), [&](const CString& w) { return w.CompareNoCase(account) == 0; })) {
            CString text;
            text.Format(_T("AcctAlias: the alias of \"%s\" is not saved: the account differs from another only in case"),
                        account.GetString());
            Hosted().WriteLog(text);
            continue;
        }
        written.push_back(account);
        ok = WritePrivateProfileString(_T("AcctAlias"), account, alias, GlobalIni) && ok;
    }
    return batch.Commit() && ok;
}

CString CSettings::GetAccountAlias(const CString& account) const
{
    CString alias;
    return AcctAliases.Lookup(account, alias) ? alias : CString();
}

// --- Order-entry lists --------------------------------------------------------

void CSettings::LoadOrderEntryLists()
{
    using namespace SettingsIds;
    CSettingsHost& host = Hosted();
    static const CStationCfg none;
    const CStationCfg& station = host.Station() ? *host.Station() : none;
    const bool closing = (station.Features3 & 0x40000) != 0;
    const bool region = (station.RegionFlags & 8) != 0;
    const CString file = LastIni();
    // What the rights remove from a stored list is kept for the next save,
    // so that a list the station refuses (whole or in part) is not written
    // back as less, or as nothing, which would read back as the built-in
    // list. The built-in lists' refused entries are not kept.
    PriceListWithheld.RemoveAll();
    TypeListWithheld.RemoveAll();
    TifListWithheld.RemoveAll();

    FillList(PriceList, {Last, Bid, Ask, MidBA, Mkt, MktClo, Peg, YClo, OpB, OpA, Mtl, Clo});
    CStringList* withheld = TakeStored(PriceList, _T("Prices"), file) ? &PriceListWithheld : nullptr;
    if (!closing) {
        RemoveText(PriceList, MktClo, withheld);
        RemoveText(PriceList, Clo, withheld);
    }
    if (!region) {
        RemoveText(PriceList, Mtl, withheld);
        RemoveText(PriceList, Clo, withheld);
    }

    FillList(TypeList, {Stp, StpLmt, Clo, SStp, SStpLmt, TStp});
    withheld = TakeStored(TypeList, _T("Types"), file) ? &TypeListWithheld : nullptr;
    if (!closing)
        RemoveText(TypeList, Clo, withheld);
    if (!(station.Features5 & 0x80)) {
        RemoveText(TypeList, Stp, withheld);
        RemoveText(TypeList, StpLmt, withheld);
    }
    if (!(station.Features & 0x100) && host.LoginFlagsBit0()) {
        RemoveText(TypeList, SStp, withheld);
        RemoveText(TypeList, SStpLmt, withheld);
    }
    if (!(station.Features & 0x10000))
        RemoveText(TypeList, TStp, withheld);

    const bool norcastle = host.Norcastle();
    if (norcastle)
        FillList(TifList, {_T("DAY"), _T("OPG"), _T("IOC"), _T("GTC"), _T("GTX"), _T("NOW"), _T("FOK")});
    else
        FillList(TifList, {_T("DAY"), _T("OPG"), _T("IOC"), _T("GTC"), _T("GTX"), _T("EXT"), _T("NOW"), _T("FOK")});
    TifList.AddTail(LoadResString(Gtd));
    withheld = TakeStored(TifList, _T("Tifs"), file) ? &TifListWithheld : nullptr;
    // The brand is no right of the station: its EXT is dropped for good.
    if (norcastle)
        RemoveText(TifList, _T("EXT"));
    if (!(station.Features & 0x20)) {
        RemoveText(TifList, _T("GTC"), withheld);
        RemoveText(TifList, _T("GTX"), withheld);
    }
    if (!(station.Features4 & 0x20000000))
        RemoveText(TifList, _T("OPG"), withheld);
    if (!region)
        RemoveText(TifList, Gtd, withheld);
}

BOOL CSettings::SaveOrderEntryLists()
{
    const CString file = LastIni();
    qel::CProfileBatch batch;
    BOOL ok = WriteProfileValue(_T("OES-PriceTypes"), _T("Prices"), StoredText(PriceList, PriceListWithheld), file);
    ok = WriteProfileValue(_T("OES-PriceTypes"), _T("Types"), StoredText(TypeList, TypeListWithheld), file) && ok;
    ok = WriteProfileValue(_T("OES-PriceTypes"), _T("Tifs"), StoredText(TifList, TifListWithheld), file) && ok;
    return batch.Commit() && ok;
}

// --- Swipe and multi-destination lists ----------------------------------------

bool CSettings::IsStorableListName(const CString& name)
{
    if (name.IsEmpty() || name[0] == L';' || iswspace(name[0]) || iswspace(name[name.GetLength() - 1]))
        return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t c = name[i];
        if (c == L'[' || c == L']' || c == L'=' || c == 0 || c == L'\r' || c == L'\n')
            return false;
    }
    return true;
}

CStringList* CSettings::FindSwipeList(const CString& name, wchar_t instrument) const
{
    CStringList* list = nullptr;
    if (name.IsEmpty() || !SwipeLists.Lookup(instrument == L'O' ? name + _T("_^") : name, list))
        return nullptr;
    return list;
}

CStringList* CSettings::FindMultiList(const CString& name, wchar_t instrument) const
{
    CStringList* list = nullptr;
    if (name.IsEmpty() || !(instrument == L'O' ? OptMultiLists : MultiLists).Lookup(name, list))
        return nullptr;
    return list;
}

void CSettings::ClearSwipeLists() { qel::settings::DeleteValues(SwipeLists); }

void CSettings::ClearMultiLists()
{
    qel::settings::DeleteValues(MultiLists);
    qel::settings::DeleteValues(OptMultiLists);
}

void CSettings::ClearSwipeDestMaps() { qel::settings::DeleteValues(SwipeDestMaps); }

void CSettings::LoadSwipeLists()
{
    ClearSwipeLists();
    const CString file = LastIni();
    ReadLists(Hosted(), _T("OES-SwipeLists"), SwipeLists, false);
    if (SwipeLists.IsEmpty()) {
        TCHAR buffer[1024];
        ReadProfileValue(_T("OES-Misc"), _T("SwipeDests"), _T(""), buffer, 1024, file);
        if (buffer[0] != 0) {
            const CString name = LoadResString(SettingsIds::Default);
            auto* list = new CStringList(10);
            StringToList(buffer, *list);
            SwipeLists.SetAt(name, list);
            SaveSwipeLists();
            DefSwipe = name;
        }
    }
    WritePrivateProfileString(_T("OES-Misc"), _T("SwipeDests"), nullptr, file);
    BuildSwipeDestMaps();
}

BOOL CSettings::SaveSwipeLists() { return WriteLists(Hosted(), _T("OES-SwipeLists"), SwipeLists, false); }

void CSettings::LoadMultiLists()
{
    ClearMultiLists();
    const CString file = LastIni();
    bool save = false;
    auto carry = [&](LPCTSTR section, LPCTSTR oldSection, LPCTSTR oldKey, CListMap& map) {
        ReadLists(Hosted(), section, map, true);
        if (!map.IsEmpty())
            return;
        TCHAR buffer[1024];
        ReadProfileValue(oldSection, oldKey, _T(""), buffer, 1024, file);
        if (buffer[0] == 0)
            return;
        auto* list = new CStringList(10);
        StringToList(buffer, *list);
        map.SetAt(_T("[MULTI]"), list);
        WritePrivateProfileString(oldSection, oldKey, nullptr, file);
        save = true;
    };
    carry(_T("OES-MultiLists"), _T("OES-General"), _T("MultiDests"), MultiLists);
    carry(_T("OES-OptMultiLists"), _T("OES-Ooe"), _T("OptMultiDests"), OptMultiLists);
    if (save)
        SaveMultiLists();
}

BOOL CSettings::SaveMultiLists()
{
    qel::CProfileBatch batch;
    BOOL ok = WriteLists(Hosted(), _T("OES-MultiLists"), MultiLists, true);
    ok = WriteLists(Hosted(), _T("OES-OptMultiLists"), OptMultiLists, true) && ok;
    return batch.Commit() && ok;
}

void CSettings::BuildSwipeDestMaps()
{
    using namespace SettingsIds;
    ClearSwipeDestMaps();
    CSettingsHost& host = Hosted();
    for (POSITION pos = SwipeLists.GetStartPosition(); pos != nullptr;) {
        CString name;
        CStringList* list = nullptr;
        SwipeLists.GetNextAssoc(pos, name, list);
        CMapStringToString* map = nullptr;
        if (!SwipeDestMaps.Lookup(name, map)) {
            map = new CMapStringToString;
            SwipeDestMaps.SetAt(name, map);
        }
        const wchar_t instrument = name.Find(_T("_^")) >= 0 ? L'O' : L'E';
        for (POSITION d = list->GetHeadPosition(); d != nullptr;) {
            const CString& dest = list->GetNext(d);
            const CString real = host.RealDestination(dest, instrument);
            std::vector<UINT> codes;
            if (real == LoadResString(Arca) || real == LoadResString(ArcaEq))
                codes = {Arca, Psex};
            else if (real == LoadResString(Nsdq))
                codes = {Nsdq, Cinx, Nasd, Size, Naqs, Adfn, Brut};
            else if (real == LoadResString(NyAm))
                codes = {Nyse, Amex};
            if (codes.empty()) {
                map->SetAt(real, dest);
                continue;
            }
            for (UINT code : codes)
                map->SetAt(LoadResString(code), dest);
        }
    }
}
