#pragma once

#include <QWidget>

#include "elements/element_editor.h"

class QLabel;

// A sample of the element's font, and the button that changes it.
class FontSample : public QWidget {
public:
    // The index tells the text frame's controls from the variable frame's.
    FontSample(ElementProperties& properties, int index);

private:
    void SelectFont();
    void ShowFontSample();

    ElementProperties& properties_;
    QLabel* sample_;
};
