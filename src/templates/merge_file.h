#pragma once

#include <optional>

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
    // Why the file cannot be merged as the business system meant it: a number that does not fit,
    // or data lines that no section took. Nothing is to be printed then.
    std::optional<QString> not_understood;

    // Pairs other than empty lines.
    bool HoldsData() const;
};

inline bool IsBreakLine(QStringView line) { return line == u"*BREAK*"; }
QStringView PairName(QStringView pair);
bool HasBlankValue(QStringView pair);

// A path that names no file is looked for from the root of the drive, "C:" or the like.
QString CompleteMergePath(const QString& path, const QString& drive);
