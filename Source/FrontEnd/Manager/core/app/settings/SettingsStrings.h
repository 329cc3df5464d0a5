// String ids of the settings object's texts (SettingsStrings.rc and the
// shared tables of the core and the controls). The lists and defaults
// compare against the current language's text of these ids.
#pragma once

namespace SettingsIds {
enum : unsigned {
    Last = 2702,          // "(Last)"
    YClo = 2705,          // "(YClo)"
    OpB = 2706,           // "(OpB)"
    OpA = 2707,           // "(OpA)"
    StpLmt = 2712,        // "STP LMT"
    SStpLmt = 2713,       // "S-STP LMT"
    TStp = 2714,          // "T-STP"
    Stp = 2823,           // "STP"
    SStp = 2824,          // "S-STP"
    Mkt = 2879,           // "MKT"
    Peg = 2880,           // "PEG"
    MktClo = 3063,        // "MKT CLO"
    Clo = 3064,           // "CLO"
    Mtl = 3065,           // "MTL"
    Long = 2821,          // "Long"
    Bid = 2703,           // "(Bid)"
    Ask = 2704,           // "(Ask)"
    MidBA = 6801,         // "(MidBA)"
    Uncovered = 4603,     // "Uncovered"
    Takes = 4606,         // "Takes"
    Gtd = 5720,           // "GTD"
    Lmt = 6630,           // "LMT"
    Default = 6804,       // "DEFAULT"
    CannotWrite = 6805,   // "Could not open %s for writing"
    LabelledLastIni = 3408, // ".\$QelLast_%s.ini"
    Arca = 2949,
    ArcaEq = 2950,
    Psex = 3237,
    Nsdq = 2947,
    Cinx = 3234,
    Nasd = 3236,
    Size = 2609,
    Naqs = 3392,
    Adfn = 3240,
    Brut = 2958,
    NyAm = 3393,
    Nyse = 2956,
    Amex = 3233,
};
} // namespace SettingsIds
