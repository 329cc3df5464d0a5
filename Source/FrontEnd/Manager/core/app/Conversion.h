// The settings migration of start-up.
//
// For now the least the global object needs: an object it can own; the
// migration steps come with start-up.
#pragma once

class CConversion {
public:
    CConversion() = default;
    CConversion(const CConversion&) = delete;
    CConversion& operator=(const CConversion&) = delete;
};
