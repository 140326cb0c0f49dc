#include "preview/renderer.h"

#include <cstdint>

#include <QScopedValueRollback>

#include "platform/messages.h"
#include "platform/printer.h"
#include "preview/preview_parts.h"
#include "preview/print_preview.h"

namespace {

const QString kClosed = QStringLiteral("its window was closed before the document was complete");
const QString kDataLost =
    QStringLiteral("nothing was drawn, although the merge file holds data for the document");

}  // namespace

void Renderer::Replay(const DocumentSource& file, int mode) {
    if (rendering_) return;
    NamedBy(file.named_by);
    SetSource(file, mode);
    RenderJob(mode);
}

void Renderer::PrintMerge(const DocumentSource& merge_file, int mode) {
    if (rendering_) return;
    unknown_told_ = false;
    Merge(merge_file, mode);
}

void Renderer::Unopened(const QString& path, const RunError& reason) {
    if (rendering_) return;
    NamedBy(std::nullopt);
    MergeBy(kScreenOutput, [&] { return parts_.merge.Unopened(path, reason); });
}

void Renderer::Merge(const DocumentSource& merge_file, int mode) {
    if (mode != kScreenOutput) mode = kPrinterOutput;
    NamedBy(merge_file.named_by);
    MergeBy(mode, [&] { return parts_.merge.PrintMerge(merge_file, mode); });
}

void Renderer::MergeBy(int mode, const std::function<MergeResult()>& merge) {
    MergeResult merged{MergeResult::kGivenUp, {}};
    const Result result = Exclusively([&]() -> Result {
        const std::uint64_t marks = parts_.page.Marks();
        merged = merge();
        const bool finished = merged.ending == MergeResult::kFinished;
        if (finished && !merged.failure && merged.data_to_place && parts_.page.Marks() == marks) {
            merged.failure = kDataLost;
        }
        return {merged.failure, finished,
                !finished && merged.ending != MergeResult::kNotUnderstood};
    });
    Conclude(mode, result);

    switch (merged.ending) {
        case MergeResult::kFinished:
            emit parts_.control.PrintFinished();
            break;
        case MergeResult::kFatal:
            emit parts_.control.FatalError();
            break;
        case MergeResult::kTemplateError:
            if (!parts_.screen.View() || parts_.page.aborted) break;
            parts_.screen.ScrollHome();
            parts_.design.ToggleDesignMode(false);
            break;
        case MergeResult::kGivenUp:
        case MergeResult::kNotUnderstood:
            break;
    }
}

void Renderer::Refresh(int mode) {
    if (rendering_) return;
    if (parts_.design.InDesignMode()) {
        Exclusively([&] { return Render(mode); });
        return;
    }
    // Neither another window's choice of printer nor an old refusal may decide where this goes.
    ReloadPrinters();
    if (parts_.store.in_merge_mode) {
        Merge(DocumentSource(parts_.merge.merge_file), mode);
    } else {
        RenderJob(mode);
    }
}

void Renderer::PrintCoda() {
    if (parts_.page.no_printers) return;
    const int mode = parts_.page.output_mode;
    Conclude(mode, {EndDocument({})});
    if (mode == kPrinterOutput) emit parts_.control.PrintFinished();
}

Shortfall Renderer::ReplayTemplate(const QString& file, int mode) {
    if (rendering_) return "another document is being rendered";
    SetSource(file, mode);
    return Exclusively([&] { return Render(mode); }).shortfall;
}

Shortfall Renderer::ReplayMerged(const QString& file, int mode) {
    capture_file_ = file;
    return Render(mode).shortfall;
}

void Renderer::SetCanvas(int mode) {
    parts_.canvas.SetResolution(parts_.screen.Density(), parts_.output.PixelsPerInch());
    parts_.canvas.SetCanvas(mode);
    CheckPrinter();
}

void Renderer::CheckPrinter() {
    if (parts_.page.output_mode != kPrinterOutput || CurrentPrinter().WhyNoPage().isEmpty()) return;
    if (std::exchange(printer_lost_, true)) return;
    // The box is the one users know; the reason kept for the report says what is wrong.
    printer_lost_reason_ = CurrentPrinter().WhyNoPage();
    messages::Show("The Printer is not responding!", messages::Icon::Critical, "Print Preview");
}

void Renderer::NamedBy(std::optional<uid_t> owner) {
    parts_.page.named_by = owner;
    parts_.page.pictures.NamedBy(owner);
}

void Renderer::SetSource(const DocumentSource& file, int mode) {
    capture_file_ = file;
    unknown_told_ = false;
    // A plain capture file has no template to design.
    if (!parts_.store.in_merge_mode) parts_.design.DisableDesignButton();
    if (mode == kScreenOutput && parts_.design.InDesignMode()) {
        parts_.store.template_name = file.shown;
        parts_.store.ShowTemplateName();
    }
}

void Renderer::RenderJob(int mode) {
    const Result result = Exclusively([&] { return Render(mode); });
    Conclude(mode, result);
    if (mode == kPrinterOutput && result.ended) emit parts_.control.PrintFinished();
}

// However the render ends, the control is usable afterwards and nothing is left half made.
Renderer::Result Renderer::Exclusively(const std::function<Result()>& render) {
    Result result;
    if (parts_.page.no_printers) {
        result = {WhyNoPrinter(), false, true};
    } else {
        const QScopedValueRollback rendering(rendering_, true);
        printer_lost_ = false;
        parts_.screen.BeginRender();
        if (parts_.page.aborted) {
            result = {kClosed, false};
        } else if (const Shortfall error = Attempt([&] { result = render(); })) {
            CurrentPrinter().KillDoc();
            result = {error, false};
        }
        result.told |= printer_lost_;
        if (!result.ended) parts_.screen.EndRender();
    }
    parts_.output.Discard();
    return result;
}

Renderer::Result Renderer::Render(int mode) {
    SetCanvas(mode);
    if (const QString why = CurrentPrinter().WhyNoPage(); !why.isEmpty()) return {why, false};

    const std::uint64_t marks = parts_.page.Marks();
    parts_.page.StartDoc();
    const Shortfall cut_short = Draw();
    return {EndDocument(cut_short, [&]() -> Shortfall {
        // An empty file, or one that draws nothing on purpose, is printed once it has been played.
        const int skipped = parts_.capture_interface.LinesNotUnderstood();
        if (!capture_file_ || parts_.page.Marks() != marks || skipped == 0) return {};
        return QStringLiteral("nothing was drawn, and %1 of its lines %2 not understood")
            .arg(skipped)
            .arg(skipped == 1 ? "was" : "were");
    })};
}

Shortfall Renderer::Draw() {
    if (!capture_file_) {
        emit parts_.control.RepaintReport();
        return {};
    }
    const Shortfall cut_short =
        parts_.capture_interface.Replay(capture_file_->read, capture_file_->shown, !unknown_told_);
    unknown_told_ |= parts_.capture_interface.LinesNotUnderstood() > 0;
    if (printer_lost_) return printer_lost_reason_;
    return cut_short && parts_.page.aborted ? kClosed : cut_short;
}

// What was drawn is printed or shown even when the rest is missing.
Shortfall Renderer::EndDocument(Shortfall shortfall, const std::function<Shortfall()>& unprinted) {
    DocumentOutput& output = parts_.output;
    const bool printing = parts_.page.output_mode == kPrinterOutput;
    const Shortfall last_page = printing ? output.EndPrinterDocument() : output.EndScreenDocument();
    if (!shortfall) shortfall = last_page;
    if (!shortfall && unprinted) shortfall = unprinted();
    if (printing) return shortfall;

    if (parts_.page.aborted && output.Sending()) shortfall = kClosed;
    parts_.screen.EndRender();
    const bool toolbar_fax = output.fax.ToolbarFax();
    output.HandOver(!shortfall);
    if (!toolbar_fax) emit parts_.control.PrintFinished();
    return shortfall;
}

void Renderer::Conclude(int mode, const Result& result) {
    Page& page = parts_.page;
    const bool printing = mode == kPrinterOutput;
    if (printing) {
        parts_.outcome.Printed(result.shortfall);
    } else {
        parts_.outcome.Shown(result.shortfall, page.aborted);
    }
    if (page.silent || page.aborted || page.no_printers) return;

    // Printing has taken the page bitmaps away.
    page.target = &page.canvas;
    if (printing && result.ended && parts_.screen.IsVisible()) {
        Refresh(kScreenOutput);
    } else if (printing || parts_.screen.pages.Count() == 0) {
        parts_.screen.EndRender();
    }
    if (result.shortfall && !result.told) parts_.outcome.Tell(*result.shortfall, printing);
}
