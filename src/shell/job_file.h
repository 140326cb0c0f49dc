#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include "basics/run_error.h"
#include "capture/document_source.h"
#include "platform/files.h"

// The capture or merge file of a job, in use for as long as this object lives. The job's windows
// share it, and the last one to let go decides its fate:
//
//   every document came out whole   the file is deleted
//   one of them failed              it is reported and, in the spool folder, renamed to ".failed"
//   otherwise                       it stays as it is
//
// Nothing touches the file before that, so a process that is killed loses no document.
//
// Without a display a message box is a line on standard error. While the file is in use those lines
// wait for the document's end: one that failed is reported in its own single line, which says why,
// and its messages go with it; those of a document that came out are written then.
class JobFile {
public:
    enum class Origin { Named, Found };

    // For a job of so many documents. Null when the file is not to be had, which is reported unless
    // it was only found in the spool folder and another job has been quicker or it is still
    // being written. Null, silently, once a signal has asked the program to end. When it could
    // not be opened or was refused, `unopened` is given why. Only a file of the spool folder,
    // which ends in "\", is ever set aside.
    static std::shared_ptr<JobFile> Claim(const QString& path, Origin origin,
                                          const QString& spool_folder, int documents = 1,
                                          std::optional<RunError>* unopened = nullptr);
    // The names of the spool folder's capture files, in order. What is there that can never be
    // printed is left out, and left alone, and reported once a process. None once a signal has
    // asked the program to end.
    static QStringList Waiting(const QString& spool_folder);

    JobFile(QString path, FileClaim claim, int documents, bool in_spool_folder);
    ~JobFile();

    // As named in reports.
    const QString& Path() const { return path_; }
    // What the job's documents are drawn from: the file that was claimed, whatever has become of
    // its name since, named in every message by Path(); and the owner of one that another user
    // has given, who must be able to read whatever files it names, none for the user's own.
    DocumentSource Source() const;
    // Once for each document, with the reason why it is not whole, if there is one.
    void DocumentEnded(const std::optional<QString>& failure);

private:
    class HeldMessages;

    // False when the file is still where the next batch would find it.
    bool Settle() const;

    QString path_;
    FileClaim claim_;
    bool in_spool_folder_;
    int documents_left_;
    std::optional<QString> failure_;
    std::unique_ptr<HeldMessages> held_;  // with a display, none
};
