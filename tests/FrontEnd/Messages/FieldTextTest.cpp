#include "FrontEnd/Messages/FieldText.h"

#include "FrontEnd/Messages/SessionMsgs.h"

#include <gtest/gtest.h>

#include <string>

TEST(FieldText, LoginShowsNoSecrets)
{
    CLoginMsg m;
    m.Pid = "trader1";
    m.Password = "pa55word";
    m.SsoPayload = "payload-token";
    m.SsoSignature = "sig-token";
    m.SsoBrowserSignature = "browser-token";
    m.Version = 502;
    auto* server = new CLoginServerItem;
    server->Ip = "10.0.0.1";
    server->Port = 19050;
    m.AddLoginServerItem(server);
    const std::string text = FieldsText(CLoginMsg::Fields(), m).Std();
    for (const char* secret : {"pa55word", "payload-token", "sig-token", "browser-token"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << text;
    EXPECT_EQ(text, "Pid=trader1 Password=*** Version=502 SsoPayload=*** SsoSignature=*** SsoBrowserSignature=*** "
                    "LoginServerItem{Ip=10.0.0.1 Port=19050}");
}

TEST(FieldText, OnlyValuesOtherThanTheDefaults)
{
    CLoginMsg m;
    EXPECT_EQ(FieldsText(CLoginMsg::Fields(), m), "");
    m.QuoteEntitlement0 = 0xFFFFFFFFu;
    m.Chart = true;
    m.StationType = 'T';
    m.Features = -1;
    EXPECT_EQ(FieldsText(CLoginMsg::Fields(), m), "Chart=1 StationType=T Features=-1 QuoteEntitlement0=4294967295");
}
