// Broadcasts of the frame protocol that reach only some windows: a spread's
// new value goes to the windows that show the spread.
#include "FrontEnd/Manager/core/app/AppServices.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/SpreadInfo.h"

#include <algorithm>
#include <vector>

void CAppServices::BroadcastSpreadChanged(CSpreadInfo& spread)
{
    // A window that closes inside its call may take the spread with it (the
    // last window out frees it): the walk goes by tokens and by name.
    const CString name = spread.Name;
    std::vector<int> tokens;
    for (const CBaseFrame* window : spread.Windows)
        tokens.push_back(CGlobal::FrameIdOf(window));
    for (int token : tokens) {
        CSpreadInfo* current = nullptr;
        if (!m_global.Cache.m_mapSpreadInfo.Lookup(name, current) || current == nullptr)
            return;
        CBaseFrame* window = m_global.FindFrameById(token);
        if (window != nullptr
            && std::find(current->Windows.begin(), current->Windows.end(), window) != current->Windows.end())
            window->OnSpreadsChanged(current);
    }
}
