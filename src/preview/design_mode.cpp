#include "preview/design_mode.h"

#include <chrono>

#include "elements/element_graphics.h"
#include "preview/preview_parts.h"
#include "preview/preview_tool_bar.h"

using namespace std::chrono_literals;

DesignMode::DesignMode(PreviewParts& parts) : parts_(parts) {
    mDEGraphics::gShowGroupNumbers = true;
    Timer3_.setSingleShot(true);
    Timer3_.callOnTimeout([this] {
        parts_.activity.Run([this] {
            parts_.screen.ShowClientArea(true);
            if (InDesignMode()) return RedrawDesign();
            parts_.renderer.Refresh(kScreenOutput);
        });
    });
}

void DesignMode::DoDesignMode() {
    ToggleDesignMode(true);
    DisableDesignButton();
    parts_.screen.EnableButton(Tool::Fax, false);
    parts_.renderer.SetCanvas(kScreenOutput);
    RedrawDesign();
}

void DesignMode::DesignButtonClick() {
    parts_.screen.ScrollHome();
    ToggleDesignMode(true);
    if (!InDesignMode()) return;
    mDEGraphics::gShowGroupNumbers = true;
    RedrawDesign();
}

void DesignMode::DisableDesignButton() { parts_.screen.EnableButton(Tool::Design, false); }

void DesignMode::RedrawLater() { Timer3_.start(2s); }
