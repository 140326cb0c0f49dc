#pragma once

#include "designer/attribute_frame.h"

class QLabel;

// The file of a picture element.
class ImageFrame : public AttributeFrame {
public:
    explicit ImageFrame(ElementProperties& properties);

private:
    void FindImage();
    void ShowImageFile();

    QLabel* file_label_;
};
