#include "preview/print_preview.h"

#include "preview/preview_parts.h"
#include "preview/preview_tool_bar.h"

PrintPreview::PrintPreview(QObject* parent)
    : QObject(parent), parts_(std::make_unique<PreviewParts>(*this)) {}
PrintPreview::~PrintPreview() = default;

// The job.

std::optional<QString> PrintPreview::Failure() const { return parts_->outcome.Failure(); }

OutputEnding PrintPreview::FaxQueued() { return FaxOutput::Queued(parts_->outcome); }
void PrintPreview::SetStatusChannel(StatusChannel channel) {
    parts_->output.status = std::move(channel);
}

void PrintPreview::WhenSettled(std::function<void(const std::optional<QString>&)> then) {
    parts_->outcome.WhenSettled(std::move(then));
}

void PrintPreview::terminate() { parts_->page.aborted = true; }
void PrintPreview::notVisible() { parts_->page.silent = true; }

// Rendering.

void PrintPreview::Replay(const DocumentSource& theFile, int mode) {
    AttemptOrTell([&] { parts_->renderer.Replay(theFile, mode); });
}
void PrintPreview::PrintMerge(const DocumentSource& mergeFile, int mode) {
    AttemptOrTell([&] { parts_->renderer.PrintMerge(mergeFile, mode); });
}
void PrintPreview::UnopenedMerge(const QString& path, const RunError& reason) {
    AttemptOrTell([&] { parts_->renderer.Unopened(path, reason); });
}
void PrintPreview::Refresh(int mode) {
    AttemptOrTell([&] { parts_->renderer.Refresh(mode); });
}
void PrintPreview::PrintCoda() { parts_->PrintCoda(); }
void PrintPreview::EndDoc() { parts_->EndDoc(); }
void PrintPreview::KillTempFiles() { parts_->KillTempFiles(); }
PrintPreviewInterface* PrintPreview::GetInterface() {
    return parts_->page.no_printers ? nullptr : &parts_->CaptureInterface;
}

// Fax and e-mail.

void PrintPreview::FaxInit(const QString& /*phoneNum*/, const QString& headerFile,
                           bool ShowFaxProgress, const QString& faxFileName) {
    AttemptOrTell([&] { parts_->output.fax.FaxInit(headerFile, ShowFaxProgress, faxFileName); });
}
bool PrintPreview::FaxComplete() const { return parts_->output.fax.JobFaxComplete(); }
void PrintPreview::DoEmail(const QString& emailAddr, const QString& subject) {
    parts_->output.email.DoEmail(emailAddr, subject);
}

// Canvas and printer.

Surface* PrintPreview::Canvas() const { return parts_->page.target; }
void PrintPreview::SetCanvas(Surface& canvas) { parts_->page.target = &canvas; }
void PrintPreview::SetCanvas(int mode) { parts_->renderer.SetCanvas(mode); }
void PrintPreview::SetScale() { parts_->canvas.SetScale(); }
void PrintPreview::SetLandscape(bool mode) { parts_->canvas.SetLandscape(mode); }
void PrintPreview::CheckPrinterWidth() { parts_->canvas.CheckPrinterWidth(); }
double PrintPreview::GetRatio() const { return parts_->canvas.PreviewRatio(); }
void PrintPreview::SetUserPrinter(const QString& prnName, int prnPaperSize, int prnPaperTray,
                                  int prnToFile) {
    parts_->SetUserPrinter(prnName, prnPaperSize, prnPaperTray, prnToFile);
}

// The widget.

QWidget* PrintPreview::Widget() { return parts_->Widget(); }
void PrintPreview::EnableControls(bool mode) {
    AttemptOrTell([&] { parts_->screen.EnableControls(mode); });
}
void PrintPreview::PreviewSize(int perc, bool Refresh) {
    AttemptOrTell([&] { parts_->commands.PreviewSize(perc, Refresh); });
}
void PrintPreview::SetGlobalPercentage(int percentage) {
    parts_->commands.SetGlobalPercentage(percentage);
}
void PrintPreview::WindowState(int STATE) { parts_->screen.WindowState(STATE); }
void PrintPreview::DisableFaxButton() { parts_->design.DisableFaxButton(); }
void PrintPreview::DisableDesignButton() { parts_->design.DisableDesignButton(); }
void PrintPreview::MakeClientAreaVisible() { parts_->screen.ShowClientArea(true); }

// Templates.

void PrintPreview::SetTemplateOverride(const QString& file) {
    parts_->merge.template_override = file;
}
void PrintPreview::SetDictRTemplatePath(const QString& dictPath, const QString& templatePath) {
    parts_->store.SetPaths(dictPath, templatePath);
}
void PrintPreview::SetFormsFile(const QString& path) { parts_->forms_file = path; }
void PrintPreview::ShowRTemplateName() { parts_->store.ShowTemplateName(); }
QString PrintPreview::ShortFileName(const QString& p) const {
    return TemplateStore::ShortFileName(p);
}
void PrintPreview::LoadRTemplate(const QString& fname) {
    AttemptOrTell([&] { parts_->store.LoadTemplate(fname); });
}
void PrintPreview::NewRTemplate(bool Landscape) {
    AttemptOrTell([&] { parts_->store.NewTemplate(Landscape); });
}
void PrintPreview::LoadDEObject(const QString& detype, const QByteArray& var) {
    parts_->LoadElement(detype, var);
}
void PrintPreview::DoDesignMode() {
    AttemptOrTell([&] { parts_->design.DoDesignMode(); });
}
bool PrintPreview::DENeedsSave() {
    AttemptOrTell([&] { parts_->store.OfferToSave(); });
    return false;
}
void PrintPreview::VerticalAdjust(bool quiet) {
    AttemptOrTell([&] { parts_->store.VerticalAdjust(quiet); });
}

// Pages.

void PrintPreview::StartDoc() { parts_->page.StartDoc(); }
void PrintPreview::NewPage() { parts_->page.NewPage(); }
void PrintPreview::ShowPageNumber() { parts_->page.ShowPageNumber(); }
bool PrintPreview::CheckPageDepth() { return parts_->page.CheckPageDepth(); }
int PrintPreview::CurrentPage() const { return parts_->page.CurrentPage(); }
bool PrintPreview::PageNumbers() const { return parts_->page.page_numbers; }
void PrintPreview::PageNumbers(bool vNewValue) { parts_->page.page_numbers = vNewValue; }
void PrintPreview::TraceIn(const QString& s) { parts_->page.TraceIn(s); }
void PrintPreview::TraceOut() { parts_->page.TraceOut(); }

// Text.

void PrintPreview::PrintText(const QString& str, const QString& codastr) {
    parts_->page.PrintText(str, codastr);
}
void PrintPreview::RightJustify(float x, float y, const QString& theStr) {
    parts_->page.RightJustify(x, y, theStr);
}
QString PrintPreview::PPTab(int n) const { return Page::HTab(n); }
QString PrintPreview::VTab(int n) const { return Page::VTab(n); }
QString PrintPreview::HTab(int n) const { return Page::HTab(n); }
void PrintPreview::SetVTabs(float tabMeasure) { parts_->page.SetVTabs(tabMeasure); }
void PrintPreview::SetHTabs(float tabMeasure) { parts_->page.SetHTabs(tabMeasure); }
double PrintPreview::fontSize() const { return parts_->page.FontSize(); }
void PrintPreview::fontSize(double vNewValue) { parts_->page.SetFontSize(vNewValue); }
void PrintPreview::Locate(float Col, float Row) { parts_->page.Locate(Col, Row); }
void PrintPreview::Locate_LineCol(float Col, float line) { parts_->page.LocateCell(Col, line); }
void PrintPreview::Locate_Increment(float Col, float Row) {
    parts_->page.LocateIncrement(Col, Row);
}
void PrintPreview::YAdjust(float y) { parts_->page.YAdjust(y); }
void PrintPreview::YAdjustLines(float y) { parts_->page.YAdjustLines(y); }

// Graphics.

int PrintPreview::ScaleMode() const { return parts_->page.scale_mode; }
void PrintPreview::ScaleMode(int vNewValue) { parts_->page.scale_mode = vNewValue; }
float PrintPreview::ScaleConvert(float x) const { return parts_->page.ScaleConvert(x); }
void PrintPreview::FillStyle(int style) { parts_->page.SetFillStyle(style); }
void PrintPreview::FillColor(Colour Color) { parts_->page.SetFillColor(Color); }
void PrintPreview::Box(float l, float t, float w, float h, Colour shade, Colour bordershade) {
    parts_->page.Box(l, t, w, h, shade, bordershade);
}
void PrintPreview::Draw(float l, float t, float w, float h, Colour Color, int thickness,
                        const QString& bf) {
    parts_->page.Draw(l, t, w, h, Color, thickness, bf);
}
void PrintPreview::DrawCircle(float cx, float cy, float radius, Colour Color) {
    parts_->page.DrawCircle(cx, cy, radius, Color);
}
void PrintPreview::Image(float x, float y, const QString& imageFile) {
    parts_->page.Image(x, y, imageFile);
}
