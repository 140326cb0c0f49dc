#pragma once

#include <optional>
#include <vector>

#include <QString>

// The syntax of a command line. Nothing here has a side effect.

struct Switch {
    char letter = 0;
    QString argument;
    // The argument as the caller wrote it: for a file that is to be made under that name, and for
    // an e-mail address, whose local part may tell case.
    QString written;

    bool operator==(const Switch&) const = default;
};

// What the switches of one line ask for, apart from those that act as they are read.
struct JobOptions {
    bool preview = false;
    bool designer = false;
    bool email = false;
    bool fax = false;
    bool no_batch = false;
    bool template_check = false;
    bool design_disabled = false;
    bool no_install = false;
    int scale = 0;
    QString email_address;  // as written
    QString fax_number;
    QString fax_header_file;
    QString merge_file;
    QString spool_file;
    QString server_drive;
    QString dictionary_path;
    // A merge's templates, split by ';', in place of the one its file names.
    std::optional<QString> template_override;

    void Apply(const Switch& given);
    bool NeedsWindow() const { return preview || fax || email; }
};

// The line's switches in order, their arguments upper-cased. What does not look like a switch is
// left out.
std::vector<Switch> ParseCommandLine(const QString& line);

// True when the line holds a switch that may leave a window open.
bool KeepsAlive(const QString& line);

bool IsDrive(const QString& text);
// The argument of /J with a "\" in front and none behind.
QString RootFolder(QString argument);
// The file that /U names: a path as it is, a bare name in the spool folder.
QString SpoolFilePath(const QString& name, const QString& spool_folder);
