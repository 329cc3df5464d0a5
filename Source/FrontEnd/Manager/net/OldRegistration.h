// The hub's record of what each satellite program (a local client socket)
// has subscribed to. It is the serving table of CRegistration with the
// hub's own rules on top:
// - keys arrive as wide text and are kept in the code page of the wire;
// - orders (6) and basket orders (152) are only routed, never subscribed
//   upstream, so adding them never answers true;
// - a closing client releases the quote keys ("@" in them) that neither
//   another client nor a window (CRegTable) still holds, in one quote
//   request handed to the client quote-request handler as if the client had
//   sent it;
// - binary server messages reach the clients in binary form, for the three
//   binary market-data types only.
// "Add" answers true when an (object, type) pair is new to this table and
// "remove" when its last holder left; the caller counts the window table
// as well before it talks to the server.
// UI thread only.
#pragma once

#include "FrontEnd/Manager/net/Registration.h"

#include <functional>

class CQuoteRqstMsg;
class CRegTable;

class COldRegistration : public CRegistration {
public:
    // The dispatcher's handler of a client's quote request; it borrows the
    // request.
    using QuoteRqstHandler = std::function<void(CQuoteRqstMsg* request, CDataSocket* origin)>;

    COldRegistration() = default;
    ~COldRegistration() override = default;

    // The window table that RemoveSocket asks before releasing a quote key;
    // without one no window is taken to hold anything.
    void SetWindowTable(const CRegTable* windows) { m_windows = windows; }
    void SetQuoteRqstHandler(QuoteRqstHandler handler) { m_quoteRqst = std::move(handler); }

    using CRegistration::AddSubscriber;
    using CRegistration::RemoveSubscriber;
    using CRegistration::RemoveSocket;

    // True when the (key, type) pair had no entry before; always false for
    // OrderMsg and BasketOrderMsg.
    bool AddSubscriber(const wchar_t* key, unsigned type, CDataSocket* socket);
    // True when the key is unknown or this socket was the pair's last
    // subscriber; false when the type or the socket was not registered or
    // others remain.
    bool RemoveSubscriber(const wchar_t* key, int type, CDataSocket* socket);
    // Drops every registration of a client that went away and releases the
    // quote keys that nobody holds any more.
    void RemoveSocket(CDataSocket* socket);

    // Sends a server message to the clients of its key (null or empty: the
    // message's Object) and type; returns the number of subscribers visited,
    // dead ones included (they are skipped).
    int Forward(CBaseMsg* msg, const wchar_t* key = nullptr);
    // The same under a key hashed already.
    int Forward(CBaseMsg* msg, const qel::net::CHashedKey& key);
    // Ready bytes to the subscribers of (key, type), all or one in turn.
    int ForwardRaw(const char* data, int len, const wchar_t* key, int type, bool oneOnly);

    bool HasKey(const wchar_t* key) const;

private:
    // The message encoded once for the entry's subscribers, binary when it is.
    int EncodeAndSend(CBaseMsg* msg, CMsgType& entry);

    const CRegTable* m_windows = nullptr;
    QuoteRqstHandler m_quoteRqst;
};
