#pragma once

#include <QString>

#include "platform/surface.h"

enum class EditorMode { Text, Box, Line, Variable, Circle, Image, Barcode };

// What an element hands to its property dialog and takes back. Each kind fills in only its own. The
// numbers come from a file and may be out of range.
struct ElementProperties {
    QString font_name;
    bool font_bold = false;
    float font_size = 0;
    bool font_strike_thru = false;
    bool font_underline = false;
    bool font_italic = false;
    Colour font_colour = 0;
    QString text;       // rows separated by CR LF
    QString grid_text;  // likewise, and words by single blanks
    int right_justify = 0;
    int ignore_whitespace = 0;
    QString dependant_variable;
    float left = 0, top = 0, width = 0, height = 0;
    QString replacements;
    QString start_stop;
    Colour fill_colour = 0;
    Colour border_colour = 0;  // also a line's colour
    int fill_style = 0;        // a FillStyle
    int draw_style = 0;        // a DrawStyle
    QString image_file;
    int stream_number = 0;
    int stream_mode = 0;  // a StreamPart
    int page_method = 0;  // a PageRule
    bool stream_repeat = false;
    bool height_multiple = false;
    QString height_multiple_text;
    bool is_stream = false;

    bool operator==(const ElementProperties&) const = default;
};

// How an element reaches its property dialog. An editor is in force for as long as it lives; of
// several, the youngest.
class ElementEditor {
public:
    ElementEditor();
    ElementEditor(const ElementEditor&) = delete;
    ElementEditor& operator=(const ElementEditor&) = delete;
    virtual ~ElementEditor();

    // Shows the dialog modally; true when the user confirmed it. Only the stream area has a
    // caption.
    virtual bool Edit(EditorMode mode, const QString& caption, ElementProperties& properties) = 0;

    // With no editor in force, the edit counts as cancelled.
    static bool Run(EditorMode mode, ElementProperties& properties, const QString& caption = {});
};
