// CTlProfilePg: the trader settings sheet's "Profile" page (1210): the
// trader's personal, financial and address data. Two address sets
// (physical and mailing) share one place; the state is a list of United
// States codes when the set's country is "United States", else free text.
#pragma once

#include "FrontEnd/Manager/admin/traders/TlSheetHost.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "Platform/Gui/PropertySheet.h"

#include <array>
#include <deque>

class CStationItem;
class CStationMaintRqstMsg;
struct CStationRecordFields;

namespace traderlist {

// One text of the page: its control, its record field and its limit (0:
// none).
struct ProfileText {
    UINT Id;
    CStringA CStationRecordFields::* Field;
    int Limit;
};
constexpr int ProfileTextCount = 27;
extern const std::array<ProfileText, ProfileTextCount> ProfileTexts;
// The 243 countries in their order, "United States" first.
extern const std::array<LPCTSTR, 243> Countries;
// The 51 state codes.
extern const std::array<LPCTSTR, 51> StateCodes;

} // namespace traderlist

class CTlProfilePg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 1210;
    enum : UINT {
        IdDependents = 1018, IdAnnualIncome = 1021, IdLiquidNetWorth = 1026, IdTotalNetWorth = 1027,
        IdControlling = 2350, IdMaritalStatus = 2388, IdEmployment = 2387, IdTimeHorizon = 2390,
        IdPhysical = 2389, IdMailing = 2391,
    };
    // The controls of one address set.
    struct AddressSet {
        UINT Country, Street, City, StateText, StateList, Zip;
    };
    static constexpr AddressSet Physical{1007, 1009, 1005, 1006, 1008, 1143};
    static constexpr AddressSet Mailing{1410, 1022, 1023, 1024, 1025, 1144};

    CTlProfilePg(CTlSheetHost* host, const CStationItem* record);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    // Every text, Dependents, the three amounts and Features5 bit 8.
    void FillRequest(CStationMaintRqstMsg& request) const;
    // Shows the set whose radio button is checked.
    void ShowAddressSet();
    void OnCountryChosen(const AddressSet& set);

    std::array<CString, traderlist::ProfileTextCount> Text;
    CString State, MailState;
    int Dependents = 0;
    double AnnualIncome = 0, LiquidNetWorth = 0, TotalNetWorth = 0;
    int Controlling = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CString CountryOf(const AddressSet& set);
    // The selected entry's text of a list; empty without a selection.
    CString SelectedText(UINT id);
    // Shows the state list or the free-text edit for the country, and
    // enables the zip code for the United States only.
    void ApplyStateRule(const AddressSet& set, bool unitedStates);
    void PutState(const AddressSet& set, const CString& state, bool unitedStates);
    // The state text of the set's list (its selected code) or edit.
    CString StateFrom(const AddressSet& set, bool fromList);
    // The member of the control, empty for a control of no member.
    const CString& StoredText(UINT id) const;
    // Per set (physical, mailing): whether the rule last showed the list.
    bool m_stateList[2] = {false, false};
    // Every edit and drop-down list of the page.
    std::deque<CQelEdit> m_edits;
    std::deque<CQelCombo> m_lists;
};
