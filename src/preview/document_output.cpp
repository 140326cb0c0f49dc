#include "preview/document_output.h"

#include <QScopeGuard>

#include "capture/page.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "preview/canvas_setup.h"
#include "preview/job_outcome.h"
#include "preview/page_files.h"

// Small print does not survive a fax or a JPEG at the screen's resolution.
double DocumentOutput::PixelsPerInch() const { return Sending() ? 200 : 0; }

void DocumentOutput::StorePage(int index) {
    const QScopeGuard clear([this] { page_.canvas.Clear(); });
    if (!Sending()) canvas_.DrawMarginFrame();
    const QString bitmap = pages_.Store(index, page_.canvas.Image(), Sending());
    if (fax.Faxing()) fax.AddPage(bitmap);
    if (email.Emailing()) email.AttachPageAsJpeg(bitmap);
}

Shortfall DocumentOutput::EndPrinterDocument() {
    page_.ShowPageNumber();
    page_.FlushQueues();
    page_.DiscardTextOutput();
    return Attempt([] { CurrentPrinter().EndDoc(); });
}

Shortfall DocumentOutput::EndScreenDocument() {
    page_.ShowPageNumber();
    page_.FlushQueues();
    return Attempt([this] {
        page_.Host().StorePage(page_.page_index);
        pages_.Finish();
    });
}

void DocumentOutput::HandOver(bool whole) {
    if (page_.aborted) return Discard();
    OpenTextFile();

    if (!whole && Sending()) {
        const QString kind = fax.Faxing() ? "fax" : "email";
        Discard();
        messages::Show("The " + kind + " was not made, because the document is not complete.",
                       messages::Icon::Exclamation);
    }
    Shortfall shortfall;
    if (fax.Faxing()) shortfall = fax.Finish(outcome_, status);
    if (email.Emailing()) shortfall = email.Finish(outcome_, status);
    if (shortfall) outcome_.NotDelivered(*shortfall);
}

void DocumentOutput::Discard() {
    page_.DiscardTextOutput();
    fax.Discard();
    email.Discard();
}

void DocumentOutput::OpenTextFile() {
    const QString path = page_.CloseTextOutput();
    if (!path.isEmpty() && !process::Open(path)) {
        messages::Show("The text was saved as " + path + ", but no program could open it.",
                       messages::Icon::Information);
    }
}
