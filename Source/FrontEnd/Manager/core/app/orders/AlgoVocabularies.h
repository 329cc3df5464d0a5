// The words of broker algo parameters and the codes the orders carry, one
// pair of functions per parameter. A value that is not in its table comes
// back unchanged in both directions; comparisons are exact.
#pragma once

#include "Platform/Core/String.h"

CString AlgoUrgencyCodeToString(const CString& code);
CString AlgoUrgencyStringToCode(const CString& text);
CString AlgoBenchmarkCodeToString(const CString& code);
CString AlgoBenchmarkStringToCode(const CString& text);
CString AlgoOpeningCodeToString(const CString& code);
CString AlgoOpeningStringToCode(const CString& text);
// The strategy "SENSORDARK" has words of its own; the reverse takes both.
CString AlgoAggressionCodeToString(const CString& code, const CString& strategy);
CString AlgoAggressionStringToCode(const CString& text);
CString AlgoPriceCodeToString(const CString& code);
CString AlgoPriceStringToCode(const CString& text);
CString AlgoAuctionCodeToString(const CString& code);
CString AlgoAuctionStringToCode(const CString& text);
// The short venue list and the full one.
CString AlgoVenueCodeToString(const CString& code);
CString AlgoVenueStringToCode(const CString& text);
CString AlgoVenueListCodeToString(const CString& code);
CString AlgoVenueListStringToCode(const CString& text);
