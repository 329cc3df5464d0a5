#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/dialogs/ProfileDlg.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/StationMsgs.h"

namespace {
constexpr int ProfileMsgVersion = 556;
constexpr int ProfileFields = 0x1;
} // namespace

void CGlobal::EditProfile(bool firstTime)
{
    // The dialog starts from the profile the station configuration last
    // brought, so that a trader who changes one field sends the others as
    // they were.
    CStationCfg& station = StationCfg;
    CProfileDlg dialog;
    dialog.Mandatory = firstTime;
    dialog.Name = station.Name;
    dialog.Email = station.Email;
    dialog.City = station.City;
    dialog.State = station.State;
    dialog.Country = station.Country;
    dialog.Street = station.Street;
    dialog.ZipCode = station.ZipCode;
    if (DoModalDialog(&dialog, true) != IDOK)
        return;
    station.Name = dialog.Name;
    station.Email = dialog.Email;
    station.City = dialog.City;
    station.State = dialog.State;
    station.Country = dialog.Country;
    station.Street = dialog.Street;
    station.ZipCode = dialog.ZipCode;
    if (ServerSocket == nullptr)
        return;
    CStationMaintRqstMsg request;
    request.MsgVersion = ProfileMsgVersion;
    request.Action = 'C';
    request.Station = CStringA(CmdLine.m_strPid);
    request.Name = CStringA(dialog.Name);
    request.Email = CStringA(dialog.Email);
    request.City = CStringA(dialog.City);
    request.State = CStringA(dialog.State);
    request.Country = CStringA(dialog.Country);
    request.Street = CStringA(dialog.Street);
    request.ZipCode = CStringA(dialog.ZipCode);
    request.UpdateFields |= ProfileFields;
    ServerSocket->SetSourceInfo(&request);
    request.OriginPid = CStringA(CmdLine.m_strOriginPid);
    request.OriginHostName = request.SourceHostName;
    request.OriginIp = request.SourceIp;
    request.SourceThreadId = RequesterId;
    SendToServer(&request);
}
