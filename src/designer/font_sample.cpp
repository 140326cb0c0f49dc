#include "designer/font_sample.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "basics/numbers.h"
#include "basics/run_error.h"
#include "designer/dialog_controls.h"
#include "platform/picture_surface.h"
#include "winhelpers/common_dialog.h"
#include "winhelpers/dialog_flags.h"

namespace {

const QString kSample = QStringLiteral("Sample");

}  // namespace

FontSample::FontSample(ElementProperties& properties, int index)
    : properties_(properties), sample_(BorderedLabel(Indexed("Label1", index))) {
    sample_->setAccessibleName(kSample);
    sample_->setPalette(QPalette(Qt::white));
    sample_->setAutoFillBackground(true);
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    sample_->setFixedHeight(48);
    QPushButton* font_button = MakeButton(Indexed("cmdFont", index), "Select &Font");
    connect(font_button, &QPushButton::clicked, this, &FontSample::SelectFont);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->addWidget(sample_, 1);
    row->addWidget(font_button);
    ShowFontSample();
}

void FontSample::SelectFont() {
    CommonDialog dialog;
    dialog.cancel_error = true;
    dialog.flags = kFontScreenFonts | kFontPrinterFonts | kFontEffects;
    dialog.SetFontName(properties_.font_name);
    dialog.SetFontSize(ClampToLong(properties_.font_size));
    dialog.SetFontBold(properties_.font_bold);
    dialog.SetFontItalic(properties_.font_italic);
    dialog.SetFontUnderline(properties_.font_underline);
    dialog.SetFontStrikeThru(properties_.font_strike_thru);
    dialog.font_colour = properties_.font_colour;
    try {
        dialog.ShowFont(window());
    } catch (const RunError&) {
        return;
    }
    properties_.font_name = dialog.FontName();
    properties_.font_size = float(dialog.FontSize());
    properties_.font_bold = dialog.FontBold();
    properties_.font_italic = dialog.FontItalic();
    properties_.font_underline = dialog.FontUnderline();
    properties_.font_strike_thru = dialog.FontStrikeThru();
    properties_.font_colour = dialog.font_colour;
    ShowFontSample();
}

// Drawn as on the page: the window system does not know the barcode faces.
void FontSample::ShowFontSample() {
    constexpr float kLargestThatFits = 28;
    PictureSurface picture;
    picture.SetFont({.name = properties_.font_name,
                     .size = std::min(properties_.font_size, kLargestThatFits),
                     .bold = properties_.font_bold,
                     .italic = properties_.font_italic,
                     .underline = properties_.font_underline,
                     .strike_thru = properties_.font_strike_thru});
    picture.SetForeColour(properties_.font_colour);
    const double height = picture.TextHeight(kSample);
    const double overhang = height / 4;
    picture.SetSheet({.paper = {picture.TextWidth(kSample) + 2 * overhang, height},
                      .density = devicePixelRatioF()});
    picture.MoveTo(overhang, 0);
    picture.Print(kSample);
    sample_->setPixmap(QPixmap::fromImage(picture.Image()));
}
