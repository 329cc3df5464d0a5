// The OCO (one cancels other) requests of the trade monitor: which selected
// orders may form a group or leave one, and the request that says so.
#pragma once

#include <vector>

class COcoMaintRqstMsg;
class CTmOrderRow;

// Bit 19 of the station flags word: the OCO feature.
constexpr unsigned OcoFeatureFlag = 0x80000;

// The texts of the refusals (string ids; 0 when the request was built).
constexpr unsigned IDS_TM_OCO_NOT_VALID = 3911;
constexpr unsigned IDS_TM_OCO_TWO_OR_MORE = 3912;
constexpr unsigned IDS_TM_OCO_NOT_VALID_REMOVE = 3913;
// "Trading Monitor", the caption of the window's boxes.
constexpr unsigned IDS_TM_TITLE = 3012;

// Open, in no group, neither a spread leg nor a spread parent, not held.
bool IsValidForNewGroup(const CTmOrderRow* row);
// Open, in the group `ocoId` (above 0), neither a leg nor held.
bool IsValidForRemoval(const CTmOrderRow* row, int ocoId);

// Fills `msg` (action 'C') from the selected rows, top to bottom; the
// orders of one account only, since the request carries one. Returns the
// refusal's string id, 0 when the request may be sent.
unsigned BuildCreateGroup(const std::vector<const CTmOrderRow*>& selected, int ocoPartFill, COcoMaintRqstMsg& msg);
// Fills `msg` (action 'D') with the group of the first row.
unsigned BuildRemoveGroup(const std::vector<const CTmOrderRow*>& selected, COcoMaintRqstMsg& msg);
