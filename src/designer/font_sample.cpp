#include "designer/font_sample.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "basics/numbers.h"
#include "basics/run_error.h"
#include "designer/dialog_controls.h"
#include "winhelpers/common_dialog.h"
#include "winhelpers/dialog_flags.h"

FontSample::FontSample(ElementProperties& properties, int index)
    : properties_(properties), Label1(BorderedLabel(Indexed("Label1", index), "Sample")) {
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
    cCommonDialog dialog;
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

void FontSample::ShowFontSample() {
    constexpr float kLargestThatFits = 28;
    QFont sample(properties_.m_fontName);
    if (properties_.m_fontSize > 0) {
        sample.setPointSizeF(std::min(properties_.m_fontSize, kLargestThatFits));
    }
    sample.setBold(properties_.m_fontBold);
    sample.setItalic(properties_.m_fontItalic);
    sample.setUnderline(properties_.m_fontUnderline);
    sample.setStrikeOut(properties_.m_fontStrikeThru);
    Label1->setFont(sample);

    QPalette on_paper = Label1->palette();
    on_paper.setColor(QPalette::Window, Qt::white);
    on_paper.setColor(QPalette::WindowText, ToQColor(properties_.m_fontColor));
    Label1->setPalette(on_paper);
    Label1->setAutoFillBackground(true);
}
