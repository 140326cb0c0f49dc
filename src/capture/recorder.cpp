#include <utility>

#include <QTime>

#include "basics/numbers.h"
#include "capture/capture_line.h"
#include "capture/page.h"
#include "capture/print_preview_interface.h"
#include "platform/paths.h"

namespace {

constexpr float kDotsPerMm = 11.8f;
constexpr int kRuleThickness = 4;

// Named after the time of day.
QString NewRecordingFile() {
    for (int stamp = QTime::currentTime().msecsSinceStartOfDay();; ++stamp) {
        const QString path = paths::ProgramFolder() + '\\' + QString::number(stamp) + ".tmp";
        if (files::CreateNew(path)) return path;
        if (!paths::Exists(path)) throw RunError(RunError::kFileAccess);
    }
}

}  // namespace

PrintPreviewInterface::~PrintPreviewInterface() {
    if (!FilePath_.isEmpty()) files::Remove(FilePath_);
}

void PrintPreviewInterface::StartDoc() {
    if (IsBusy()) return;
    const QString earlier = std::exchange(FilePath_, NewRecordingFile());
    if (!earlier.isEmpty()) files::Remove(earlier);
    recording_.emplace(FilePath_);
    Preview_->BeginReplay(FilePath_);
    Preview_->StartDoc();
}

void PrintPreviewInterface::EndDoc() {
    if (auto recording = std::exchange(recording_, std::nullopt)) recording->Close();
    Preview_->host().PrintCoda();
    Preview_->host().EndDoc();
}

void PrintPreviewInterface::WriteLine(QByteArrayView word,
                                      std::initializer_list<QString> parameters) {
    if (recording_) recording_->WriteLine(CaptureLine::Compose(word, parameters));
}

Surface& PrintPreviewInterface::Canvas() const { return *Preview_->Canvas; }

bool PrintPreviewInterface::CheckPageDepth() { return Preview_->CheckPageDepth(); }
int PrintPreviewInterface::CurrentPage() const { return Preview_->CurrentPage(); }
QString PrintPreviewInterface::PPTab(int n) { return Page::PPTab(n); }

QString PrintPreviewInterface::fontName() const { return Canvas().CurrentFont().name; }
double PrintPreviewInterface::fontSize() const { return Preview_->fontSize(); }
bool PrintPreviewInterface::fontBold() const { return Canvas().CurrentFont().bold; }
bool PrintPreviewInterface::FontItalic() const { return Canvas().CurrentFont().italic; }
bool PrintPreviewInterface::fontUnderline() const { return Canvas().CurrentFont().underline; }
bool PrintPreviewInterface::fontStrikeThru() const { return Canvas().CurrentFont().strike_thru; }
Colour PrintPreviewInterface::ForeColor() const { return Canvas().CurrentState().fore_color; }
Colour PrintPreviewInterface::FillColor() const { return Canvas().CurrentState().fill_color; }

int PrintPreviewInterface::FillStyle() const {
    return static_cast<int>(Canvas().CurrentState().fill_style);
}

void PrintPreviewInterface::PrintText(const QString& text, const QString& terminator) {
    if (!recording_) return;
    Preview_->PrintText(text, terminator);
    WriteLine("PRINTTEXT", {text, terminator});
}

void PrintPreviewInterface::Locate(double x, double y) {
    if (!recording_) return;
    Preview_->Locate(ToSingle(x), ToSingle(y));
    WriteLine("LOCATE", {NumberText(x), NumberText(y)});
}

void PrintPreviewInterface::fontName(const QString& name) {
    if (!recording_) return;
    Canvas().SetFontName(name);
    WriteLine("FONTNAME", {name});
}

void PrintPreviewInterface::fontSize(double points) {
    if (!recording_) return;
    Preview_->fontSize(points);
    WriteLine("FONTSIZE", {NumberText(points)});
}

void PrintPreviewInterface::fontBold(bool on) {
    if (!recording_) return;
    Canvas().SetFontBold(on);
    WriteLine("FONTBOLD", {FlagText(on)});
}

void PrintPreviewInterface::FontItalic(bool on) {
    if (!recording_) return;
    Canvas().SetFontItalic(on);
    WriteLine("FONTITALIC", {FlagText(on)});
}

void PrintPreviewInterface::fontUnderline(bool on) {
    if (!recording_) return;
    Canvas().SetFontUnderline(on);
    WriteLine("FONTUNDERLINE", {FlagText(on)});
}

void PrintPreviewInterface::fontStrikeThru(bool on) {
    if (!recording_) return;
    Canvas().SetFontStrikeThru(on);
    WriteLine("FONTSTRIKETHRU", {FlagText(on)});
}

void PrintPreviewInterface::NewPage() {
    Preview_->NewPage();
    WriteLine("NEWPAGE");
}

void PrintPreviewInterface::ForeColor(Colour colour) {
    Canvas().SetForeColor(colour);
    WriteLine("FORECOLOR", {QString::number(colour)});
}

void PrintPreviewInterface::FillStyle(int style) {
    Preview_->FillStyle(style);
    WriteLine("FILLSTYLE", {QString::number(style)});
}

void PrintPreviewInterface::FillColor(Colour colour) {
    Preview_->FillColor(colour);
    WriteLine("FILLCOLOR", {QString::number(colour)});
}

void PrintPreviewInterface::Box(float l, float t, float w, float h, Colour shade,
                                Colour bordershade) {
    Preview_->Box(l, t, w, h, shade, bordershade);
    WriteLine("BOX", {NumberText(l), NumberText(t), NumberText(w), NumberText(h),
                      QString::number(shade), QString::number(bordershade)});
}

void PrintPreviewInterface::line(float x, float y, float w, float h, Colour color, int thickness,
                                 const QString& bf) {
    Preview_->Draw(x, y, w, h, color, thickness, bf);
    WriteLine("LINE", {NumberText(x), NumberText(y), NumberText(w), NumberText(h),
                       QString::number(color), QString::number(thickness), bf});
}

void PrintPreviewInterface::DrawCircle(float cx, float cy, float radius, Colour color) {
    Preview_->DrawCircle(cx, cy, radius, color);
    WriteLine("CIRCLE",
              {NumberText(cx), NumberText(cy), NumberText(radius), QString::number(color)});
}

void PrintPreviewInterface::LocateLC(float row, float col) {
    Preview_->Locate_LineCol(col, row);
    WriteLine("LOCATELC", {NumberText(col), NumberText(row)});
}

void PrintPreviewInterface::LocateIncrement(float dx, float dy) {
    Preview_->Locate_Increment(dx, dy);
    WriteLine("LOCATEINC", {NumberText(dx), NumberText(dy)});
}

void PrintPreviewInterface::Background(float w, float h) {
    Box(-1, -1, w / kDotsPerMm, h / kDotsPerMm, RGB(100, 100, 100), RGB(255, 255, 255));
}

void PrintPreviewInterface::HP_Background2(float w) {
    LocateIncrement(3, 0);
    line(-1, -1, w / kDotsPerMm, 0, 0, kRuleThickness, {});
}

void PrintPreviewInterface::Rectangle(float top, float bottom, float left, float right) {
    line(left, top, right - left, bottom - top, 0, kRuleThickness, "B");
}
