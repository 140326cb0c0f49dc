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
    : properties_(properties), Label1(BorderedLabel(Indexed("Label1", index))) {
    Label1->setAccessibleName(kSample);
    Label1->setPalette(QPalette(Qt::white));
    Label1->setAutoFillBackground(true);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Label1->setFixedHeight(48);
    QPushButton* cmdFont = MakeButton(Indexed("cmdFont", index), "Select &Font");
    connect(cmdFont, &QPushButton::clicked, this, &FontSample::SelectFont);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->addWidget(Label1, 1);
    row->addWidget(cmdFont);
    ShowFontSample();
}

void FontSample::SelectFont() {
    CommonDialog dialog;
    dialog.CancelError = true;
    dialog.flags = CF_SCREENFONTS | CF_PRINTERFONTS | CF_EFFECTS;
    dialog.SetFontName(properties_.m_fontName);
    dialog.SetFontSize(ClampToLong(properties_.m_fontSize));
    dialog.SetFontBold(properties_.m_fontBold);
    dialog.SetFontItalic(properties_.m_fontItalic);
    dialog.SetFontUnderline(properties_.m_fontUnderline);
    dialog.SetFontStrikeThru(properties_.m_fontStrikeThru);
    dialog.FontColor = properties_.m_fontColor;
    try {
        dialog.ShowFont(window());
    } catch (const RunError&) {
        return;
    }
    properties_.m_fontName = dialog.fontName();
    properties_.m_fontSize = float(dialog.fontSize());
    properties_.m_fontBold = dialog.fontBold();
    properties_.m_fontItalic = dialog.FontItalic();
    properties_.m_fontUnderline = dialog.fontUnderline();
    properties_.m_fontStrikeThru = dialog.fontStrikeThru();
    properties_.m_fontColor = dialog.FontColor;
    ShowFontSample();
}

// Drawn as on the page: the window system does not know the barcode faces.
void FontSample::ShowFontSample() {
    constexpr float kLargestThatFits = 28;
    PictureSurface picture;
    picture.SetFont({.name = properties_.m_fontName,
                     .size = std::min(properties_.m_fontSize, kLargestThatFits),
                     .bold = properties_.m_fontBold,
                     .italic = properties_.m_fontItalic,
                     .underline = properties_.m_fontUnderline,
                     .strikeThru = properties_.m_fontStrikeThru});
    picture.SetForeColor(properties_.m_fontColor);
    const double height = picture.TextHeight(kSample);
    const double overhang = height / 4;
    picture.SetSheet({.paper = {picture.TextWidth(kSample) + 2 * overhang, height},
                      .density = devicePixelRatioF()});
    picture.MoveTo(overhang, 0);
    picture.Print(kSample);
    Label1->setPixmap(QPixmap::fromImage(picture.Image()));
}
