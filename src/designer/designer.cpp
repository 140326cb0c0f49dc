#include "designer/designer.h"

#include "capture/page.h"
#include "designer/design_surface.h"
#include "designer/design_tool_bar.h"
#include "designer/element_menu.h"
#include "templates/dictionary.h"
#include "templates/template_store.h"

Designer::Designer(Page& page, TemplateStore& store, DesignerHost& host)
    : page_(page),
      store_(store),
      host_(host),
      selection_(store.elements),
      commands_(store, selection_, host) {}

Designer::~Designer() {
    delete surface_;
    delete tool_bar_;
}

QWidget* Designer::DesignPage() const { return in_design_mode_ ? surface_.data() : nullptr; }

void Designer::ToggleDesignMode(bool ask) {
    if (ask) store_.OfferToSave();
    if (!tool_bar_) MakeToolBar();
    if (!surface_) MakeSurface();
    if (!dictionary::ReadDictionary(store_.dictionary_path)) tool_bar_->DisableVariableTool();
    store_.elements.Clear();
    store_.needs_save = false;

    in_design_mode_ = !in_design_mode_;
    tool_bar_->setVisible(in_design_mode_);
    host_.DesignModeChanged(in_design_mode_);
    if (!in_design_mode_) return host_.ShowDocument();

    TakeArrow();
    store_.LoadTemplate(store_.template_name);
    RedrawDesign();
}

void Designer::RedrawDesign() {
    if (!in_design_mode_) return host_.SetLandscape(host_.LandscapeMode());
    TakePaper();
    if (surface_) surface_->Redraw();
}

// Gives the printer and the page the paper that the template will get. The current printer is
// shared with every job and window, and a tray element that set it up may have been deleted.
void Designer::TakePaper() {
    const bool landscape = host_.LandscapeMode();
    host_.TakePrinter();
    for (const ElementPtr& element : store_.elements) {
        if (element->Type() != ElementType::Tray) continue;
        element->Render(page_.canvas, page_.pictures, DesignElement::kApplyOnly, false);
    }
    host_.SetLandscape(landscape);
}

void Designer::ShowTemplateName(const QString& name) {
    if (tool_bar_) tool_bar_->ShowFileName(name);
}

void Designer::MakeToolBar() {
    tool_bar_ = new DesignToolBar;
    host_.AddToolBarRow(*tool_bar_);
    connect(tool_bar_, &DesignToolBar::OpenWanted, this,
            [this] { RunAndRedraw([this] { store_.LoadTemplate({}); }); });
    connect(tool_bar_, &DesignToolBar::SaveWanted, this,
            [this] { host_.RunCommand([this] { store_.SaveTemplate(); }); });
    connect(tool_bar_, &DesignToolBar::NewWanted, this,
            [this](bool landscape) { host_.RunCommand([&] { store_.NewTemplate(landscape); }); });
    connect(tool_bar_, &DesignToolBar::VerticalAdjustWanted, this,
            [this] { RunAndRedraw([this] { store_.VerticalAdjust(false); }); });
}

void Designer::MakeSurface() {
    surface_ = new DesignSurface(page_, store_.elements, selection_);
    auto* menu =
        new ElementMenu(commands_, std::bind_front(&Designer::RunAndRedraw, this), surface_);
    connect(surface_, &DesignSurface::MenuWanted, menu, &ElementMenu::PopUp);
    connect(tool_bar_, &DesignToolBar::ToolChosen, surface_, &DesignSurface::SetTool);
    connect(surface_, &DesignSurface::Located, tool_bar_, &DesignToolBar::ShowLocation);
    connect(surface_, &DesignSurface::RedrawWanted, this,
            [this] { host_.RunCommand([this] { RedrawDesign(); }); });
    connect(surface_, &DesignSurface::Drawn, this, [this](ElementType type, QLineF drag) {
        TakeArrow();
        RunAndRedraw([&] { commands_.CreateDesignElement(type, drag); });
    });
}

void Designer::RunAndRedraw(const std::function<void()>& command) {
    host_.RunCommand([&] {
        TakePaper();
        command();
        RedrawDesign();
    });
}

void Designer::TakeArrow() {
    tool_bar_->PressArrow();
    surface_->SetTool(ArrowTool());
}
