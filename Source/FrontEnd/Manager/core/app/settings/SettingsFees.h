// The settings object's fee schedule and commission settings taken and
// given as values: what the fee estimates read, what the fees dialog edits.
#pragma once

#include "FrontEnd/Manager/core/cache/FeeSettings.h"

#include <vector>

class CPsFee;
class CSettings;

// The seven commission settings of `settings`.
CFeeSettings GetFeeSettings(const CSettings& settings);
void SetFeeSettings(CSettings& settings, const CFeeSettings& fees);
// The fee map emptied and filled with `rows`, a later row replacing an
// earlier one of the same destination.
void ReplaceFees(CSettings& settings, const std::vector<CPsFee>& rows);
