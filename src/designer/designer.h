#pragma once

#include <QObject>
#include <QPointer>

#include "designer/designer_host.h"
#include "designer/element_commands.h"

class DesignSurface;
class DesignToolBar;
class Page;
struct DesignTool;

// The editor of a control's open template. Its widgets are made when design mode is first entered;
// the control gives them their places, and they may be destroyed along with those.
class Designer : public QObject {
public:
    Designer(Page& page, TemplateStore& store, DesignerHost& host);
    ~Designer() override;

    bool InDesignMode() const { return in_design_mode_; }
    // What the page area shows in design mode; null outside it.
    QWidget* DesignPage() const;

    // Entering loads the template afresh. With `ask`, the user may first save a changed one.
    void ToggleDesignMode(bool ask);
    void RedrawDesign();
    void ShowTemplateName(const QString& name);

private:
    void MakeToolBar();
    void MakeSurface();
    void RunAndRedraw(const std::function<void()>& command);
    void TakeArrow();
    void TakePaper();

    Page& page_;
    TemplateStore& store_;
    DesignerHost& host_;
    Selection selection_;
    ElementCommands commands_;
    bool in_design_mode_ = false;
    QPointer<DesignToolBar> tool_bar_;
    QPointer<DesignSurface> surface_;
};
