#pragma once

#include <QColorDialog>

#include "winhelpers/dialog_calls.h"

// The colour dialog: the basic and the custom colours, and a button that unfolds the mixer.
class ColourChooser : public QColorDialog {
public:
    explicit ColourChooser(const ColourRequest& request);

private:
    void FoldMixer(bool for_good);
};
