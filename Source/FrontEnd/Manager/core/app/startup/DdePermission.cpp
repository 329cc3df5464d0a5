#include "FrontEnd/Manager/core/app/Global.h"

#include "Platform/Core/NamedMutex.h"

namespace {
// Features: the station may use the DDE server.
constexpr int DdeRight = 0x4;
// The DDE server program holds this name while it runs.
constexpr LPCTSTR DdeServerMutex = _T("Velmora DDE Server");
} // namespace

void CGlobal::CheckDdePermission()
{
    if (StationCfg.Features & DdeRight)
        return;
    if (HANDLE mutex = OpenMutex(MUTEX_ALL_ACCESS, FALSE, DdeServerMutex)) {
        CloseDdeServer();
        CloseHandle(mutex);
    }
}
