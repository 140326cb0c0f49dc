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

    PageHost& host() const { return host_; }

    // Set by the control.
    PictureSurface picCanvas;
    PictureLoader picLoadPicture;
    Surface* Canvas = &picCanvas;  // or the current printer
    int OutputMode = kScreenOutput;
    double LeftGap = 0, TopGap = 0;
    bool NoPrinters = false;  // nothing is drawn or paged
    bool Silent = false;      // a document starts without the canvas defaults
    bool Aborted = false;     // a replay stops at its next line, and counts as cut short
    QString TextFile;         // where the next document's text goes
    // The owner of a document that another user gave, who must be able to read what it names.
    std::optional<uid_t> NamedBy;

    double PageHeight = 0;
    double PrintX = 0, PrintY = 0;
    int PageIndex = 0;  // the screen pages finished
    bool PageNumbers = false;
    int ScaleMode = 1;  // millimetres; any other counts in inches of 1 / 0.039 mm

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
    void PrintText(const QString& str = {}, const QString& codastr = {});
    void RightJustify(float x, float y, const QString& theStr);
    double fontSize() const { return carried_.font_size; }
    void fontSize(double vNewValue);
    static QString HTab(int n);
    static QString PPTab(int n) { return HTab(n); }
    static QString VTab(int n);
    void SetHTabs(float tabMeasure) { carried_.HTabWidth = ScaleConvert(tabMeasure); }
    void SetVTabs(float tabMeasure) { carried_.VTabHeight = ScaleConvert(tabMeasure); }
    void YAdjust(float y) { carried_.TextYAdjust = y; }
    void YAdjustLines(float y) { carried_.LineYAdjust = y; }
    void Locate(float Col, float Row);
    void Locate_LineCol(float Col, float line);
    void Locate_Increment(float Col, float Row);

    // Graphics. A left or top of -1 is the current position.
    float ScaleConvert(float x) const;
    void FillStyle(int style);
    void FillColor(Colour Color) { Canvas->SetFillColor(Color); }
    void Box(float l, float t, float w, float h, Colour shade, Colour bordershade);
    void Draw(float l, float t, float w, float h, Colour Color, int thickness, const QString& bf);
    void DrawCircle(float cx, float cy, float radius, Colour Color);
    void Image(float x, float y, const QString& imageFile);
    static QString FormatMeasure(float value);

    // A nesting trace, in trace.txt of the temporary folder.
    void TraceIn(const QString& s);
    void TraceOut() { --trace_depth_; }

private:
    // What one document leaves to the next.
    struct Carried {
        double font_size = 0;
        float HTabWidth = 1, VTabHeight = 1;
        double TextYAdjust = 0, LineYAdjust = 0;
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

    bool OnScreen() const { return OutputMode == kScreenOutput; }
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
    std::vector<QueuedText> TextQueue_;
    std::vector<QueuedLine> LineQueue_;
    TextOutput text_output_;
    int trace_depth_ = 0;
};
