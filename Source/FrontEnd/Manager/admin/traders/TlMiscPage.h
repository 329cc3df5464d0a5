// CTlMiscPage: the trader settings sheet's "Permissions" page (1957), the
// trade, order, ActiveX, Summit, risk and further permissions, each one bit
// of the station's permission words; the server-stop box only where the
// connect server offers server stops.
#pragma once

#include "FrontEnd/Manager/admin/traders/TlPageBits.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "Platform/Gui/PropertySheet.h"

class CStationItem;
class CTraderListView;

class CTlMiscPage : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 1957;
    enum : int { IdServerStop = 1844, IdSubscription = 2395, IdLimitsText = 2397 };
    static std::span<const traderlist::CBitBox> Boxes();

    CTlMiscPage(CTraderListView* view, const CStationItem* record);

    BOOL OnInitDialog() override;
    // The values of a record (the General page's import).
    void LoadFrom(const CStationItem& record);
    void FillRequest(CStationSettingFields& request) const;

    const CStationItem* Record;
    std::vector<int> Checks;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnUpdateLimitsText(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CQelEdit m_limitsText;
};
