#pragma once

#include <functional>

class QWidget;

// What the designer asks of the control it lives in.
class DesignerHost {
public:
    virtual ~DesignerHost() = default;

    // The owner of the dialogs.
    virtual QWidget* Widget() = 0;
    // Gives the design tool bar its place, once, before it is first shown.
    virtual void AddToolBarRow(QWidget& row) = 0;
    // Runs what the user asked for. The control lives on until it returns, and no error escapes.
    virtual void RunCommand(const std::function<void()>& command) = 0;

    // Disables the buttons that need a document, or enables them again.
    virtual void DesignModeChanged(bool on) = 0;
    // Renders the document for the screen again.
    virtual void ShowDocument() = 0;
    // Hides the page area while the printer takes a tray element's new settings.
    virtual void RedrawLater() = 0;

    // Makes the control's own printer current with its usual paper, whatever was printed since.
    virtual void TakePrinter() = 0;
    virtual bool LandscapeMode() const = 0;
    // Also fits the screen's sheet and the gaps to the current printer's paper.
    virtual void SetLandscape(bool landscape) = 0;
};
