// Program versions as texts of four numbers ("2.5.14.3") and as the integer
// by which versions are compared and sent (tag 268 `Version`, tag 797
// `MinVersion`): two decimal digits per part, 2.5.14.3 being 2051403.
#pragma once

#include "Platform/Core/String.h"

// 0 when the text does not start with at least three numbers separated by
// dots, or when the number would not fit 32 bits. A missing fourth part is 0;
// a part above 99 simply takes more digits.
int VersionToNumber(const char* text);

// An empty text for 0. A number of at most 999998 was written from three
// parts and gets a fourth part of 0 (20514 is 2.5.14.0).
CStringA NumberToVersion(int number);
