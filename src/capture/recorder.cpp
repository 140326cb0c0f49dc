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
    if (!file_path_.isEmpty()) files::Remove(file_path_);
}

void PrintPreviewInterface::StartDoc() {
    if (IsBusy()) return;
    const QString earlier = std::exchange(file_path_, NewRecordingFile());
    if (!earlier.isEmpty()) files::Remove(earlier);
    recording_.emplace(file_path_);
    page_->BeginReplay(file_path_);
    page_->StartDoc();
}

void PrintPreviewInterface::EndDoc() {
    if (auto recording = std::exchange(recording_, std::nullopt)) recording->Close();
    page_->Host().PrintCoda();
    page_->Host().EndDoc();
}

void PrintPreviewInterface::WriteLine(QByteArrayView word,
                                      std::initializer_list<QString> parameters) {
    if (recording_) recording_->WriteLine(CaptureLine::Compose(word, parameters));
}

Surface& PrintPreviewInterface::Target() const { return *page_->target; }

bool PrintPreviewInterface::CheckPageDepth() { return page_->CheckPageDepth(); }
int PrintPreviewInterface::CurrentPage() const { return page_->CurrentPage(); }
QString PrintPreviewInterface::HTab(int n) { return Page::HTab(n); }

QString PrintPreviewInterface::FontName() const { return Target().CurrentFont().name; }
double PrintPreviewInterface::FontSize() const { return page_->FontSize(); }
bool PrintPreviewInterface::FontBold() const { return Target().CurrentFont().bold; }
bool PrintPreviewInterface::FontItalic() const { return Target().CurrentFont().italic; }
bool PrintPreviewInterface::FontUnderline() const { return Target().CurrentFont().underline; }
bool PrintPreviewInterface::FontStrikeThru() const { return Target().CurrentFont().strike_thru; }
Colour PrintPreviewInterface::ForeColour() const { return Target().CurrentState().fore_colour; }
Colour PrintPreviewInterface::FillColour() const { return Target().CurrentState().fill_colour; }

int PrintPreviewInterface::FillStyle() const {
    return static_cast<int>(Target().CurrentState().fill_style);
}

void PrintPreviewInterface::PrintText(const QString& text, const QString& terminator) {
    if (!recording_) return;
    page_->PrintText(text, terminator);
    WriteLine("PRINTTEXT", {text, terminator});
}

void PrintPreviewInterface::Locate(double x, double y) {
    if (!recording_) return;
    page_->Locate(ToSingle(x), ToSingle(y));
    WriteLine("LOCATE", {NumberText(x), NumberText(y)});
}

void PrintPreviewInterface::SetFontName(const QString& name) {
    if (!recording_) return;
    Target().SetFontName(name);
    WriteLine("FONTNAME", {name});
}

void PrintPreviewInterface::SetFontSize(double points) {
    if (!recording_) return;
    page_->SetFontSize(points);
    WriteLine("FONTSIZE", {NumberText(points)});
}

void PrintPreviewInterface::SetFontBold(bool on) {
    if (!recording_) return;
    Target().SetFontBold(on);
    WriteLine("FONTBOLD", {FlagText(on)});
}

void PrintPreviewInterface::SetFontItalic(bool on) {
    if (!recording_) return;
    Target().SetFontItalic(on);
    WriteLine("FONTITALIC", {FlagText(on)});
}

void PrintPreviewInterface::SetFontUnderline(bool on) {
    if (!recording_) return;
    Target().SetFontUnderline(on);
    WriteLine("FONTUNDERLINE", {FlagText(on)});
}

void PrintPreviewInterface::SetFontStrikeThru(bool on) {
    if (!recording_) return;
    Target().SetFontStrikeThru(on);
    WriteLine("FONTSTRIKETHRU", {FlagText(on)});
}

void PrintPreviewInterface::NewPage() {
    page_->NewPage();
    WriteLine("NEWPAGE");
}

void PrintPreviewInterface::SetForeColour(Colour colour) {
    Target().SetForeColour(colour);
    WriteLine("FORECOLOR", {QString::number(colour)});
}

void PrintPreviewInterface::SetFillStyle(int style) {
    page_->SetFillStyle(style);
    WriteLine("FILLSTYLE", {QString::number(style)});
}

void PrintPreviewInterface::SetFillColour(Colour colour) {
    page_->SetFillColour(colour);
    WriteLine("FILLCOLOR", {QString::number(colour)});
}

void PrintPreviewInterface::Box(float l, float t, float w, float h, Colour shade,
                                Colour border_shade) {
    page_->Box(l, t, w, h, shade, border_shade);
    WriteLine("BOX", {NumberText(l), NumberText(t), NumberText(w), NumberText(h),
                      QString::number(shade), QString::number(border_shade)});
}

void PrintPreviewInterface::Line(float x, float y, float w, float h, Colour colour, int thickness,
                                 const QString& style) {
    page_->Draw(x, y, w, h, colour, thickness, style);
    WriteLine("LINE", {NumberText(x), NumberText(y), NumberText(w), NumberText(h),
                       QString::number(colour), QString::number(thickness), style});
}

void PrintPreviewInterface::DrawCircle(float cx, float cy, float radius, Colour colour) {
    page_->DrawCircle(cx, cy, radius, colour);
    WriteLine("CIRCLE",
              {NumberText(cx), NumberText(cy), NumberText(radius), QString::number(colour)});
}

void PrintPreviewInterface::LocateRowColumn(float row, float column) {
    page_->LocateCell(column, row);
    WriteLine("LOCATELC", {NumberText(column), NumberText(row)});
}

void PrintPreviewInterface::LocateIncrement(float dx, float dy) {
    page_->LocateIncrement(dx, dy);
    WriteLine("LOCATEINC", {NumberText(dx), NumberText(dy)});
}

void PrintPreviewInterface::Background(float w, float h) {
    Box(-1, -1, w / kDotsPerMm, h / kDotsPerMm, RGB(100, 100, 100), RGB(255, 255, 255));
}

void PrintPreviewInterface::Rule(float w) {
    LocateIncrement(3, 0);
    Line(-1, -1, w / kDotsPerMm, 0, 0, kRuleThickness, {});
}

void PrintPreviewInterface::Rectangle(float top, float bottom, float left, float right) {
    Line(left, top, right - left, bottom - top, 0, kRuleThickness, "B");
}
