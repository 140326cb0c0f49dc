#pragma once

#include <QString>

#include "platform/surface.h"

enum class EditorMode { Text, Box, Line, Variable, Circle, Image, Barcode };

// What an element hands to its property dialog and takes back. Each kind fills in only its own. The
// numbers come from a file and may be out of range.
struct ElementProperties {
    QString m_fontName;
    bool m_fontBold = false;
    float m_fontSize = 0;
    bool m_fontStrikeThru = false;
    bool m_fontUnderline = false;
    bool m_fontItalic = false;
    Colour m_fontColor = 0;
    QString m_text;      // rows separated by CR LF
    QString m_gridText;  // likewise, and words by single blanks
    int m_rightJustify = 0;
    int m_ignoreWhitespace = 0;
    QString m_dependantVariable;
    float m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    QString m_replacements;
    QString m_startStop;
    Colour m_fillColor = 0;
    Colour m_borderColor = 0;  // also a line's colour
    int m_fillStyle = 0;       // a FillStyle
    int m_drawStyle = 0;       // a DrawStyle
    QString m_ImageFile;
    int m_streamNumber = 0;
    int m_streamMode = 0;  // a StreamPart
    int m_pageMethod = 0;  // a PageRule
    bool m_streamRepeat = false;
    bool m_heightMultiple = false;
    QString m_heightMultipleText;
    bool IsStream = false;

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
