// An RSS channel of the news reader, which grows it.
#pragma once

#include "Platform/Core/String.h"

class CRssChannel {
public:
    CRssChannel() = default;
    CRssChannel(const CRssChannel&) = delete;
    CRssChannel& operator=(const CRssChannel&) = delete;
    virtual ~CRssChannel() = default;

    CString Name;
    CString Url;
};
