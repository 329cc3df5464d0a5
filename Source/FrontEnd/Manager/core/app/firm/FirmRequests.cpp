#include "FrontEnd/Manager/core/app/firm/FirmRequests.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/BaseMsg.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinCtrl.h"

#include <cmath>

namespace qel::firm {

namespace {
constexpr UINT IdsNothingSent = 28640;
} // namespace

RequestSender& SenderHook()
{
    static RequestSender hook;
    return hook;
}

bool CanSend()
{
    if (SenderHook())
        return true;
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr && global->ServerSocket != nullptr && global->LoggedIn && !global->DirectoryPhase;
}

bool Send(CBaseMsg& request, DWORD thread)
{
    request.SourceThreadId = static_cast<int>(thread);
    if (SenderHook())
        return SenderHook()(request);
    if (!CanSend())
        return false;
    CGlobal* global = CGlobal::Instance();
    global->ServerSocket->SetSourceInfo(&request);
    request.SourceThreadId = static_cast<int>(thread);
    return global->SendToServer(&request);
}

double EditValue(const CDoubleEdit& edit)
{
    const double scale = std::pow(10.0, edit.GetPrecision() > 0 ? edit.GetPrecision() : 0);
    return std::round(edit.GetValue() * scale) / scale;
}

CString LoggedInTrader()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->CmdLine.m_strPid : CString();
}

CString Text(UINT id, const wchar_t* english)
{
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(english) : text;
}

void ShowNothingSent(CWnd* owner, const CString& caption)
{
    ShowAppMessageBox(owner,
                      Text(IdsNothingSent, L"There is no connection to the connect server: nothing was sent."),
                      caption, MB_ICONWARNING);
}

void InsertColumns(CListCtrl& list, const CListColumn* columns, int count)
{
    for (int i = 0; i < count; ++i)
        list.InsertColumn(i, Text(columns[i].id, columns[i].title), columns[i].format,
                          columns[i].width > 0 ? columns[i].width : 0);
}

void ShowListMenu(CWnd& owner, CListCtrl& list, UINT add, UINT edit, UINT remove, UINT deleteAll)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    const UINT one = list.GetSelectedCount() == 1 ? MF_STRING : MF_STRING | MF_GRAYED;
    menu.AppendMenu(MF_STRING, add, Text(28642, L"Add..."));
    menu.AppendMenu(one, edit, Text(28643, L"Edit..."));
    menu.AppendMenu(one, remove, Text(28644, L"Delete"));
    if (deleteAll != 0)
        menu.AppendMenu(list.GetItemCount() > 0 ? MF_STRING : MF_STRING | MF_GRAYED, deleteAll, Text(28659, L"Delete All"));
    CPoint point;
    GetCursorPos(&point);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, &owner);
}

INT_PTR RunModal(CDialog& dialog)
{
    CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->DoModalDialog(&dialog, true) : dialog.DoModal();
}

INT_PTR RunForm(CDialog& dialog)
{
    CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
}

} // namespace qel::firm
