#pragma once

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
    static QByteArray OutHexParam(QByteArrayView x);
    static QByteArray OutHexParam(QStringView x);
    // Parameter num, from 1, of what follows a line's ":,". See CaptureLine for reading several.
    static QByteArray InHexParam(QByteArrayView x, int num);
    // "WORD:first,second", decoded. Throws RunError for a line without ":".
    static QByteArray DecodeLine(QByteArrayView l);

    PrintPreviewInterface() = default;
    PrintPreviewInterface(const PrintPreviewInterface&) = delete;
    PrintPreviewInterface& operator=(const PrintPreviewInterface&) = delete;
    // Deletes the last recording.
    ~PrintPreviewInterface();

    // Every member below acts on this page and its host.
    void SetPreviewControl(Page& pp) { Preview_ = &pp; }

    // Plays the file, or the last recording when none is named. Does not throw: the result is the
    // reason why the file was not played to its end, nothing when it was. Messages name the file
    // as shownAs, when given, whatever path it is read by. Unknown command words are reported
    // unless `tell_unknown` is false; they are counted either way.
    [[nodiscard]] std::optional<QString> Replay(const QString& theFile, const QString& shownAs = {},
                                                bool tell_unknown = true);
    // The lines of the last replay whose command word is not known; they were skipped.
    int LinesNotUnderstood() const { return skipped_; }

    // The recorder. A recording that cannot be written throws RunError.
    void StartDoc();
    void EndDoc();
    const QString& FilePath() const { return FilePath_; }

    bool CheckPageDepth();
    int CurrentPage() const;
    static QString PPTab(int n);

    // These do nothing outside a recording.
    void PrintText(const QString& text, const QString& terminator = {});
    void Locate(double x, double y);
    void fontName(const QString& name);
    void fontSize(double points);
    void fontBold(bool on);
    void FontItalic(bool on);
    void fontUnderline(bool on);
    void fontStrikeThru(bool on);

    QString fontName() const;
    double fontSize() const;
    bool fontBold() const;
    bool FontItalic() const;
    bool fontUnderline() const;
    bool fontStrikeThru() const;
    Colour ForeColor() const;
    int FillStyle() const;
    Colour FillColor() const;

    void NewPage();
    void ForeColor(Colour colour);
    void FillStyle(int style);
    void FillColor(Colour colour);
    void Box(float l, float t, float w, float h, Colour shade, Colour bordershade);
    void line(float x, float y, float w, float h, Colour color, int thickness, const QString& bf);
    void DrawCircle(float cx, float cy, float radius, Colour color);
    void LocateLC(float row, float col);
    void LocateIncrement(float dx, float dy);

    // For sources that count in character cells or, the backgrounds, in dots of a 300 dpi printer.
    void Background(float w, float h);
    void HP_Background(float w, float h) { Background(w, h); }
    void HP_Background2(float w);
    void Rectangle(float top, float bottom, float left, float right);
    void HP_Rectangle(float top, float bottom, float left, float right) {
        Rectangle(top, bottom, left, right);
    }
    void HP_locate(int row, int col) { LocateLC(row, col); }
    void HP_locatePCL(int row, int col) { LocateLC(row, col); }
    void HP_locatepcl2(float a, float b) { Locate(a, b); }

private:
    bool IsBusy() const { return replaying_ || recording_; }
    Surface& Canvas() const;
    void WriteLine(QByteArrayView word, std::initializer_list<QString> parameters = {});

    QString FilePath_;  // of the last recording
    std::optional<FileWriter> recording_;
    bool replaying_ = false;
    int skipped_ = 0;
    Page* Preview_ = nullptr;
};
