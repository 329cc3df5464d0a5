// The settings migration of layout loads: brings keys written by older
// releases to the form this one reads.
//
// The release stamp lives in section SpecialValues of .\$QelValues.ini.
// Run reads it, writes this release's stamp and then runs three steps on
// the last-state file, each only for a stamp older than the release that
// changed its keys:
// A. below 2.1.0: order-entry quantities and prices from the older Qty,
//    BuyLimit and SellLimit keys, where QtyToOpen is missing;
// B. below 3.0.13: chart defaults (Chart-0, and Chart-X of every
//    Charts\*.chr file);
// C. below 3.1.1: the level 2 routing choice from RouteToEcn, where
//    RouteType is missing.
// The stamp is raised before the steps, so a plain run migrates only on the
// first load after an upgrade. A layout run (`olderKeysToo`) also runs a
// step on a file that still holds the keys it changes, whatever the stamp:
// a layout saved by an older release and loaded after the upgrade. Those
// keys are the older quantity keys without QtyToOpen (A), the older chart
// defaults of Chart-0 or of a chart file's Chart-X (B), and RouteToEcn or
// HyperRouting (C); a file in this release's form keeps every key as it
// stands. The working folder never changes: chart files are opened by
// their paths.
#pragma once

#include "Platform/Core/String.h"

class CConversion {
public:
    static constexpr int ReleaseMajor = 12, ReleaseMinor = 16, ReleaseMini = 5;

    CConversion() = default;
    virtual ~CConversion() = default;
    CConversion(const CConversion&) = delete;
    CConversion& operator=(const CConversion&) = delete;

    // All writes go out in one replacement per file.
    void Run(const CString& lastStateIni = _T(".\\$QelLast.ini"), bool olderKeysToo = false);

    // The stamp the last run read.
    int Major = 0;
    int Minor = 0;
    int Mini = 0;

private:
    bool StampBelow(int major, int minor, int mini) const;
    void StepA(const CString& ini);
    void StepB(const CString& ini, LPCTSTR section);
    void StepC(const CString& ini);
};
