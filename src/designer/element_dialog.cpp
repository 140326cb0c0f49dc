#include "designer/element_dialog.h"

#include <algorithm>

#include <QBoxLayout>
#include <QPushButton>

#include "basics/run_error.h"
#include "designer/dialog_controls.h"
#include "designer/image_frame.h"
#include "designer/rule_frames.h"
#include "designer/style_frame.h"
#include "designer/text_frame.h"
#include "designer/variable_frame.h"
#include "platform/messages.h"
#include "winhelpers/common_dialog.h"
#include "winhelpers/dialog_flags.h"
#include "winhelpers/help.h"

namespace {

struct ModeLook {
    EditorMode mode;
    const char* title;
    int help_topic;
    int frame_index;
    QSize frame_twips;
};

constexpr ModeLook kLooks[] = {
    {EditorMode::Text, "Text Attributes", 93, 0, {4740, 2565}},
    {EditorMode::Box, "Box Attributes", 107, 1, {6840, 3180}},
    {EditorMode::Line, "Line Attributes", 94, 2, {4665, 2775}},
    {EditorMode::Variable, "Variable Attributes", 109, 3, {6210, 3345}},
    {EditorMode::Circle, "Circle Attributes", 108, 1, {6840, 3180}},
    {EditorMode::Image, "Image Attributes", 72, 5, {5250, 825}},
    {EditorMode::Barcode, "Variable Attributes", 109, 3, {6210, 3345}},
};

// In twips.
constexpr QSize kBorderAndButtons{100, 650};
constexpr int kPageRuleHeight = 2460;
constexpr int kStreamHeight = 795;

}  // namespace

ElementDialog::ElementDialog(const ElementProperties& properties, QWidget* owner)
    : QDialog(owner), ElementProperties(properties) {}

void ElementDialog::Bind(EditorMode mode, const QString& caption) {
    const ModeLook& look = *std::ranges::find(kLooks, mode, &ModeLook::mode);
    const bool with_rules = caption.isEmpty();
    MakeToolWindow(*this, "fDEDialog", with_rules ? look.title : caption);

    attributes_ = MakeAttributeFrame(mode);
    attributes_->setObjectName(Indexed("Frame1", look.frame_index));
    page_rules_ =
        new PageRuleFrame(*this, mode == EditorMode::Variable || mode == EditorMode::Barcode);
    stream_ = new StreamFrame(*this);

    auto* column = Compact<QVBoxLayout>(this);
    // The two frames share the height as designed, and keep it whatever their texts say later, so
    // that nothing moves when a description or a file name appears.
    for (const auto& [frame, twips] :
         {std::pair<QWidget*, int>(attributes_, look.frame_twips.height()),
          {page_rules_, kPageRuleHeight}}) {
        frame->setMinimumHeight(frame->minimumSizeHint().height());
        frame->setSizePolicy(frame->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        column->addWidget(frame, twips);
    }
    column->addWidget(stream_);
    column->addLayout(MakeButtons(look.help_topic));
    page_rules_->setEnabled(with_rules);
    stream_->setVisible(with_rules);
    if (attributes_->focusProxy()) attributes_->setFocus();

    const QSize size = look.frame_twips + kBorderAndButtons;
    FixOnScreen(*this, size.width(),
                size.height() + kPageRuleHeight + (with_rules ? kStreamHeight : 0));
    messages::RunDialog(*this);
}

void ElementDialog::SaveReplacements() {
    if (page_rules_) page_rules_->SaveReplacements();
}

void ElementDialog::LoadReplacements() {
    if (page_rules_) page_rules_->LoadReplacements();
}

AttributeFrame* ElementDialog::MakeAttributeFrame(EditorMode mode) {
    switch (mode) {
        case EditorMode::Text:
            return new TextFrame(*this);
        case EditorMode::Image:
            return new ImageFrame(*this);
        case EditorMode::Variable:
        case EditorMode::Barcode:
            return new VariableFrame(*this, mode == EditorMode::Barcode);
        default:
            return new StyleFrame(*this, mode);
    }
}

QLayout* ElementDialog::MakeButtons(int help_topic) {
    QPushButton* ok = MakeButton("cmdOK(0)", "&Ok");
    QPushButton* help = MakeButton("cmdOK(2)", "&Help");
    connect(ok, &QPushButton::clicked, this, &ElementDialog::Confirm);
    connect(help, &QPushButton::clicked, this, [this, help_topic] { ShowHelp(help_topic); });

    auto* row = new QHBoxLayout;
    row->addWidget(ok);
    row->addStretch();
    row->addWidget(help);
    return row;
}

void ElementDialog::Confirm() {
    selected_ = true;
    attributes_->Confirm();
    SaveReplacements();
    page_rules_->SaveDependantVariables();
    stream_->SaveStreamNumber();
    accept();
}

void ElementDialog::ShowHelp(int topic) {
    CommonDialog dialog;
    dialog.owner = this;
    dialog.help_file = help::ProgramHelpFile();
    dialog.help_context = QString::number(topic);
    dialog.help_command = kHelpContext;
    try {
        dialog.ShowHelp();
    } catch (const RunError& error) {
        messages::Show(error.description(), messages::Icon::Exclamation);
    }
}
