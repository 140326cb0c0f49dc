#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "capture/page_host.h"
#include "capture/text_output.h"
#include "platform/picture_loader.h"
#include "platform/picture_surface.h"

// The output modes. Drawing treats all but the first as paper.
inline constexpr int kScreenOutput = 0;
inline constexpr int kPrinterOutput = 1;
inline constexpr int kNewTemplateOutput = -1;

// The page being drawn, for the screen or for paper.
//
// All positions are reckoned in millimetres from the corner of the printable area, in the same way
// for both targets; the gaps are added only when a mark is placed. The drawing members throw
// RunError for a value they cannot take.
class Page {
public:
    explicit Page(PageHost& host) : host_(host) {}

    PageHost& Host() const { return host_; }

    // Set by the control.
    PictureSurface canvas;
    PictureLoader pictures;
    Surface* target = &canvas;  // or the current printer
    int output_mode = kScreenOutput;
    double left_gap = 0, top_gap = 0;
    bool no_printers = false;  // nothing is drawn or paged
    bool silent = false;       // a document starts without the canvas defaults
    bool aborted = false;      // a replay stops at its next line, and counts as cut short
    QString text_file;         // where the next document's text goes
    // The owner of a document that another user gave, who must be able to read what it names.
    std::optional<uid_t> named_by;

    double page_height = 0;
    double print_x = 0, print_y = 0;
    int page_index = 0;  // the screen pages finished
    bool page_numbers = false;
    int scale_mode = 1;  // millimetres; any other counts in inches of 1 / 0.039 mm

    // Documents and pages.
    void StartDoc();
    void ResetCanvas();
    void NewPage();
    void ShowPageNumber() {}  // documents number their own pages
    bool CheckPageDepth();
    int CurrentPage() const;
    // Lines, and on screen texts, lie above all else and so are only painted here. It must run
    // before the last page is stored or handed to the printer, text output or not.
    void FlushQueues();
    // Gives the path of the text output and forgets it. Empty when none was open, or when it could
    // not be written whole, which the user is then told.
    QString CloseTextOutput();
    void DiscardTextOutput();

    // For the replay. A file played again starts with the settings it found the first time, so that
    // it prints as it was previewed.
    void BeginReplay(const QString& file);
    // The printer's sheet may have changed. A page that has marks keeps the old one.
    void PaperChanged();
    // Another printer is current. What is drawn next cannot share a sheet with the marks so far.
    void DeviceChanged() { device_changed_ = marked_; }
    // Something is about to be drawn on the canvas.
    void BeginMark();
    // Counts the marks ever begun, so that a document can tell whether it drew anything.
    std::uint64_t Marks() const { return marks_; }
    // Hands what was drawn to the spooler; what follows goes on a new sheet.
    void EndPrintJob();

    // Text. An empty terminator ends the line.
    void PrintText(const QString& text = {}, const QString& terminator = {});
    void RightJustify(float x, float y, const QString& text);
    double FontSize() const { return carried_.font_size; }
    void SetFontSize(double points);
    static QString HTab(int n);
    static QString VTab(int n);
    void SetHTabs(float measure) { carried_.htab_width = ScaleConvert(measure); }
    void SetVTabs(float measure) { carried_.vtab_height = ScaleConvert(measure); }
    void YAdjust(float y) { carried_.text_y_adjust = y; }
    void YAdjustLines(float y) { carried_.line_y_adjust = y; }
    void Locate(float column, float row);
    // Counts in character cells. A row of -1 keeps the current one.
    void LocateCell(float column, float row);
    void LocateIncrement(float dx, float dy);

    // Graphics. A left or top of -1 is the current position.
    float ScaleConvert(float x) const;
    void SetFillStyle(int style);
    void SetFillColour(Colour colour) { target->SetFillColour(colour); }
    void Box(float l, float t, float w, float h, Colour shade, Colour border_shade);
    void Draw(float l, float t, float w, float h, Colour colour, int thickness,
              const QString& style);
    void DrawCircle(float cx, float cy, float radius, Colour colour);
    void Image(float x, float y, const QString& image_file);
    static QString FormatMeasure(float value);

    // A nesting trace, in trace.txt of the temporary folder.
    void TraceIn(const QString& entry);
    void TraceOut() { --trace_depth_; }

private:
    // What one document leaves to the next.
    struct Carried {
        double font_size = 0;
        float htab_width = 1, vtab_height = 1;
        double text_y_adjust = 0, line_y_adjust = 0;
    };
    struct ReplayStart {
        QString file;
        Carried carried;
        int scale_mode = 1;
    };
    // The queues hold marks as they are placed on the canvas.
    struct QueuedText {
        QPointF place;
        QString run;
        Font font;
        Colour colour;
    };
    enum class LineShape { Line, Outline, Filled };
    struct QueuedLine {
        QPointF from, to;
        Colour colour;
        int width;
        LineShape shape;
    };

    bool OnScreen() const { return output_mode == kScreenOutput; }
    QPointF OnCanvas(QPointF place) const;
    QPointF CornerAt(float l, float t) const;
    void OpenTextOutput();
    void TurnSheet();
    void StoreScreenPage();
    void TakeNewSheet();
    double LineHeight();
    int PrintRows(QStringView text, double lift);
    void PrintRun(QStringView run, double lift);
    void QueueText(QPointF place, QStringView run);
    void QueueLine(const QueuedLine& line);
    void PaintQueuedTexts();
    void PaintQueuedLines();

    PageHost& host_;
    Carried carried_;
    ReplayStart last_replay_;
    // Behind the last text, or where the last move went: the "current position".
    QPointF cursor_;
    bool marked_ = false;
    std::uint64_t marks_ = 0;
    bool device_changed_ = false;
    bool sheet_ended_ = false;  // the screen page belongs to a print job that is over
    std::vector<QueuedText> text_queue_;
    std::vector<QueuedLine> line_queue_;
    TextOutput text_output_;
    int trace_depth_ = 0;
};
