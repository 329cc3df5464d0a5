#include "Platform/Core/String.h"

#include <gtest/gtest.h>

TEST(StringFormat, WindowsStringWidths)
{
    struct Case { const char* what; CString got; const wchar_t* want; };
    CString s1, s2, s3, s4, s5;
    s1.Format(_T("%s|%S"), _T("wide"), "narrow");
    s2.Format(_T("%hs|%ls"), "narrow", _T("wide"));
    CString arg(_T("obj"));
    s3.Format(_T("[%5s][%-5s][%.2s]"), arg, arg, arg);
    s4.Format(_T("%I64d %ld %lu %03d %c"), static_cast<__int64>(-9000000000LL), static_cast<LONG>(-5), static_cast<DWORD>(4000000000u), 7, L'x');
    s5.Format(_T("%.10lg|%6.2f|%x|%X"), 12.5 + 1e-15, 3.14159, 255u, 255u);
    const Case cases[] = {
        {"%s is wide and %S is narrow in a wide format", s1, L"wide|narrow"},
        {"explicit widths", s2, L"narrow|wide"},
        {"CString arguments with width and precision", s3, L"[  obj][obj  ][ob]"},
        {"integer sizes", s4, L"-9000000000 -5 4000000000 007 x"},
        {"doubles and hex", s5, L"12.5|  3.14|ff|FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(c.got.GetString(), c.want);
    }
}

TEST(StringFormat, NarrowFormatSwapsWidths)
{
    CStringA a;
    a.Format("%d=%s~%S", 3, "IBM", L"x");
    EXPECT_STREQ(a, "3=IBM~x");
}
