#pragma once

#include <QString>

// Printer setting codes as the user reads them: the code, ": " and a description.
namespace value_names {

// Templates store these texts as the names of the standard forms of Windows 95/98.
QString PaperSizeName(int code);
QString PaperBinName(int code);
QString DuplexName(int code);
QString OrientationName(int code);
QString PrintQualityName(int code);

}  // namespace value_names
