// What the settings dialogs' tests share: a settings host whose data cache
// holds the destinations a test names, and the entries of a combo box.
#pragma once

#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "Platform/Gui/StdCtrl.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct CTestDest {
    const char* name;
    char type, instrument;
};

class CDestHost : public CSettingsHost {
public:
    explicit CDestHost(std::initializer_list<CTestDest> dests)
    {
        for (const CTestDest& d : dests)
            AddDest(d.name, d.type, d.instrument);
    }
    void AddDest(const char* name, char type, char instrument = 'E')
    {
        auto* item = new CPropDestItemEx;
        item->Dest = name;
        item->Type = type;
        item->Instrument = instrument;
        cache.m_listPropDest.AddTail(item);
    }
    CBaseCache* Cache() override { return &cache; }
    CBaseCache cache;
};

// The entries a combo lists, in English and under the tests' Portuguese
// language module.
struct CComboChoices {
    UINT combo;
    std::vector<std::wstring> english, portuguese;
};

inline std::vector<std::wstring> Entries(const CComboBox& box)
{
    std::vector<std::wstring> entries;
    for (int i = 0; i < box.GetCount(); ++i) {
        CString text;
        box.GetLBText(i, text);
        entries.push_back(text.GetString());
    }
    return entries;
}

} // namespace
