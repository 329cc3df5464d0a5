// CTlCommPage: the trader settings sheet's "Commission" page (326): the
// commission schedules a trader is billed by, or the groups a manager
// supervises. The available list holds the logged-in administrator's
// schedules, the assigned one the trader's (or the import source's); both
// come from commission list replies.
#pragma once

#include "FrontEnd/Manager/admin/traders/TlAssignLists.h"

class CCommListRplyMsg;
class CStationMaintRqstMsg;

class CTlCommPage : public CTlAssignPage {
public:
    static constexpr UINT TemplateId = 326;
    CTlCommPage(CTlSheetHost* host, const CStationItem* record);

    BOOL OnSetActive() override;
    void OnCommListReply(const CCommListRplyMsg& reply);
    // The General page's import: the source's entries, each once.
    void SetImported(const std::vector<CString>& entries);
    // NoComm and one CommName per assigned entry (none for a super manager).
    void FillRequest(CStationMaintRqstMsg& request) const;

    // Set by the import: the assigned list comes from the import source.
    bool Imported = false;

private:
    // The station of the assigned list when it is the administrator's own:
    // one request then fills both lists.
    bool m_ownStation = false;
    std::vector<CString> m_available, m_assigned;
};
