#include "preview/preview_screen.h"

#include <algorithm>
#include <chrono>

#include <QAction>

#include "basics/numbers.h"
#include "capture/page.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "preview/preview_view.h"

using namespace std::chrono_literals;

namespace {

// Lets events run in the middle of a document. They may print something else, so the current
// printer and its settings are put back afterwards.
void PumpKeepingPrinter() {
    const std::shared_ptr<PrintDevice> device = CurrentPrinter().Device();
    const PrintSettings settings = CurrentPrinter().Settings();
    PumpEvents();
    if (device) CurrentPrinter().Select(device, settings);
}

}  // namespace

PreviewScreen::PreviewScreen(const Page& page) : page_(page) {
    client_area_timer_.callOnTimeout([this] { ShowClientArea(true); });
}

PreviewScreen::~PreviewScreen() { delete view_; }

PreviewView* PreviewScreen::View() {
    if (page_.silent) return nullptr;
    if (!std::exchange(view_made_, true)) MakeView();
    return view_;
}

bool PreviewScreen::IsVisible() { return View() && view_->Holder().isVisible(); }

double PreviewScreen::Density() { return View() ? view_->devicePixelRatioF() : 1; }

void PreviewScreen::BeginRender() {
    HidePages();
    ShowClientArea(false);
    EnableControls(false);
}

void PreviewScreen::EndRender() {
    if (!View()) return;
    ShowPreviewPages();
    ShowClientArea(true);
    view_->EnableControls(true);
}

void PreviewScreen::EnableControls(bool enabled) {
    if (!View()) return;
    view_->EnableControls(enabled);
    PumpKeepingPrinter();
}

void PreviewScreen::ShowMessage(const QString& text) {
    if (!View()) return;
    view_->ShowMessage(text);
    PumpKeepingPrinter();
}

void PreviewScreen::ShowProcessing(const QString& text) {
    if (View()) view_->ShowProcessing(text);
}

void PreviewScreen::ShowPreviewPages() {
    if (!View()) return;
    if (QWidget* design = design_page()) {
        view_->Display().ShowDesignPage(*design);
        view_->ToolBar().ShowPageInfo(1, 1, 1);
        return;
    }
    first_shown_ = std::max(0, std::min(first_shown_, pages.Count() - 1));
    const int shown = view_->Display().ShowPages(pages, first_shown_);
    view_->ToolBar().ShowPageInfo(pages.Count(), first_shown_ + 1, first_shown_ + shown);
}

void PreviewScreen::HidePages() {
    if (View()) view_->Display().HidePages();
}

void PreviewScreen::Turn(int step) {
    const int first = first_shown_ + step;
    if (first < 0 || first >= pages.Count()) return;
    first_shown_ = first;
    ShowPreviewPages();
}

void PreviewScreen::ScrollHome() {
    if (View()) view_->Display().ScrollHome();
}

void PreviewScreen::ShowClientArea(bool shown) {
    if (View()) view_->Display().setVisible(shown);
}

void PreviewScreen::KeepClientAreaVisible() {
    if (View()) client_area_timer_.start(10s);
}

void PreviewScreen::EnableButton(Tool tool, bool enabled) {
    if (View()) view_->ToolBar().Button(tool).setEnabled(enabled);
}

void PreviewScreen::SetPrintTip(const QString& tip) {
    if (View()) view_->ToolBar().Button(Tool::Print).setToolTip(tip);
}

void PreviewScreen::ShowZoom(int index) {
    if (View()) view_->ToolBar().ShowZoom(index);
}

void PreviewScreen::WindowState(int state) {
    constexpr Qt::WindowState kStates[] = {Qt::WindowNoState, Qt::WindowMinimized,
                                           Qt::WindowMaximized};
    if (state < 0 || state >= std::ssize(kStates) || !View()) return;
    view_->Holder().setWindowState(kStates[state]);
}

void PreviewScreen::MakeView() {
    view_ = new PreviewView;
    if (ParseNumber(settings::Get(settings::kPrinting, "NoFax")) == 1) {
        view_->ToolBar().Button(Tool::Fax).setVisible(false);
    }
    if (page_.no_printers) {
        view_->EnableControls(false);
        view_->ShowMessage(PrintSystemUnreachable()
                               ? "Printing unavailable...\nThe print system cannot be reached."
                               : "Printing unavailable...\nInstall a printer.");
    }
    on_view_made(*view_);
}
