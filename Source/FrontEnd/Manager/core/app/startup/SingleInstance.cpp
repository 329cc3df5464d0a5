#include "FrontEnd/Manager/core/app/startup/SingleInstance.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/NamedMutex.h"
#include "Platform/Core/Profile.h"

namespace {
constexpr LPCTSTR kSection = _T("SpecialValues");
constexpr LPCTSTR kMultiKey = _T("Multi");
} // namespace

CSingleInstance::~CSingleInstance()
{
    Release();
}

bool CSingleInstance::Claim(bool multi, LPCTSTR valuesIni, Actions actions, LPCTSTR name)
{
    if (multi) {
        WritePrivateProfileString(kSection, kMultiKey, _T("1"), valuesIni);
        return true;
    }
    HANDLE mutex = CreateMutex(nullptr, FALSE, name);
    if (mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        qel::CInstanceChannel::Send(name, RestoreCommand);
        return false;
    }
    m_mutex = mutex;
    WritePrivateProfileString(kSection, kMultiKey, nullptr, valuesIni);
    if (m_mutex == nullptr)
        return true; // no folder for the mutex: run, as one instance cannot be told apart
    auto log = actions.Log;
    m_channel.Listen(
        name,
        [actions](const std::string& command) {
            if (command == RestoreCommand && actions.Restore)
                actions.Restore();
            else if (command == ShutdownCommand && actions.Shutdown)
                actions.Shutdown();
            else if (actions.Log)
                actions.Log(CString(_T("Unknown instance command ignored: ")) + qel::Utf8ToWide(command.c_str()));
        },
        [log](const std::string& why) {
            if (log)
                log(CString(_T("Instance channel ")) + qel::Utf8ToWide(why.c_str()));
        });
    return true;
}

void CSingleInstance::Release()
{
    m_channel.Close();
    if (m_mutex != nullptr) {
        CloseHandle(m_mutex);
        m_mutex = nullptr;
    }
}
