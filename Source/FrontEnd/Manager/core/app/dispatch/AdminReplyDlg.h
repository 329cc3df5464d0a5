// What the dispatcher needs of an administration dialog (commissions,
// account allocations, trade points, hard- and easy-to-borrow lists,
// newsletters, destinations): the one call with which it takes a reply or
// an update while it is open. The main frame points to each open one.
#pragma once

class CBaseMsg;

class CAdminReplyDlg {
public:
    virtual ~CAdminReplyDlg() = default;
    virtual void TakeReply(CBaseMsg& reply) = 0;
};
