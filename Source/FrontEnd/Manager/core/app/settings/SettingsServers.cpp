// CSettings: the directory server rotation, the title label of several
// instances and the name of the last-state file.
#include "FrontEnd/Manager/core/app/settings/Settings.h"

#include "FrontEnd/Manager/core/app/settings/SettingsStrings.h"
#include "FrontEnd/Manager/core/app/settings/SettingsSupport.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"

#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <vector>

namespace {

constexpr LPCTSTR ServersFile = _T(".\\$QelScsd.dat");
constexpr LPCTSTR ValuesIni = _T(".\\$QelValues.ini");
constexpr UINT IdsUnableToOpen = 2935; // "Unable to open %s."

} // namespace

// --- Directory servers ------------------------------------------------------------

bool CSettings::LoadServerList()
{
    CSettingsHost& host = Hosted();
    if (host.DirectConnect())
        return true;
    CStringList* servers = host.ServerList();
    std::vector<CString> lines;
    const bool read = ReadUnicodeTextLines(ServersFile, lines);
    if (servers)
        servers->RemoveAll();
    for (CString& line : lines) {
        line.Trim();
        if (!line.IsEmpty() && servers)
            servers->AddTail(line);
    }
    // A file without a server is as good as none: the login could not start.
    if (!read || !servers || servers->IsEmpty()) {
        CString text;
        text.Format(LoadResString(IdsUnableToOpen).GetString(), ServersFile);
        host.ShowError(text);
        host.CloseProgram();
        return false;
    }
    const int n = static_cast<int>(servers->GetCount());
    if (RandomIndex) {
        DirIndex = RandomIndex(n) % n;
    } else {
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        DirIndex = std::rand() % n;
    }
    if (DirIndex < 0)
        DirIndex += n;
    return true;
}

bool CSettings::SelectNextServer()
{
    if (m_selectBusy)
        return true;
    m_selectBusy = true;
    CSettingsHost& host = Hosted();
    const CStringList* servers = host.ServerList();
    const int n = servers ? static_cast<int>(servers->GetCount()) : 0;
    if (n == 0) {
        m_selectBusy = false;
        return true;
    }
    if (++DirAttempts > n && !host.Tarnwick()) {
        host.ReportServersExhausted();
        host.CloseProgram();
        m_selectBusy = false;
        return false;
    }
    DirIndex = (DirIndex + 1) % n;
    const POSITION pos = servers->FindIndex(DirIndex);
    const CString line = pos ? servers->GetAt(pos) : CString();
    // "%[^,],%u": the host up to the comma; a port that does not parse leaves
    // the previous one, and a line that starts with the comma reads nothing.
    const int comma = line.Find(L',');
    if (comma < 0) {
        SetConnectHost(line);
    } else if (comma > 0) {
        SetConnectHost(line.Left(comma));
        const CString number = line.Mid(comma + 1);
        wchar_t* end = nullptr;
        const unsigned long port = std::wcstoul(number.GetString(), &end, 10);
        if (end != number.GetString())
            ConnectPort = static_cast<UINT>(port);
    }
    m_selectBusy = false;
    return true;
}

// --- Title label and last-state file ---------------------------------------------

void CSettings::LoadTitleLabel()
{
    CSettingsHost& host = Hosted();
    TitleLabel = host.LabelSwitch();
    if (!host.MultiSwitch())
        return;
    if (TitleLabel.IsEmpty()) {
        // No login has run yet: the connect server named on the command
        // line, else the endpoint as it stands.
        CString server = host.CommandLineServerHost();
        UINT port = host.CommandLineServerPort();
        if (server.IsEmpty()) {
            server = ConnectHost;
            port = ConnectPort;
        }
        CString section;
        section.Format(_T("CS,%s,%u"), server.GetString(), port);
        TCHAR buffer[512];
        ReadProfileValue(section, _T("TitleLabel"), _T(""), buffer, 512, ValuesIni);
        TitleLabel = buffer[0] ? CString(buffer) : section;
    }
    if (qel::settings::SectionData(TitleLabel, ValuesIni)[0] == 0) {
        for (const CString& name : qel::settings::SectionNames(ValuesIni)) {
            if (GetPrivateProfileString(name, _T("TitleLabel"), _T(""), ValuesIni) != TitleLabel)
                continue;
            WritePrivateProfileSection(TitleLabel, qel::settings::SectionData(name, ValuesIni).data(), ValuesIni);
            break;
        }
    }
    auto color = [&](LPCTSTR key, COLORREF system) {
        CString def;
        def.Format(_T("%d %d %d"), GetRValue(system), GetGValue(system), GetBValue(system));
        TCHAR buffer[512];
        return GetPrivateProfileColor(TitleLabel, key, def, buffer, 512, ValuesIni);
    };
    ActiveColor = color(_T("ActiveColor"), GetSysColor(COLOR_ACTIVECAPTION));
    InactiveColor = color(_T("InactiveColor"), GetSysColor(COLOR_INACTIVECAPTION));
}

CString CSettings::GetLastIniName(const CString& plainName)
{
    CSettingsHost& host = Hosted();
    const CString label = FileSafeLabel(TitleLabel);
    if (!host.MultiSwitch() || label.IsEmpty())
        return _T(".\\$QelLast.ini");
    CString name;
    name.Format(LoadResString(SettingsIds::LabelledLastIni).GetString(), label.GetString());
    if (GetFileAttributes(name) == INVALID_FILE_ATTRIBUTES)
        CopyFile(plainName, name, TRUE); // a failed copy: the first write makes the file
    return name;
}
