// The settings object over the ini and data files of the working folder.
//
// For now the least the global object needs: an object it can own; the
// values and their files come with start-up and settings.
#pragma once

class CSettings {
public:
    CSettings() = default;
    CSettings(const CSettings&) = delete;
    CSettings& operator=(const CSettings&) = delete;
};
