// The settings migration of start-up.
//
// The class runs no migration step: the global object owns one, and
// start-up does not call it.
#pragma once

class CConversion {
public:
    CConversion() = default;
    CConversion(const CConversion&) = delete;
    CConversion& operator=(const CConversion&) = delete;
};
