#pragma once

#include <sys/types.h>

#include <optional>
#include <utility>

#include <QString>

// A document to play or merge. A job's file is read from what was claimed, wherever its name has
// gone since, but every message, caption and trace names it by its own name; and a document that
// another user gave brings its owner along, who must be able to read what it names.
struct DocumentSource {
    DocumentSource() = default;
    // The user's own file, read where it is named.
    DocumentSource(const QString& path) : read(path), shown(path) {}  // NOLINT: a path is one
    DocumentSource(QString read_path, QString shown_name, std::optional<uid_t> owner)
        : read(std::move(read_path)), shown(std::move(shown_name)), named_by(owner) {}

    QString read;
    QString shown;
    std::optional<uid_t> named_by;
};
