// CTlTraineePg: the trader settings sheet's "Trainee" page (1966): the
// restricted "Lite" or "Trainee" mode until an expiry, with its window and
// symbol limits, feature switches and the window kinds allowed.
#pragma once

#include "FrontEnd/Manager/admin/traders/TlPageBits.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "Platform/Gui/PropertySheet.h"

class CStationItem;
class CTraderListView;

class CTlTraineePg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 1966;
    enum : int {
        IdTrainee = 2339, IdMode = 1418, IdExpires = 1845, IdMaxWindowsBox = 2336, IdMaxWindows = 2333,
        IdSymbolLimitBox = 2193, IdSymbolLimit = 2194,
    };
    static constexpr __time64_t SixtyDays = 5184000;
    static std::span<const traderlist::CBitBox> Boxes();

    CTlTraineePg(CTraderListView* view, const CStationItem* record);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void LoadFrom(const CStationItem& record);
    void FillRequest(CStationRecordFields& request) const;

    const CStationItem* Record;
    std::vector<int> Checks;
    int ModeIndex = 1; // 0 "Lite", 1 "Trainee", -1 none
    int MaxWindowsOn = 1;
    int MaxWindows = 2;
    int SymbolLimit = 5;
    __time64_t Expiry = 0;
    bool ExpirySet = true;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnUpdateFeature(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    [[maybe_unused]] CTraderListView* m_view; // the owning view, kept as handed over
    CQelDateTimeCtrl m_expires;
    CQelCombo m_mode;
    CQelEdit m_maxWindows, m_symbolLimit;
};
