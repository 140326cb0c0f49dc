#include "designer/design_tool_bar.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

#include "designer/design_icons.h"
#include "designer/design_tools.h"
#include "designer/dialog_controls.h"
#include "winhelpers/icons.h"

DesignToolBar::DesignToolBar()
    : layout_(new QHBoxLayout(this)),
      tool_bar_(Named<QToolBar>("Toolbar2")),
      tools_(new QActionGroup(this)),
      file_name_(BorderedLabel("lblFileName")),
      location_(BorderedLabel("lblLocation")) {
    // Small enough for all the buttons to fit a preview window at its starting size.
    tool_bar_->setIconSize({20, 20});
    tool_bar_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(AddButton("Open", "Open Invoice Template", design_icons::Open), &QAction::triggered,
            this, &DesignToolBar::OpenWanted);
    connect(AddButton("Save", "Save Invoice Template", design_icons::Save), &QAction::triggered,
            this, &DesignToolBar::SaveWanted);
    AddNewButton();
    tool_bar_->addSeparator();
    AddTools();
    tool_bar_->addSeparator();
    connect(AddButton("VerticalAdjust", "Moves design elements vertically to fit the page.",
                      design_icons::VerticalAdjust),
            &QAction::triggered, this, &DesignToolBar::VerticalAdjustWanted);

    layout_->setContentsMargins(0, 0, 0, 2);
    layout_->setSpacing(0);
    layout_->addWidget(tool_bar_);
    layout_->addWidget(MakeLabels(), 1);
}

// In a narrow window the labels get a row of their own.
void DesignToolBar::resizeEvent(QResizeEvent*) {
    const bool own_row = width() < tool_bar_->sizeHint().width() + 2 * location_->minimumWidth();
    layout_->setDirection(own_row ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void DesignToolBar::PressArrow() { tools_->actions().front()->setChecked(true); }

void DesignToolBar::DisableVariableTool() {
    tool_bar_->findChild<QAction*>("Var")->setEnabled(false);
}

void DesignToolBar::ShowFileName(const QString& name) { file_name_->setText(name); }

void DesignToolBar::ShowLocation(const QString& text) { location_->setText(text); }

QAction* DesignToolBar::AddButton(const char* key, const char* tip, void (*icon)(QPainter&)) {
    QAction* button = tool_bar_->addAction(icons::Make(icon), key);
    button->setObjectName(key);
    button->setToolTip(tip);
    return button;
}

void DesignToolBar::AddNewButton() {
    auto* menu = Named<QMenu>("mnuNewPage", "&NewPage", this);
    menu->addAction("New &Portrait Document", this, [this] { emit NewWanted(false); })
        ->setObjectName("mnuPortrait(0)");
    menu->addAction("New &Landscape Document", this, [this] { emit NewWanted(true); })
        ->setObjectName("mnuPortrait(1)");

    QAction* button = AddButton("New", "New Invoice Template", design_icons::New);
    connect(button, &QAction::triggered, this, [this, menu, button] {
        menu->popup(tool_bar_->mapToGlobal(tool_bar_->actionGeometry(button).bottomLeft()));
    });
}

void DesignToolBar::AddTools() {
    for (const DesignTool& tool : DesignTools()) {
        QAction* button = tools_->addAction(AddButton(tool.key, tool.tip, tool.icon));
        button->setCheckable(true);
        connect(button, &QAction::triggered, this, [this, &tool] { emit ToolChosen(tool); });
    }
}

QWidget* DesignToolBar::MakeLabels() {
    auto* labels = Named<QWidget>("picToolbar2Label");
    auto* row = new QHBoxLayout(labels);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(2);
    // Their texts change with every move of the pointer, which must not shift the page.
    for (QLabel* label : {file_name_, location_}) {
        label->setAlignment(Qt::AlignCenter);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        label->setFixedHeight(2 * fontMetrics().lineSpacing() + 4);
        row->addWidget(label, 1);
    }
    location_->setMinimumWidth(fontMetrics().horizontalAdvance(" NoPageNumber: 000.00,000.00 "));
    return labels;
}
