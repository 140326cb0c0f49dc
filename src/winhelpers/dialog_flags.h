#pragma once

// The option bits of the common dialogs and the commands of the help engine.

inline constexpr int OFN_READONLY = 0x1;
inline constexpr int OFN_OVERWRITEPROMPT = 0x2;
inline constexpr int OFN_HIDEREADONLY = 0x4;
inline constexpr int OFN_NOCHANGEDIR = 0x8;
inline constexpr int OFN_ENABLEHOOK = 0x20;
inline constexpr int OFN_ENABLETEMPLATE = 0x40;
inline constexpr int OFN_ALLOWMULTISELECT = 0x200;
inline constexpr int OFN_FILEMUSTEXIST = 0x1000;
inline constexpr int OFN_EXPLORER = 0x80000;

inline constexpr int CC_FULLOPEN = 0x2;
inline constexpr int CC_PREVENTFULLOPEN = 0x4;
inline constexpr int CC_ANYCOLOR = 0x100;  // changes nothing: no colour is dithered

inline constexpr int CF_SCREENFONTS = 0x1;
inline constexpr int CF_PRINTERFONTS = 0x2;
inline constexpr int CF_ENABLEHOOK = 0x8;
inline constexpr int CF_ENABLETEMPLATE = 0x10;
inline constexpr int CF_INITTOLOGFONTSTRUCT = 0x40;
inline constexpr int CF_EFFECTS = 0x100;
inline constexpr int CF_USESTYLE = 0x200;
inline constexpr int CF_LIMITSIZE = 0x2000;

inline constexpr int PD_SELECTION = 0x1;
inline constexpr int PD_PAGENUMS = 0x2;
inline constexpr int PD_NOSELECTION = 0x4;
inline constexpr int PD_NOPAGENUMS = 0x8;
inline constexpr int PD_COLLATE = 0x10;
inline constexpr int PD_PRINTTOFILE = 0x20;
inline constexpr int PD_PRINTSETUP = 0x40;
inline constexpr int PD_NOWARNING = 0x80;
inline constexpr int PD_DISABLEPRINTTOFILE = 0x80000;
inline constexpr int PD_HIDEPRINTTOFILE = 0x100000;

inline constexpr int HELP_CONTEXT = 0x1;
inline constexpr int HELP_QUIT = 0x2;
inline constexpr int HELP_CONTENTS = 0x3;
inline constexpr int HELP_SETCONTENTS = 0x5;
inline constexpr int HELP_CONTEXTPOPUP = 0x8;
inline constexpr int HELP_MULTIKEY = 0x201;
inline constexpr int HELP_SETWINPOS = 0x203;
