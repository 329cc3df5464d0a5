// How a strategy page's values go into a broker algo order: per broker a
// table of rows (control, target, rule), applied to the page's values and
// the set of its enabled controls. Free of windows: every page hands its
// values here, and one function keeps the rule that only an enabled control
// of the page's template changes its field.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"

#include <map>
#include <set>

class COrderMsg;

enum class AlgoBroker { None, Baml, Citadel, Clearpool, Itg, Lime, Cantor, Dash };

// The broker whose table a destination takes (exact names; "LIME" and
// "WEDBUSH" share one); None for any other destination.
AlgoBroker AlgoBrokerOf(const CString& destination);

// A page's values after its data exchange, by control id: the text of each
// list and edit, the number of each number edit (a time picker's time of
// day as HHMMSS), the state of each check box; `Enabled` the controls that
// exist in the page's template and are enabled.
struct AlgoPageValues {
    std::map<int, CString> Texts;
    std::map<int, double> Numbers;
    std::map<int, int> Checks;
    std::set<int> Enabled;

    bool IsEnabled(int control) const { return Enabled.count(control) != 0; }
    CString Text(int control) const;
    double Number(int control) const;
    int Check(int control) const;
};

// Applies the broker's table to the order; a control that is not enabled
// leaves its field as it was. The strategy and destination are the order's.
// For ITG, LIME, WEDBUSH, CANTOR and DASH the tag record the rows fill is
// encoded into `Fix1` (its first 250 characters) and `Fix2` (the rest).
void ApplyAlgoParams(AlgoBroker broker, const AlgoPageValues& page, COrderMsg& order, __time64_t now);
