// CMsgSpares: the dispatcher's spare message objects. An order update is the
// connect server's busiest message and its object is large (over 2 KB of
// members, most of them strings); level 1 quotes, Quote2Msg frames and book
// updates are the quote servers' busiest. The factory takes the one the last
// message of the kind left instead of building one per frame, reset to what a
// new one built from the frame would be. A message is the dispatcher's only
// while it is dispatched (nothing keeps it afterwards: windows read it during
// their call, the hub copies or encodes its bytes, a Quote2Msg's quotes are
// built beside it); a message dispatched while another of its kind is (a
// handler's modal loop) finds no spare and gets one of its own.
#pragma once

#include <memory>

class CBaseMsg;
class CBookUpdateMsg;
class COrderUpdateMsg;
class CQuote2Msg;
class CQuoteMsg;

class CMsgSpares {
public:
    CMsgSpares();
    ~CMsgSpares();
    CMsgSpares(const CMsgSpares&) = delete;
    CMsgSpares& operator=(const CMsgSpares&) = delete;

    // The spare of the frame's type, taken over by the caller and holding
    // the frame's type, routing part and bytes as a new one would; null when
    // there is none (a type without spares, or the spare in use). The frame,
    // which the caller drops after, keeps its numbers (its type among them)
    // but loses its strings, lists and bytes to the spare.
    CBaseMsg* Take(CBaseMsg* frame);
    // The spare quote as the last one left it (the caller resets it), or a
    // new one when it is in use: a message built from another (the quotes a
    // Quote2Msg is split into), given back as the factory's are.
    CQuoteMsg* TakeQuote();
    // A message the factory built, given back after its dispatch: kept as the
    // spare of its type (without the frame's bytes) or deleted.
    void Give(CBaseMsg* msg);

    // Gives back what it holds when it goes.
    struct GiveBack {
        CMsgSpares* spares;
        void operator()(CBaseMsg* msg) const { spares->Give(msg); }
    };
    using Held = std::unique_ptr<CBaseMsg, GiveBack>;
    Held Hold(CBaseMsg* msg) { return Held(msg, GiveBack{this}); }

private:
    std::unique_ptr<COrderUpdateMsg> m_orderUpdate;
    std::unique_ptr<CQuoteMsg> m_quote;
    std::unique_ptr<CQuote2Msg> m_quote2;
    std::unique_ptr<CBookUpdateMsg> m_bookUpdate;
};
