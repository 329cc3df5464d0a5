// An HTTPS GET that does not block: the answer (or the failure) comes back
// to the calling thread's event loop through a callback. Only https
// addresses are fetched; the server's chain is verified against the CA
// certificates of a file when one is named (else the system's) and its
// name against the address.
#pragma once

#include "Platform/Core/String.h"

#include <functional>

struct CHttpResult {
    bool Ok = false;   // a complete answer with a status below 400
    int Status = 0;    // the HTTP status; 0 when none arrived
    CStringA Body;
    CString Error;     // why it failed, for the log
};

// `done` runs once, later, on this thread; also for an address that is not
// https and for a server silent longer than timeoutMs.
void HttpGetAsync(const CString& url, const CString& caFile, int timeoutMs, std::function<void(const CHttpResult&)> done);

// What a GET may take beyond the defaults.
struct CHttpGetOptions {
    bool AllowPlainHttp = false; // http as well as https (a user's own feeds)
    int MaxBodyBytes = 0;        // an answer longer than this fails; 0: no limit
};
// The same with options; returns the request's number for HttpAbort.
int HttpGetAsync(const CString& url, const CString& caFile, int timeoutMs, const CHttpGetOptions& options,
                 std::function<void(const CHttpResult&)> done);
// Ends a request not answered yet, a refused one waiting for the loop too:
// its `done` never runs. A finished or unknown
// number is ignored.
void HttpAbort(int request);
