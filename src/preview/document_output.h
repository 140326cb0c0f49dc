#pragma once

#include "preview/email_output.h"
#include "preview/fax_output.h"

class CanvasSetup;
class JobOutcome;
class Page;
class PageFiles;

// Where finished pages go: to the spooler, or into page bitmaps and from there to a fax or an
// e-mail. A fax, an e-mail and a text file each last for one screen render.
class DocumentOutput {
public:
    DocumentOutput(Page& page, CanvasSetup& canvas, PageFiles& pages, JobOutcome& outcome)
        : page_(page), canvas_(canvas), pages_(pages), outcome_(outcome) {}

    FaxOutput fax;
    EmailOutput email;
    // Where the fax and the e-mail report; nowhere for a control that was given no channel.
    StatusChannel status;

    bool Sending() const { return fax.Faxing() || email.Emailing(); }
    // The least that a page needs; 0 when it is for the screen alone.
    double PixelsPerInch() const;

    // Throws RunError when the page's picture, or an earlier one, cannot be written.
    void StorePage(int index);
    // These end the last page. The result is why it did not reach the spooler or its bitmap.
    Shortfall EndPrinterDocument();
    Shortfall EndScreenDocument();

    // Opens the text file and sends the fax or e-mail on its way; the last two only for a document
    // that is whole.
    void HandOver(bool whole);
    void Discard();

private:
    void OpenTextFile();

    Page& page_;
    CanvasSetup& canvas_;
    PageFiles& pages_;
    JobOutcome& outcome_;
};
