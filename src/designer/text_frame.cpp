#include "designer/text_frame.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "designer/dialog_controls.h"
#include "designer/font_sample.h"

TextFrame::TextFrame(ElementProperties& properties)
    : AttributeFrame(properties), Text1(Named<QPlainTextEdit>("Text1", properties.text)) {
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setTabChangesFocus(true);
    Text1->setMinimumHeight(100);
    Text1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Text1->document()->setModified(false);

    auto* column = Compact<QVBoxLayout>(this);
    column->addWidget(new FontSample(properties, 0));
    column->addWidget(Text1, 1);
    setFocusProxy(Text1);
}

// The text box changes some characters as it takes them, so an untouched text is not read back.
void TextFrame::Confirm() {
    if (Text1->document()->isModified()) {
        properties_.text = Text1->toPlainText().replace('\n', "\r\n");
    }
}
