// One running Manager per user: the instance that takes the named mutex
// listens beside it; a later start without Multi asks it to come to the front
// and ends. Other programs of the same user ask it to shut down over the same
// channel ("QelAppShutdown").
#pragma once

#include <functional>

#include "Platform/Core/InstanceChannel.h"
#include "Platform/Core/WinTypes.h"

class CSingleInstance {
public:
    static constexpr LPCTSTR MutexName = _T("QelManager-Base");
    static constexpr char RestoreCommand[] = "Restore";
    static constexpr char ShutdownCommand[] = "QelAppShutdown";

    struct Actions {
        std::function<void()> Restore;
        std::function<void()> Shutdown;
        std::function<void(LPCTSTR line)> Log;
    };

    CSingleInstance() = default;
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;
    ~CSingleInstance();

    // With `multi` no mutex is taken and SpecialValues' Multi of `valuesIni`
    // becomes "1". Otherwise false when another instance holds the mutex
    // (it has been asked to restore); on success the key is deleted and the
    // channel listens. `name` is the mutex name (tests give their own).
    bool Claim(bool multi, LPCTSTR valuesIni, Actions actions, LPCTSTR name = MutexName);
    void Release();
    bool HoldsMutex() const { return m_mutex != nullptr; }

private:
    HANDLE m_mutex = nullptr;
    qel::CInstanceChannel m_channel;
};
