// Subscriptions counted across the windows' registration table and the
// satellites' table: the server is asked on the first registration of an
// (object, type) pair and released after the last one. Also the quote
// request batches, books, snapshots and top-ten lists, and the releases a
// closing window's registrations make (CRegTableUpstream).
#include "FrontEnd/Manager/core/app/AppServices.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/marketdata/FuturesSymbols.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/SpreadInfo.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/TopTenMsgs.h"
#include "FrontEnd/Messages/TradeListMsgs.h"
#include "Platform/Core/Convert.h"

#include <algorithm>
#include <cstring>

namespace {
// The number of symbols at which a quote request goes out without waiting for the end of the list.
constexpr int QuoteBatch = 100;

// Asks by key alone, without the message type, so a satellite holding the key for one type counts
// for the others too. Without a satellites' table nothing is held.
bool HeldBySatellite(const CGlobal& global, const CString& key)
{
    return global.OldRegistration && global.OldRegistration->HasKey(key);
}

// The caller meets the same type once for each object, and the message should list it once.
void AddTypeOnce(CRegisterMsg& msg, MsgTypes type)
{
    if (std::find(msg.MsgTypeList.begin(), msg.MsgTypeList.end(), type) == msg.MsgTypeList.end())
        msg.AddMsgType(type);
}
} // namespace

// Puts the mark before the object's last character: "-BOOK-" with ".TO" becomes "-BOOK.TO-". An
// empty object starts from emptyForm, and if that is empty as well the mark is the whole result.
// That early return also keeps the insert position from going below zero.
CStringA CAppServices::InsertMark(const CStringA& object, const CStringA& mark, const char* emptyForm)
{
    CStringA text = object.IsEmpty() ? CStringA(emptyForm) : object;
    if (text.IsEmpty())
        return mark;
    text.Insert(text.GetLength() - 1, mark.GetString());
    return text;
}

void CAppServices::SendRegistration(CRegisterMsg* msg, CBaseFrame* window, bool force)
{
    SendRegistrationFor(msg, CGlobal::FrameIdOf(window), force);
}

// Books each (object, type) pair under the window's token and sends only what has to go upstream,
// split into news, alert and server messages because each takes another route. The caller's
// message is only read. Without a registration table nothing is booked or sent.
void CAppServices::SendRegistrationFor(CRegisterMsg* msg, int token, bool force)
{
    if (msg == nullptr || !m_global.RegTable)
        return;
    CRegTable& table = *m_global.RegTable;
    CRegisterMsg server, news, alerts;
    for (const CStringA& object : msg->ObjectList) {
        const CString key(object);
        const bool isNews = object == "-NEWS-";
        const bool isAlert = object == "-ALERT-";
        CRegisterMsg& target = isNews ? news : isAlert ? alerts : server;
        target.AddObject(object);
        for (MsgTypes type : msg->MsgTypeList) {
            bool add = false;
            if (msg->Registering) {
                const bool first = table.AddDest(key, type, token);
                // The news and alert servers count their subscribers
                // themselves: every window's registration goes out.
                add = isNews || isAlert || first || force;
            } else {
                // RemoveDest stands first so that the window's entry goes even when a satellite
                // still holds the key; only the message upstream is held back.
                add = table.RemoveDest(key, type, token) && !HeldBySatellite(m_global, key);
            }
            if (add)
                AddTypeOnce(target, type);
        }
    }
    // A forced registration without objects still tells the server its types.
    if (msg->ObjectList.empty() && force)
        for (MsgTypes type : msg->MsgTypeList)
            AddTypeOnce(server, type);
    // The three messages are filled without a direction, so each takes it from the original before
    // sending.
    for (CRegisterMsg* out : {&news, &alerts, &server})
        out->Registering = msg->Registering;
    news.Object = "-NEWS-";
    alerts.Object = "-ALERT-";
    // An empty type list means that no pair on this route needed the server, so the message is
    // dropped.
    if (!news.MsgTypeList.empty())
        m_global.SendToQuoteServer(&news, _T("-NEWS-"), 0, true);
    if (!alerts.MsgTypeList.empty())
        m_global.SendToQuoteServers(&alerts);
    // The table has changed by now, whether or not the socket is usable; a message that cannot go
    // out is not kept here.
    if (!server.MsgTypeList.empty() && HasServerSocket())
        m_global.SendToServer(&server);
}

// Called while a batch is being filled, with next naming the symbol to come or null at the end.
// With 40 symbols it waits if another follows and sends if none does; at 100 it sends either way,
// and an empty request never goes. The symbols are removed after sending, so the caller can go on
// filling the same message.
void CAppServices::SendQuoteRequest(CQuoteRqstMsg* request, const char* next)
{
    if (request == nullptr)
        return;
    const int count = request->GetSymCount();
    if (count < QuoteBatch && (next != nullptr || count == 0))
        return;
    // Market-data mode is off in this system: the plain forms go out.
    request->Object.Replace("-MDQUOTES", "-QUOTES");
    request->Object.Replace("-MDCHARTS", "-CHARTS");
    m_global.SendToQuoteServer(request, CString(request->Object), request->SourceThreadId, false);
    request->RemoveAllSyms();
}

void CAppServices::SendBookUpstream(CBookRqstMsg* request, bool snapshot)
{
    m_global.PrepareOutgoingMsg(request);
    const CString sym(request->Sym);
    // The symbol's last three characters go into the object to pick the region's service. An empty
    // object is left alone, since InsertMark would turn it into the bare suffix.
    if (HasRegionSuffix(sym) && !request->Object.IsEmpty())
        request->Object = InsertMark(request->Object, request->Sym.Right(3), "");
    // Changes the caller's message, which stays a snapshot request afterwards.
    if (snapshot)
        request->MsgType = MsgTypes::BookSnapRqstMsg;
    m_global.SendToQuoteServer(request, CString(request->Object), request->SourceThreadId, false);
}

// Counts the window in or out of the table and sends only on the first or last holder. Registering
// values other than 0 and 1 leave the table alone. Updates and snapshots share a key and are told
// apart by the type.
void CAppServices::RegisterBookOf(CBookRqstMsg* request, CBaseFrame* window, bool snapshot)
{
    if (request == nullptr || !m_global.RegTable)
        return;
    CString key;
    // Symbol ABC with origin N and display type 2 gives "ABC@N-2". The display type is part of the
    // key, so two displays of one book are counted separately.
    key.Format(_T("%hs@%hs-%d"), request->Sym.GetString(), request->Origin.GetString(), request->DisplayType);
    const int type = snapshot ? MsgTypes::BookSnapUpdateMsg : MsgTypes::BookUpdateMsg;
    const int token = CGlobal::FrameIdOf(window);
    bool send = false;
    if (request->Registering == 1) {
        send = m_global.RegTable->AddDest(key, type, token);
    } else if (request->Registering == 0) {
        // A satellite still holding a book keeps it alive upstream; the
        // satellites' table is not asked for snapshots (it does not tell a
        // book from its snapshot under the one key).
        send = m_global.RegTable->RemoveDest(key, type, token) && (snapshot || !HeldBySatellite(m_global, key));
    }
    // A wanted snapshot goes out even if the book is already held, because the new window needs
    // its first contents.
    if (send || request->SnapQuote)
        SendBookUpstream(request, snapshot);
}

void CAppServices::RegisterBook(CBookRqstMsg* request, CBaseFrame* window)
{
    RegisterBookOf(request, window, false);
}

void CAppServices::RegisterBookSnapshot(CBookRqstMsg* request, CBaseFrame* window)
{
    RegisterBookOf(request, window, true);
}

// Counted like a book, but the key is the symbol alone. SnapQuote again sends without regard to
// the count.
void CAppServices::RegisterTopTen(CTopTenRqstMsg* request, CBaseFrame* window)
{
    if (request == nullptr || !m_global.RegTable)
        return;
    const CString key(request->Sym);
    const int token = CGlobal::FrameIdOf(window);
    bool send = false;
    if (request->Registering == 1)
        send = m_global.RegTable->AddDest(key, MsgTypes::TopTenMsg, token);
    else if (request->Registering == 0)
        send = m_global.RegTable->RemoveDest(key, MsgTypes::TopTenMsg, token) && !HeldBySatellite(m_global, key);
    if (send || request->SnapQuote)
        m_global.SendToQuoteServer(request, CString(request->Object), request->SourceThreadId, true);
}

// Goes upstream on every call: the table's answer is not used, and neither a missing table nor a
// missing window stops the request. The entry only notes the window for this symbol.
void CAppServices::RegisterRnf(CRnfRqstMsg* request, CBaseFrame* window)
{
    if (request == nullptr)
        return;
    if (m_global.RegTable && window != nullptr)
        m_global.RegTable->AddDest(CString(request->Sym), MsgTypes::RnfRqstMsg, window->GetFrameId());
    m_global.SendToQuoteServer(request, CString(request->Object), request->SourceThreadId, true);
}

void CAppServices::RequestSpreadQuotes(bool registering, const std::vector<CString>& names, CBaseFrame* window)
{
    for (const CString& name : names)
        RequestSpreadQuote(registering, name, window);
}

// Keeps one CSpreadInfo per name in the cache, made for the first window and deleted with the
// last. The spread and its legs' quote records point at each other, so both directions must be set
// up and undone together. Releasing a spread sends no message from here.
void CAppServices::RequestSpreadQuote(bool registering, const CString& name, CBaseFrame* window)
{
    if (name.IsEmpty() || window == nullptr)
        return;
    auto& spreads = m_global.Cache.m_mapSpreadInfo;
    CSpreadInfo* spread = nullptr;
    const bool known = spreads.Lookup(name, spread) && spread != nullptr;
    if (!registering) {
        // A window that is not in the list cannot release the spread, so a second release does no
        // harm to other holders.
        if (!known || std::find(spread->Windows.begin(), spread->Windows.end(), window) == spread->Windows.end())
            return;
        std::erase(spread->Windows, window);
        if (!spread->Windows.empty())
            return;
        // The quote records outlive the spread, so its pointer has to leave their lists before the
        // delete. If both legs share a record, the second search finds nothing.
        for (CQuoteInfo* leg : {spread->Leg1Quote, spread->Leg2Quote}) {
            if (leg != nullptr) {
                if (POSITION pos = leg->Spreads.Find(spread))
                    leg->Spreads.RemoveAt(pos);
            }
        }
        spreads.RemoveKey(name);
        delete spread;
        return;
    }
    if (!known) {
        spread = new CSpreadInfo;
        spread->LoadByName(name);
        // Set after loading so that the name is exactly the map's key.
        spread->Name = name;
        spreads.SetAt(name, spread);
        // Each leg's quote record, made when missing, knows the spread.
        for (auto [symbol, leg] : {std::pair{&spread->Symbol1, &spread->Leg1Quote},
                                   std::pair{&spread->Symbol2, &spread->Leg2Quote}}) {
            if (symbol->IsEmpty())
                continue;
            bool made = false;
            // The spread keeps this address, so the record must stay in place as long as the
            // spread exists.
            CQuoteInfo* const record = &m_global.Cache.QuoteRecord(*symbol, &made);
            if (made)
                record->Sym = CStringA(*symbol);
            // Two legs of the same symbol get the same record, which must list the spread only
            // once.
            if (record->Spreads.Find(spread) == nullptr)
                record->Spreads.AddTail(spread);
            // The leg's base symbol counts as watched from now on.
            const int dot = symbol->Find(L'.');
            // "ABC.TO" gives "ABC"; a symbol without a dot is used whole.
            const CString base = dot >= 0 ? symbol->Left(dot) : *symbol;
            m_global.Cache.m_mapQuoteSubscribed.SetAt(base, L"");
            m_global.Cache.m_mapQuoteRqstPending.RemoveKey(base);
            *leg = record;
        }
    }
    // A window asking twice is listed once, so a single release is enough.
    if (std::find(spread->Windows.begin(), spread->Windows.end(), window) == spread->Windows.end())
        spread->Windows.push_back(window);
    // Runs for known spreads too, so that a window joining later also gets current quotes.
    CQuoteRqstMsg request;
    request.Registering = true;
    request.SnapQuote = true;
    for (const CString* symbol : {&spread->Symbol1, &spread->Symbol2}) {
        // Legs of the same symbol ask for it once.
        if (symbol->IsEmpty() || (symbol == &spread->Symbol2 && *symbol == spread->Symbol1))
            continue;
        CString base;
        CString exchange;
        m_global.SplitSymbolExchange(*symbol, base, exchange);
        request.AddSym(CStringA(base).GetString(), CStringA(exchange).GetString());
    }
    RequestQuotes(&request, nullptr, false);
}

// A request for today is settled from the cache and never reaches the server. Other dates go to
// the server with the sender's address and the frame's id, which lead the reply back to the
// window.
void CAppServices::RequestTradeList(CTradeListRqstMsg* request, CBaseFrame* window)
{
    if (request == nullptr || window == nullptr)
        return;
    const CString today = CTime(m_global.Now()).Format(_T("%Y%m%d"));
    if (CString(request->Date) == today) {
        // The cache's per-instrument (requested, done) pairs: 'E', 'F', 'O', 'X'.
        static const char instruments[] = "EFOX";
        // Zero is ruled out first: strchr would find the string's terminator, index 4, and lead to
        // flag 9, behind the four pairs.
        const char* at = request->Instrument != 0 ? std::strchr(instruments, request->Instrument) : nullptr;
        // The done flag is the odd one of each pair: 'O' is at index 2, so its flag is 5. If the
        // list is not done yet, the window gets no end message from this call.
        if (at != nullptr && m_global.Cache.m_cTradeListState[(at - instruments) * 2 + 1]) {
            CTradeListRplyMsg end;
            end.Instrument = request->Instrument;
            window->OnTradeListEnd(&end);
        }
        return;
    }
    CDataSocket* server = m_global.ServerSocket;
    if (server == nullptr)
        return;
    request->SourceHostName = server->LocalHostName;
    request->SourceIp = server->LocalAddress;
    request->SourcePort = static_cast<int>(server->LocalPort);
    request->SourceThreadId = window->GetFrameId();
    m_global.SendToServer(request);
}

// ------------------------------------------------------------ a closing window's releases

void CAppServices::RequestQuotes(CQuoteRqstMsg* request, RegWindowId)
{
    // The window is closing and its registrations are gone already: its
    // drops go upstream unless another holder remains.
    RequestQuotes(request, nullptr, false);
}

// Unlike the form with a window, this one skips the table and always sends; the caller has already
// settled that the book is to be released.
void CAppServices::RegisterBook(CBookRqstMsg* request)
{
    if (request != nullptr)
        SendBookUpstream(request, false);
}

void CAppServices::RegisterBookSnapshot(CBookRqstMsg* request)
{
    if (request != nullptr)
        SendBookUpstream(request, true);
}

CStringA CAppServices::BookObject(const CStringA& origin)
{
    return qel::WideToAnsi(CBaseCache::BookObjectForCode(CString(origin)));
}

void CAppServices::SendToQuoteServer(CBaseMsg* msg, const char* service)
{
    // The null test covers only the thread id, which is then 0; the message itself is passed on as
    // it is.
    m_global.SendToQuoteServer(msg, CString(service), msg != nullptr ? msg->SourceThreadId : 0, true);
}

void CAppServices::SendRegistrationToAlertServers(CRegisterMsg* msg)
{
    m_global.SendToQuoteServers(msg);
}

// Every state except Bad counts as having a server, so true does not promise a finished
// connection.
bool CAppServices::HasServerSocket()
{
    return m_global.ServerSocket != nullptr && m_global.ServerSocket->State != LinkStates::Bad;
}

void CAppServices::SendToServer(CBaseMsg* msg)
{
    m_global.SendToServer(msg);
}
