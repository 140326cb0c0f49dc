#include "designer/style_frame.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>

#include "basics/run_error.h"
#include "designer/dialog_controls.h"
#include "platform/picture_surface.h"
#include "winhelpers/common_dialog.h"

namespace {

constexpr const char* kFillStyles[] = {"Solid",         "Transparent",     "Horizontal Line",
                                       "Vertical Line", "Upward Diagonal", "Downward Diagonal",
                                       "Cross",         "Diagonal Cross"};
constexpr const char* kLineStyles[] = {"Solid",        "Dash",        "Dot",         "Dash-Dot",
                                       "Dash-Dot-Dot", "Transparent", "Inside Solid"};

constexpr QSizeF kPreviewSize = QSizeF(140, 130) * kMmPerPixel;
constexpr double kInset = 100 * kMmPerInch / kTwipsPerInch;

}  // namespace

StyleFrame::StyleFrame(ElementProperties& properties, EditorMode mode)
    : AttributeFrame(properties),
      mode_(mode),
      preview_(BorderedLabel(Indexed("picBoxPreview", mode == EditorMode::Line))) {
    auto* row = Compact<QHBoxLayout>(this);
    auto* side = new QVBoxLayout;
    side->addWidget(preview_);
    side->addStretch();
    if (mode == EditorMode::Line) {
        row->addWidget(MakeOptions("Frame3(1)", "Line Style", "optLineStyle2", kLineStyles,
                                   properties.draw_style),
                       1);
        side->addWidget(MakeColourButton(3, "&Line Colour", properties.border_colour));
    } else {
        row->addWidget(
            MakeOptions("Frame2", "Fill Style", "optFillStyle", kFillStyles, properties.fill_style),
            1);
        row->addWidget(MakeOptions("Frame3(0)", "Line Style", "optLineStyle", kLineStyles,
                                   properties.draw_style),
                       1);
        side->addWidget(MakeColourButton(0, "&Border Colour", properties.border_colour));
        side->addWidget(MakeColourButton(1, "&Fill Colour", properties.fill_colour));
    }
    row->addLayout(side);
    ShowStylePreview();
}

QWidget* StyleFrame::MakeOptions(const char* name, const char* title, const char* option_name,
                                 std::span<const char* const> captions, int& style) {
    auto* frame = Named<QGroupBox>(name, title);
    auto* column = Compact<QVBoxLayout>(frame);
    column->setSpacing(0);
    connect(AddOptions(*column, option_name, captions, style), &QButtonGroup::idToggled, this,
            &StyleFrame::ShowStylePreview);
    column->addStretch();
    return frame;
}

QWidget* StyleFrame::MakeColourButton(int index, const char* caption, Colour& colour) {
    QPushButton* button = MakeButton(Indexed("cmdBoxColor", index), caption);
    connect(button, &QPushButton::clicked, this, [this, &colour] { ChooseColour(colour); });
    return button;
}

void StyleFrame::ChooseColour(Colour& colour) {
    CommonDialog dialog;
    dialog.cancel_error = true;
    dialog.colour = colour;
    try {
        dialog.ShowColour(window());
    } catch (const RunError&) {
        return;
    }
    colour = dialog.colour;
    ShowStylePreview();
}

void StyleFrame::ShowStylePreview() {
    PictureSurface picture;
    picture.SetSheet({.paper = kPreviewSize, .density = devicePixelRatioF()});
    picture.SetFillStyle(static_cast<FillStyle>(properties_.fill_style));
    picture.SetDrawStyle(static_cast<DrawStyle>(properties_.draw_style));
    picture.SetForeColour(properties_.border_colour);
    picture.SetFillColour(properties_.fill_colour);

    const QRectF sheet({}, kPreviewSize);
    const QRectF figure = sheet.adjusted(kInset, kInset, -2 * kInset, -2 * kInset);
    if (mode_ == EditorMode::Box) picture.Box(figure.topLeft(), figure.bottomRight());
    if (mode_ == EditorMode::Line) picture.Line(figure.topLeft(), figure.bottomRight());
    if (mode_ == EditorMode::Circle) picture.Circle(sheet.center(), sheet.width() / 3);
    preview_->setPixmap(QPixmap::fromImage(picture.Image()));
}
