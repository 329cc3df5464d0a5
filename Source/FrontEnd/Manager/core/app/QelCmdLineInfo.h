// The parsed command line of the program.
//
// For now the least the global object needs: an object it can own; the
// switches and their parsing come with start-up.
#pragma once

class CQelCmdLineInfo {
public:
    CQelCmdLineInfo() = default;
    CQelCmdLineInfo(const CQelCmdLineInfo&) = delete;
    CQelCmdLineInfo& operator=(const CQelCmdLineInfo&) = delete;
};
