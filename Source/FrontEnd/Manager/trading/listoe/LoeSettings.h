// The saved form of a list order entry window: the "Fields" value and the
// texts that may go into it and into the saved orders.
#pragma once

#include "Platform/Core/String.h"

struct LoeFormFields {
    CString Side;
    int Qty = 0;
    CString Price, Tif, StopType;
    double StopPrice = 0;
    CString Dest;
    bool Active = false;
};

// Longest text of a "Fields" field, and of the whole value.
constexpr int LoeFieldTextMax = 30;
constexpr int LoeFieldsValueMax = 512;
constexpr int LoeOrderValueMax = 1024;

// " %s,%d, %s, %s, %s,%lf, %s, %s,%d" of the fields (the eighth always
// empty), numbers without the locale.
CString LoeFieldsText(const LoeFormFields& fields);
// Reads a "Fields" value into `fields`; false, `fields` unchanged, for a
// value over 512 characters, a text over 30 or a value that does not parse
// to the end. Texts are trimmed.
bool LoeReadFields(const CString& text, LoeFormFields& fields);
// A text that reads back from "Fields" and from a saved order: no ','
// (but for the user's decimal separator), '|', '~', '=' and no control
// character.
bool IsLoeStorableText(const CString& text);
