#pragma once

#include "designer/attribute_frame.h"

class QPlainTextEdit;

// The words and the font of a text element.
class TextFrame : public AttributeFrame {
public:
    explicit TextFrame(ElementProperties& properties);

    void Confirm() override;

private:
    QPlainTextEdit* text_;
};
