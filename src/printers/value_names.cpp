#include "printers/value_names.h"

#include <algorithm>
#include <span>

namespace {

struct ValueName {
    int code;
    const char* text;
};

constexpr ValueName kPaperSizes[] = {
    {1, "Letter, 8 1/2 x 11 in."},
    {2, "Letter Small, 8 1/2 x 11 in."},
    {3, "Tabloid, 11 x 17 in."},
    {4, "Ledger, 17 x 11 in."},
    {5, "Legal, 8 1/2 x 14 in."},
    {6, "Statement, 5 1/2 x 8 1/2 in."},
    {7, "Executive, 7 1/2 x 10 1/2 in."},
    {8, "A3, 297 x 420 mm"},
    {9, "A4, 210 x 297 mm"},
    {10, "A4 Small, 210 x 297 mm"},
    {11, "A5, 148 x 210 mm"},
    {12, "B4, 250 x 354 mm"},
    {13, "B5, 182 x 257 mm"},
    {14, "Folio, 8 1/2 x 13 in."},
    {15, "Quarto, 215 x 275 mm"},
    {16, "10 x 14 in."},
    {17, "11 x 17 in."},
    {18, "Note, 8 1/2 x 11 in."},
    {19, "Envelope #9, 3 7/8 x 8 7/8 in."},
    {20, "Envelope #10, 4 1/8 x 9 1/2 in."},
    {21, "Envelope #11, 4 1/2 x 10 3/8 in."},
    {22, "Envelope #12, 4 1/2 x 11 in."},
    {23, "Envelope #14, 5 x 11 1/2 in."},
    {24, "C size sheet"},
    {25, "D size sheet"},
    {26, "E size sheet"},
    {27, "Envelope DL, 110 x 220 mm"},
    {28, "Envelope C3, 324 x 458 mm"},
    {29, "Envelope C4, 229 x 324 mm"},
    {30, "Envelope C5, 162 x 229 mm"},
    {31, "Envelope C6, 114 x 162 mm"},
    {32, "Envelope C65, 114 x 229 mm"},
    {33, "Envelope B4, 250 x 353 mm"},
    {34, "Envelope B5, 176 x 250 mm"},
    {35, "Envelope B6, 176 x 125 mm"},
    {36, "Envelope, 110 x 230 mm"},
    {37, "Envelope Monarch, 3 7/8 x 7 1/2 in."},
    {38, "Envelope, 3 5/8 x 6 1/2 in."},
    {39, "U.S. Standard Fanfold, 14 7/8 x 11 in."},
    {40, "German Standard Fanfold, 8 1/2 x 12 in."},
    {41, "German Legal Fanfold, 8 1/2 x 13 in."},
    {256, "User-defined"},
};

constexpr ValueName kPaperBins[] = {
    {1, "Use paper from the upper bin."},
    {2, "Use paper from the lower bin."},
    {3, "Use paper from the middle bin."},
    {4, "Wait for manual insertion of each sheet of paper."},
    {5, "Use envelopes from the envelope feeder."},
    {6, "Use envelopes from the envelope feeder, but wait for manual insertion."},
    {7, "(Default) Use paper from the current default bin."},
    {8, "Use paper fed from the tractor feeder."},
    {9, "Use paper from the small paper feeder."},
    {10, "Use paper from the large paper bin."},
    {11, "Use paper from the large capacity feeder."},
    {14, "Use paper from the attached cassette cartridge."},
};

constexpr ValueName kDuplexModes[] = {
    {1, "Single-sided printing with the current orientation setting."},
    {2, "Double-sided printing using a horizontal page turn."},
    {3, "Double-sided printing using a vertical page turn."},
};

constexpr ValueName kOrientations[] = {
    {1, "(PORTRAIT) Documents are printed with the top at the narrow side of the paper."},
    {2, "(LANDSCAPE) Documents are printed with the top at the wide side of the paper."},
};

constexpr ValueName kQualities[] = {
    {-1, "Draft resolution"},
    {-2, "Low resolution"},
    {-3, "Medium resolution"},
    {-4, "High resolution"},
};

QString Describe(int code, std::span<const ValueName> names, const char* unknown) {
    const auto found = std::ranges::find(names, code, &ValueName::code);
    return QString::number(code) + ": " + (found == names.end() ? unknown : found->text);
}

}  // namespace

namespace value_names {

QString PaperSizeName(int code) { return Describe(code, kPaperSizes, ""); }

QString PaperBinName(int code) {
    return Describe(code, kPaperBins, "Driver dependant paper tray code.");
}

QString DuplexName(int code) {
    return Describe(code, kDuplexModes, "Duplex option not recognised by the printer.");
}

QString OrientationName(int code) { return Describe(code, kOrientations, ""); }

QString PrintQualityName(int code) { return Describe(code, kQualities, " DPI"); }

}  // namespace value_names
