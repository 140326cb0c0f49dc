#include "designer/text_frame.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "designer/dialog_controls.h"
#include "designer/font_sample.h"

TextFrame::TextFrame(ElementProperties& properties)
    : AttributeFrame(properties), text_(Named<QPlainTextEdit>("Text1", properties.text)) {
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setTabChangesFocus(true);
    text_->setMinimumHeight(100);
    text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    text_->document()->setModified(false);

    auto* column = Compact<QVBoxLayout>(this);
    column->addWidget(new FontSample(properties, 0));
    column->addWidget(text_, 1);
    setFocusProxy(text_);
}

// The text box changes some characters as it takes them, so an untouched text is not read back.
void TextFrame::Confirm() {
    if (text_->document()->isModified()) {
        properties_.text = text_->toPlainText().replace('\n', "\r\n");
    }
}
