#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include <QByteArray>
#include <QString>

#include "platform/files.h"
#include "platform/surface.h"

class Page;

// The capture language: its parameter codec, the replay of a file onto a page, and a recorder that
// draws on the page and writes each call down as a line.
class PrintPreviewInterface {
public:
    // "," and two hexadecimal digits for each byte, or for each character's Windows-1252 code.
    static QByteArray EncodeParameter(QByteArrayView bytes);
    static QByteArray EncodeParameter(QStringView text);
    // Parameter `number`, from 1, of what follows a line's ":,". See CaptureLine for reading
    // several.
    static QByteArray DecodeParameter(QByteArrayView parameters, int number);
    // "WORD:first,second", decoded. Throws RunError for a line without ":".
    static QByteArray DecodeLine(QByteArrayView line);

    PrintPreviewInterface() = default;
    PrintPreviewInterface(const PrintPreviewInterface&) = delete;
    PrintPreviewInterface& operator=(const PrintPreviewInterface&) = delete;
    // Deletes the last recording.
    ~PrintPreviewInterface();

    // Every member below acts on this page and its host.
    void SetPage(Page& page) { page_ = &page; }

    // Plays the file, or the last recording when none is named. Does not throw: the result is the
    // reason why the file was not played to its end, nothing when it was. Messages name the file
    // as `shown_as`, when given, whatever path it is read by. Unknown command words are reported
    // unless `tell_unknown` is false; they are counted either way.
    [[nodiscard]] std::optional<QString> Replay(const QString& path, const QString& shown_as = {},
                                                bool tell_unknown = true);
    // The lines of the last replay whose command word is not known; they were skipped.
    int LinesNotUnderstood() const { return skipped_; }

    // The recorder. A recording that cannot be written throws RunError.
    void StartDoc();
    void EndDoc();
    const QString& FilePath() const { return file_path_; }

    bool CheckPageDepth();
    int CurrentPage() const;
    static QString HTab(int n);

    // These do nothing outside a recording.
    void PrintText(const QString& text, const QString& terminator = {});
    void Locate(double x, double y);
    void SetFontName(const QString& name);
    void SetFontSize(double points);
    void SetFontBold(bool on);
    void SetFontItalic(bool on);
    void SetFontUnderline(bool on);
    void SetFontStrikeThru(bool on);

    QString FontName() const;
    double FontSize() const;
    bool FontBold() const;
    bool FontItalic() const;
    bool FontUnderline() const;
    bool FontStrikeThru() const;
    Colour ForeColour() const;
    int FillStyle() const;
    Colour FillColour() const;

    void NewPage();
    void SetForeColour(Colour colour);
    void SetFillStyle(int style);
    void SetFillColour(Colour colour);
    void Box(float l, float t, float w, float h, Colour shade, Colour border_shade);
    void Line(float x, float y, float w, float h, Colour colour, int thickness,
              const QString& style);
    void DrawCircle(float cx, float cy, float radius, Colour colour);
    // Counts in character cells.
    void LocateRowColumn(float row, float column);
    void LocateIncrement(float dx, float dy);

    // The backgrounds count in dots of a 300 dpi printer.
    void Background(float w, float h);
    // A rule of so many dots, a little to the right of the current position.
    void Rule(float w);
    void Rectangle(float top, float bottom, float left, float right);

    // The same members under the names that sources written for a laser printer's own language
    // call them by.
    void LaserBackground(float w, float h) { Background(w, h); }
    void LaserRectangle(float top, float bottom, float left, float right) {
        Rectangle(top, bottom, left, right);
    }
    void LaserLocate(std::int16_t row, std::int16_t column) { LocateRowColumn(row, column); }
    void PclLocate(std::int16_t row, std::int16_t column) { LocateRowColumn(row, column); }
    void PclLocateAt(float x, float y) { Locate(x, y); }

private:
    bool IsBusy() const { return replaying_ || recording_; }
    Surface& Target() const;
    void WriteLine(QByteArrayView word, std::initializer_list<QString> parameters = {});

    QString file_path_;  // of the last recording
    std::optional<FileWriter> recording_;
    bool replaying_ = false;
    int skipped_ = 0;
    Page* page_ = nullptr;
};
