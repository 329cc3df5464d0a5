// The cache's master group events, told to every frame, the copy of its
// group risk logs, and the load of the groups under this instance's name.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MasterGroup.h"
#include "FrontEnd/Messages/LogMsgs.h"

void CGlobal::ConnectMasterGroupEvents()
{
    Cache.MasterGroupEvent = [this](const CMasterGroup& group, int code) {
        CString name = group.Name;
        Services.BroadcastRiskItemEvent(&name, const_cast<CMasterGroup*>(&group), static_cast<WORD>(code));
    };
    Cache.MasterGroupsLoadedHook = [this] { Services.BroadcastMasterGroupsLoaded(); };
    Cache.CopyLogItem = [](CLogItem& item, const CLogMsg& log) { CopyLogToItem(&item, &log); };
}

void CGlobal::LoadMasterGroups()
{
    // Known only once the command line and the title label are read.
    Cache.MultiInstance = CmdLine.Multi;
    Cache.InstanceName = Settings.TitleLabel;
    Cache.LoadMasterGroups();
}
