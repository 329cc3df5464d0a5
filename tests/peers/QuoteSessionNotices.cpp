// What the quote peer tells a link once it has identified: its feed is up
// (the quote status the hub passes to its satellites) and the day's first
// headline on the news object.
#include "peers/PeerServers.h"

#include "FrontEnd/Messages/NewsMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <ctime>

void CQuotePeer::SendSessionNotices(CPeerLink& link)
{
    CQuoteStatusMsg status;
    status.QuoteId = m_name.c_str();
    status.IsQuoteUp = true;
    Reply(link, status);

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16] = {};
    char time[16] = {};
    std::strftime(date, sizeof date, "%Y%m%d", &local);
    std::strftime(time, sizeof time, "%H%M%S", &local);
    CNewsHeadlineMsg headline;
    headline.Object = "-NEWS-";
    headline.Service = "PEER";
    headline.Date = date;
    headline.Time = time;
    headline.SeqNo = "1";
    headline.Keys = {"IBM"};
    headline.Text = "Simulated market open";
    Reply(link, headline);
}
