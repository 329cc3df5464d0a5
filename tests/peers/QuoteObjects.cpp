// The objects each quote peer registers as it identifies: what the program
// routes its market-data requests by.
#include "peers/PeerServers.h"

std::vector<std::string> QuoteObjectsOf(const std::string& region)
{
    if (region == "OPT")
        return {"-QUOTES.OPT-", "-CHARTS.OPT-"};
    if (region == "NA" || region.empty())
        return {"-QUOTES-", "-QUOTES.FOR-", "-QUOTES.FUT-", "-CHARTS-", "-CHARTS.FUT-", "-NEWS-", "-RNF-", "-ALERT-",
                // The chart program's history of a symbol's primary listing.
                "-PRIMECHARTS-",
                // The scanner service.
                "-SCANNER-",
                // The venue books and TotalView.
                "-BOOKARCA-", "-BOOKISLD-", "-BOOKNOCI-", "-BOOKATTN-", "-BOOKNYSE-", "-TOTALVIEW-", "-BOOKAMEX-", "-BOOKBATS-",
                // The futures ladder's level 1 and depth, and a Brazilian
                // contract's quotes, level 1 and book (the program marks
                // their objects with the contract's ".BR"), and a Brazilian
                // option's book.
                "-CMEFL1-", "-CMEFL2-", "-CMEFQUOTE-", "-QUOTES.FUT.BR-", "-BMFBFL1.BR-", "-BOOKBMFB.FUT.BR-", "-BOOKBMFB.OPT.BR-"};
    // Latin America also serves the Brazilian equities: their quotes, time
    // and sales and book of brokers, and the chart program's history of
    // them.
    if (region == "LA")
        return {"-QUOTES.LA-", "-CHARTS.LA-", "-QUOTES.BR-", "-CHARTS.BR-", "-PRIMECHARTS.BR-"};
    if (region == "ASIA")
        return {"-QUOTES.AX-", "-QUOTES.HK-", "-QUOTES.FUT.HK-", "-CHARTS.AX-", "-CHARTS.HK-", "-CHARTS.FUT.HK-"};
    return {"-QUOTES." + region + "-", "-CHARTS." + region + "-"};
}
