// CTlAcctPage: the trader settings sheet's "Accounts" page (331): the
// accounts a trader may trade, or the groups a manager supervises. The
// available list comes from the accounts the program knows, the assigned
// one from the connect server's account reply for the trader.
#pragma once

#include "FrontEnd/Manager/admin/traders/TlAssignLists.h"

class CAcctRplyMsg;
class CStationMaintRqstMsg;

class CTlAcctPage : public CTlAssignPage {
public:
    static constexpr UINT TemplateId = 331;
    CTlAcctPage(CTlSheetHost* host, const CStationItem* record);

    BOOL OnSetActive() override;
    void FillAvailable();
    void OnAcctReply(const CAcctRplyMsg& reply);
    // NoAcct and one Acct per assigned entry (none for a super manager).
    void FillRequest(CStationMaintRqstMsg& request) const;
};
