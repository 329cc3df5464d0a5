#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/dialogs/ProfileDlg.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/StationMsgs.h"

namespace {
constexpr int ProfileMsgVersion = 556;
constexpr int ProfileFields = 0x1;
} // namespace

void CGlobal::EditStationProfile(bool firstTime)
{
    CProfileDlg dialog;
    dialog.Mandatory = firstTime;
    dialog.Name = Profile.Name;
    dialog.Email = Profile.Email;
    dialog.City = Profile.City;
    dialog.State = Profile.State;
    dialog.Country = Profile.Country;
    dialog.Street = Profile.Street;
    dialog.ZipCode = Profile.ZipCode;
    if (DoModalDialog(&dialog, true) != IDOK)
        return;
    Profile = {dialog.Name, dialog.Email, dialog.City, dialog.State, dialog.Country, dialog.Street, dialog.ZipCode};
    if (ServerSocket == nullptr)
        return;
    CStationMaintRqstMsg request;
    request.MsgVersion = ProfileMsgVersion;
    request.Action = 'C';
    request.Station = CStringA(CmdLine.m_strPid);
    request.Name = CStringA(Profile.Name);
    request.Email = CStringA(Profile.Email);
    request.City = CStringA(Profile.City);
    request.State = CStringA(Profile.State);
    request.Country = CStringA(Profile.Country);
    request.Street = CStringA(Profile.Street);
    request.ZipCode = CStringA(Profile.ZipCode);
    request.UpdateFields |= ProfileFields;
    request.SourceHostName = ServerSocket->LocalHostName;
    request.SourceIp = ServerSocket->LocalAddress;
    request.SourcePort = static_cast<int>(ServerSocket->LocalPort);
    request.OriginPid = CStringA(CmdLine.m_strOriginPid);
    request.OriginHostName = ServerSocket->LocalHostName;
    request.OriginIp = ServerSocket->LocalAddress;
    request.SourceThreadId = RequesterId;
    SendToServer(&request);
}
