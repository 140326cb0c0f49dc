#pragma once

#include <QString>
#include <QStringList>

#include "basics/run_error.h"

// A line of the merge file that could not be read, after the file was opened; the description
// gives its number.
class MergeFileCutShort : public RunError {
public:
    using RunError::RunError;
};

// What the business system asks for: a template, how to print it, and the data to fill it with.
// A pair is a line "name~value".
struct MergeData {
    // Throws RunError when the file cannot be opened, MergeFileCutShort when a line of it cannot be
    // read.
    static MergeData Read(const QString& path);

    QString template_name = QStringLiteral("default.rpt");  // or a path
    QString printer;
    int copies = 1;
    QStringList raw_files;
    QString last_copy_tray;

    QStringList static_pairs;
    QStringList stream_lines;  // pairs, and the break lines between records
    // Data lines that no section took, such as those under a header that is not known. Empty
    // lines are not counted.
    int dropped_lines = 0;

    // Pairs other than empty lines, or lines that were meant as pairs.
    bool HoldsData() const;
};

inline bool IsBreakLine(QStringView line) { return line == u"*BREAK*"; }
QStringView PairName(QStringView pair);
bool HasBlankValue(QStringView pair);

// A path that names no file is looked for from the root of the start-up drive.
QString CompleteMergePath(const QString& path);
