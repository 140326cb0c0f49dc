#pragma once

#include <QTimer>

#include "designer/designer.h"

struct PreviewParts;

// The control's side of design mode: the way in and out, and the designer's seat in the widget.
class DesignMode final : private DesignerHost {
public:
    explicit DesignMode(PreviewParts& parts);

    bool InDesignMode() const { return designer_.InDesignMode(); }
    // What the page area shows in design mode; null outside it.
    QWidget* DesignPage() const { return designer_.DesignPage(); }
    // Does nothing without a widget or without a printer.
    void ToggleDesignMode(bool ask);
    void RedrawDesign() { designer_.RedrawDesign(); }
    void ShowTemplateName(const QString& name) { designer_.ShowTemplateName(name); }

    void EnterDesignMode();
    void DesignButtonClick();
    void DisableDesignButton();
    void DisableFaxButton();

private:
    QWidget* Widget() override;
    void AddToolBarRow(QWidget& row) override;
    void RunCommand(const std::function<void()>& command) override;
    void DesignModeChanged(bool on) override;
    void ShowDocument() override;
    void RedrawLater() override;
    void TakePrinter() override;
    bool LandscapeMode() const override;
    void SetLandscape(bool landscape) override;

    PreviewParts& parts_;
    Designer designer_;
    QTimer redraw_timer_;
    bool fax_allowed_ = true;
};
