#pragma once

// The option bits of the common dialogs and the commands of the help engine.

inline constexpr int kFileReadOnly = 0x1;
inline constexpr int kFileOverwritePrompt = 0x2;
inline constexpr int kFileHideReadOnly = 0x4;
inline constexpr int kFileNoFolderChange = 0x8;
inline constexpr int kFileHooked = 0x20;
inline constexpr int kFilePanel = 0x40;
inline constexpr int kFileMultiSelect = 0x200;
inline constexpr int kFileMustExist = 0x1000;
inline constexpr int kFileNewStyle = 0x80000;

inline constexpr int kColourFullOpen = 0x2;
inline constexpr int kColourPreventFullOpen = 0x4;
inline constexpr int kColourAny = 0x100;  // changes nothing: no colour is dithered

inline constexpr int kFontScreenFonts = 0x1;
inline constexpr int kFontPrinterFonts = 0x2;
inline constexpr int kFontHooked = 0x8;
inline constexpr int kFontPanel = 0x10;
inline constexpr int kFontStartFromFont = 0x40;
inline constexpr int kFontEffects = 0x100;
inline constexpr int kFontUseStyle = 0x200;
inline constexpr int kFontLimitSize = 0x2000;

inline constexpr int kPrintSelection = 0x1;
inline constexpr int kPrintPageNumbers = 0x2;
inline constexpr int kPrintNoSelection = 0x4;
inline constexpr int kPrintNoPageNumbers = 0x8;
inline constexpr int kPrintCollate = 0x10;
inline constexpr int kPrintToFile = 0x20;
inline constexpr int kPrintSetup = 0x40;
inline constexpr int kPrintNoWarning = 0x80;
inline constexpr int kPrintDisableToFile = 0x80000;
inline constexpr int kPrintHideToFile = 0x100000;

inline constexpr int kHelpContext = 0x1;
inline constexpr int kHelpQuit = 0x2;
inline constexpr int kHelpContents = 0x3;
inline constexpr int kHelpSetContents = 0x5;
inline constexpr int kHelpContextPopup = 0x8;
inline constexpr int kHelpMultiKey = 0x201;
inline constexpr int kHelpSetWindowPosition = 0x203;
