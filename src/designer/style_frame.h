#pragma once

#include <span>

#include "designer/attribute_frame.h"

class QLabel;

// The styles and colours of a box, a circle or a line, and a picture of them.
class StyleFrame : public AttributeFrame {
public:
    StyleFrame(ElementProperties& properties, EditorMode mode);

private:
    QWidget* MakeOptions(const char* name, const char* title, const char* option_name,
                         std::span<const char* const> captions, int& style);
    QWidget* MakeColourButton(int index, const char* caption, Colour& colour);
    void ChooseColour(Colour& colour);
    void ShowStylePreview();

    EditorMode mode_;
    QLabel* preview_;
};
