// What the quote peer tells a link once it has identified: its feed is up
// (the quote status the hub passes to its satellites), the day's first
// headline on the news object and, to a binary link, two scanner hits: one
// on feed 40, which the demo station lacks, then one on the Nasdaq feed.
#include "peers/PeerServers.h"

#include "FrontEnd/Messages/NewsMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/ScannerMsgs.h"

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

    if (!link.BinaryQuotes)
        return;
    // Two hits of the session's start: one on feed 40, which the demo
    // station lacks, then a new high that is a 52-week high too.
    struct Hit {
        const char* sym;
        int feed;
    };
    for (const Hit& hit : {Hit{"GLDX", 40}, Hit{"AAPL", 2}}) {
        CScannerMsg scan;
        scan.Sym = hit.sym;
        scan.ByteCode = hit.feed;
        scan.Text = time;
        scan.PriceFlags = ScannerPrices::High | ScannerPrices::High52Week;
        scan.HighPrice = scan.High52Week = 200;
        SendScannerHit(link, scan);
    }
}
