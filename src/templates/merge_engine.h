#pragma once

#include <optional>

#include <QString>

#include "capture/document_source.h"

class Page;
class PrinterChoice;
class QWidget;
class RunError;
class TemplateStore;

// What a merge asks of the control it runs in.
class MergeHost {
public:
    virtual ~MergeHost() = default;

    // The owner of the template dialog; null for a silent control.
    virtual QWidget* Widget() = 0;
    // First thing in a run: shows the page again in 10 s unless it is shown before, shows
    // "Merging, Please Wait...", disables the "File" button and lets events run once.
    virtual void MergeStarted() = 0;
    // The caption of the progress label, to be redrawn at once without letting events run.
    virtual void ShowProcessing(const QString& caption) = 0;
    virtual void SetLandscape(bool mode) = 0;
    // Renders one copy of the merged document from a temporary file that the merge deletes itself.
    // Returns why that copy is not whole (cut short, refused by the spooler), if it is not.
    virtual std::optional<QString> ReplayMerged(const QString& file, int mode) = 0;
};

struct MergeResult {
    // How the run ended, and with that what is left for the control to do.
    enum Ending {
        kFinished,       // there was output: raise PrintFinished
        kFatal,          // raise FatalError
        kTemplateError,  // scroll to the top and open the designer; no event
        kGivenUp,        // nothing, and no event
        kNotUnderstood,  // the same, but the user is yet to be told of the failure
    };

    Ending ending = kFinished;
    // Why the document is not whole: always there unless finished, and then for a copy or a raw
    // file that did not get to the printer. Of the other endings but the merge file not being
    // understood, the user has been told already.
    std::optional<QString> failure;
    // The merge file holds data and no raw file: a document without a mark lost that data.
    bool data_to_place = false;
};

// Fills a template from a merge file and shows or prints the result.
class MergeEngine {
public:
    MergeEngine(TemplateStore& store, Page& page, PrinterChoice& printer, MergeHost& host)
        : store_(store), page_(page), printer_(printer), host_(host) {}

    // The last run's file, its paths completed, for merging it again.
    DocumentSource merge_file;
    // Takes the place of a default template that the merge file names.
    std::optional<QString> template_override;

    // Mode 0 is the screen, any other the printer. Never throws.
    MergeResult PrintMerge(const DocumentSource& file, int mode);
    // Tells the user, as a merge file that will not open is told of, why the one of that path
    // could not be claimed. Nothing is read by that path.
    MergeResult Unopened(const QString& path, const RunError& reason);

private:
    class Run;

    TemplateStore& store_;
    Page& page_;
    PrinterChoice& printer_;
    MergeHost& host_;
    // What the user picked when a merge's template would not open.
    QString chosen_template_path_;
};
