#include "preview/design_mode.h"

#include <chrono>

#include "elements/element_graphics.h"
#include "platform/printer.h"
#include "preview/preview_parts.h"
#include "preview/preview_view.h"

using namespace std::chrono_literals;

DesignMode::DesignMode(PreviewParts& parts)
    : parts_(parts), designer_(parts.page, parts.store, *this) {
    element_graphics::show_group_numbers = true;
    redraw_timer_.setSingleShot(true);
    redraw_timer_.callOnTimeout([this] {
        AttemptOrTell([this] {
            parts_.screen.ShowClientArea(true);
            if (InDesignMode()) return RedrawDesign();
            parts_.renderer.Refresh(kScreenOutput);
        });
    });
}

void DesignMode::ToggleDesignMode(bool ask) {
    if (Widget() && !parts_.page.no_printers) designer_.ToggleDesignMode(ask);
}

void DesignMode::EnterDesignMode() {
    ToggleDesignMode(true);
    DisableDesignButton();
    DisableFaxButton();
    // The saved printer's orientation must not become the template's.
    const bool landscape = LandscapeMode();
    parts_.renderer.SetCanvas(kScreenOutput);
    SetLandscape(landscape);
    RedrawDesign();
}

void DesignMode::DesignButtonClick() {
    parts_.screen.ScrollHome();
    ToggleDesignMode(true);
    if (!InDesignMode()) return;
    element_graphics::show_group_numbers = true;
    RedrawDesign();
}

void DesignMode::DisableDesignButton() { parts_.screen.EnableButton(Tool::Design, false); }

void DesignMode::DisableFaxButton() {
    fax_allowed_ = false;
    parts_.screen.EnableButton(Tool::Fax, false);
}

QWidget* DesignMode::Widget() { return parts_.Widget(); }

void DesignMode::AddToolBarRow(QWidget& row) { parts_.screen.View()->AddToolBarRow(row); }

void DesignMode::RunCommand(const std::function<void()>& command) { AttemptOrTell(command); }

// No pages are stored in design mode, so there would be nothing to fax either.
void DesignMode::DesignModeChanged(bool on) {
    for (const Tool tool : {Tool::Print, Tool::Previous, Tool::Next, Tool::TextFile, Tool::Email}) {
        parts_.screen.EnableButton(tool, !on);
    }
    parts_.screen.EnableButton(Tool::Fax, !on && fax_allowed_);
}

void DesignMode::ShowDocument() { parts_.renderer.Refresh(kScreenOutput); }

void DesignMode::RedrawLater() {
    parts_.screen.ShowClientArea(false);
    redraw_timer_.start(2s);
}

void DesignMode::TakePrinter() {
    // Where no printer was ever saved, the current one would stay.
    CurrentPrinter().Select(DefaultPrinter());
    parts_.printer.ApplyKeptPrinter();
}

bool DesignMode::LandscapeMode() const { return parts_.canvas.IsLandscape(); }

void DesignMode::SetLandscape(bool landscape) { parts_.canvas.SetLandscape(landscape); }
