#pragma once

#include "capture/document_source.h"
#include "preview/attempt.h"

struct MergeResult;
struct PreviewParts;
class RunError;

// The render driver. Every document of the control runs from its start to its end inside one of
// these calls; a request that arrives while one is running is ignored.
class Renderer {
public:
    explicit Renderer(PreviewParts& parts) : parts_(parts) {}

    void Replay(const DocumentSource& file, int mode);
    void PrintMerge(const DocumentSource& merge_file, int mode);
    // Ends as a merge whose file will not open, without reading anything by that path.
    void Unopened(const QString& path, const RunError& reason);
    // The last document again.
    void Refresh(int mode);
    // Ends a document that the control's owner has drawn itself.
    void PrintCoda();

    // Their outcome is the business of the template store and of the merge.
    Shortfall ReplayTemplate(const QString& file, int mode);
    Shortfall ReplayMerged(const QString& file, int mode);

    void SetCanvas(int mode);
    bool Rendering() const { return rendering_; }
    // The document has moved to a printer that may not be responding.
    void CheckPrinter();

private:
    struct Result {
        Shortfall shortfall;
        bool ended = true;  // false when the document could not even start
        bool told = false;  // the user knows of the shortfall
    };

    void SetSource(const DocumentSource& file, int mode);
    void Merge(const DocumentSource& merge_file, int mode);
    void MergeBy(int mode, const std::function<MergeResult()>& merge);
    // Whose document is drawn: the files that it names are judged by that.
    void NamedBy(std::optional<uid_t> owner);
    void RenderJob(int mode);
    Result Exclusively(const std::function<Result()>& render);
    Result Render(int mode);
    Shortfall Draw();
    // `unprinted` tells, once everything is drawn, why a document may not pass for printed.
    Shortfall EndDocument(Shortfall shortfall, const std::function<Shortfall()>& unprinted = {});
    void Conclude(int mode, const Result& result);

    PreviewParts& parts_;
    std::optional<DocumentSource> capture_file_;  // with none, the owner is asked to draw
    bool rendering_ = false;
    // The document's unknown command words have been reported; drawing it again, at another zoom
    // or for the printer, counts them without telling the user again.
    bool unknown_told_ = false;
    bool printer_lost_ = false;
    QString printer_lost_reason_;
};
