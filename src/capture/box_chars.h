#pragma once

#include <QString>

class Surface;

// The business system draws frames with the box characters of code page 437, which arrive here as
// the characters 176 to 223.
namespace box_chars {

// Prints them in the box face and all else in the target's font. Any terminator but ";" ends the
// line.
void PrintBoxText(Surface& target, QStringView text, QStringView terminator);
// Without a target: the plain form, in which they are "-", "|" and "+".
QString PrintBoxText(QStringView text);
// How far PrintBoxText moves along a single row.
double PrintedWidth(Surface& target, QStringView row);

// Makes the *.ttf files of the program's folder available. Never fails.
void InstallFont();

}  // namespace box_chars
