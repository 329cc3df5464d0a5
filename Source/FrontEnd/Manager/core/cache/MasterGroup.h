// A master group of accounts with its member risk items (pointers into the
// cache's per-account map). The group risk subsystem grows its totals and
// its file line.
#pragma once

#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"

class CMasterGroup {
public:
    CMasterGroup() = default;
    CMasterGroup(const CMasterGroup&) = delete;
    CMasterGroup& operator=(const CMasterGroup&) = delete;
    virtual ~CMasterGroup() = default;

    void Clear()
    {
        Name.Empty();
        Kind = 0;
        MemberNames.RemoveAll();
        MemberItems.RemoveAll();
    }

    CString Name;
    int Kind = 0;
    CStringList MemberNames;
    CList<CItemInfo*, CItemInfo*> MemberItems; // not owned
};
