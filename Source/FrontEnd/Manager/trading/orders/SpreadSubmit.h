// The last steps of sending a multi-leg order that a window has built: the
// margin figures logged, each leg checked alone (none of them sent), the
// confirmation with the estimated cost, then the submission under the
// window's tracking text.
#pragma once

#include "Platform/Core/String.h"

class CBaseFrame;
class CGlobal;
class COrderMsg;

// How the confirmation's cost is reached: the legs priced by their
// estimates (EstimateOrderValue) or by their margin figures
// (CheckOrderMargin); the cost the spread's quantity times its reference
// price for the side the legs' net figure gives, times `multiplier`, or the
// legs' net figure itself (bought legs added, sold ones taken off).
enum class SpreadCost { LegEstimatesReference, LegMarginsReference, LegMarginsSum };

// Returns the submission's text; empty when a leg's check or the trader's
// answer stopped the order. `multiplier` scales the confirmation's cost
// (the option legs' units per contract). `strategyCommand` and `put` are
// those of the strategy margin (0 and false outside the strategy windows).
// The order's sub-account legs (reason VopChild, a group order's) are no
// contracts: they are not checked.
CString SubmitSpreadOrder(CGlobal& global, CBaseFrame* frame, COrderMsg& order, int strategyCommand, bool put,
                          double multiplier, const char* tracking,
                          SpreadCost costing = SpreadCost::LegEstimatesReference);
