#pragma once

#include <QStringList>

#include "basics/ansi.h"

// Builds a merge file as the business system writes it.
class MergeFile {
public:
    MergeFile& Template(const QString& name) { return Report(0, name); }
    MergeFile& Printer(const QString& name) { return Report(1, name); }
    MergeFile& Copies(int copies) { return Report(2, QString::number(copies)); }
    MergeFile& RawFiles(const QStringList& paths) { return Report(3, paths.join('\t')); }
    MergeFile& LastCopyTray(int bin) { return Report(4, QString::number(bin)); }

    // Both take "name~value" pairs.
    MergeFile& Static(const QStringList& pairs) {
        statics_ << pairs;
        return *this;
    }
    MergeFile& Record(const QStringList& pairs) {
        stream_ << pairs << "*BREAK*";
        return *this;
    }
    // Lines of the stream section as they are, without a break line.
    MergeFile& Stream(const QStringList& lines) {
        stream_ << lines;
        return *this;
    }

    QByteArray Bytes() const {
        QStringList lines;
        lines << "[REPORT]" << report_ << "[STATIC]" << statics_ << "[STREAM]" << stream_;
        return ToAnsi(lines.join("\r\n")) + "\r\n";
    }

private:
    MergeFile& Report(int line, const QString& text) {
        report_[line] = text;
        return *this;
    }

    QStringList report_ = QStringList(5);
    QStringList statics_, stream_;
};
