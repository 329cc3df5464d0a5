// The urgency level (1 to 10) an algo order's aggression or risk factor
// text stands for; 0 for any other text.
#pragma once

#include "Platform/Core/String.h"

// "Passive (1)" ... "Aggressive (10)": the number in brackets.
int UrgencyFromText(const CString& text);
// "Low" 1, "Medium" 5, "High" and "Extreme" 10.
int UrgencyFromRiskFactorText(const CString& text);
