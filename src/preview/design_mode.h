#pragma once

#include <QTimer>

class QWidget;
struct PreviewParts;

// The control's side of design mode: the way in and out, and the designer's seat in the widget.
class DesignMode {
public:
    explicit DesignMode(PreviewParts& parts);

    bool InDesignMode() const { return false; }
    // What the page area shows in design mode; null outside it.
    QWidget* DesignPage() const { return nullptr; }
    void ToggleDesignMode(bool /*ask*/) {}
    void RedrawDesign() {}
    void ShowTemplateName(const QString& /*name*/) {}

    void DoDesignMode();
    void DesignButtonClick();
    void DisableDesignButton();
    // Gives the printer two seconds to take a tray element's new settings.
    void RedrawLater();

private:
    PreviewParts& parts_;
    QTimer Timer3_;
};
