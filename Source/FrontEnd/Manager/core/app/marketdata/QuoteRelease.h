// Windows that release a symbol's quotes once its answer came: the answer
// to the release itself is told apart here, so that it asks for nothing
// more (else the release and its answer call each other for as long as the
// window is open).
#pragma once

#include "FrontEnd/Messages/QuoteMsgs.h"

// Whether a quote reply answers a release: a request that neither
// registered nor asked a snapshot. A null reply answers nothing.
inline bool AnswersQuoteRelease(const CQuoteRplyMsg* reply)
{
    return reply != nullptr && !reply->Registering && !reply->SnapQuote;
}
