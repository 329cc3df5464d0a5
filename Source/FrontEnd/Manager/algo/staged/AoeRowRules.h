// Which strategies an algo order row may choose at its broker, and which
// of its parameter cells each strategy and broker pair opens: the table
// both panes of the staged algo order window apply through the frame's row
// operations. Cells are named by their common column ids.
#pragma once

#include "Platform/Core/String.h"

#include <vector>

namespace aoe {

// The forty-four parameter cells, closed before a rule opens some.
const std::vector<int>& ParameterColumns();

// The strategies a broker (a real destination) offers, in their order;
// none for another or an empty broker. Names compare exactly.
const std::vector<CString>& StrategiesOfBroker(const CString& broker);

struct RowRule {
    std::vector<int> Enabled; // open on any row
    std::vector<int> Unsent;  // open only on a row not sent yet
    int RiskChoices = 0;      // 0: the Risk Factor choices stay; 3 or 4 of them
    bool DisplayShown = false; // Display drawn as editable even when it is not
    bool ForceHigh = false;   // the Risk Factor is set to "High"
    bool Peg = false;         // the PEG cell offers its three choices
};

// The first rule for a strategy at a broker; null when none matches.
const RowRule* FindRowRule(const CString& strategy, const CString& broker);

// The choice lists of the row cells.
const std::vector<CString>& AggressionChoices();
const std::vector<CString>& RiskFactorChoices(int count);
const std::vector<CString>& PegChoices();

} // namespace aoe
