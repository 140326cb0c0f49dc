#include "elements/text_element.h"

#include "elements/painting.h"
#include "elements/property_groups.h"
#include "elements/record_bytes.h"
#include "platform/messages.h"

QByteArray TextElement::CopyOut() const {
    RecordWriter out(kGroupOffset, record_.group);
    out.Header(record_).Position(record_).FontBlock(record_.font);
    return out.Fields({record_.text, record_.font.name, record_.dependant_variable});
}

void TextElement::CopyIn(QByteArrayView record) {
    TextRecord read;
    RecordReader in(record, kGroupOffset, read);
    const QStringList fields = in.Header().Position().FontBlock(read.font).Fields();
    read.text = fields.value(0);
    read.font.name = fields.value(1);
    read.dependant_variable = fields.value(2);
    record_ = std::move(read);
}

void TextElement::TakeFont(const ElementFont& font) {
    record_.font = font;
    MarkChanged();
}

void TextElement::TakeSize(Surface& surface, PictureLoader&) {
    UseFont(surface, record_.font);
    FitToText(record_, surface, record_.text);
}

void TextElement::Draw(const Drawing& drawing) {
    if (drawing.xor_mode) {
        DrawRectangle(drawing);
        return;
    }
    UseFont(drawing.surface, record_.font);
    FitToText(record_, drawing.surface, record_.text);
    PrintRows(drawing.surface, PlaceIn(drawing).topLeft(), record_.text);
}

bool TextElement::Edit() {
    ElementProperties properties = OfferCommon(record_);
    OfferFont(record_.font, properties);
    properties.text = record_.text;
    if (!ElementEditor::Run(EditorMode::Text, properties)) return false;
    if (record_.text.isEmpty() && properties.text.isEmpty()) {
        messages::Show("No text was entered!  This Text Element will not be added/changed.",
                       messages::Icon::Information);
        return false;
    }
    TakeCommon(properties, record_);
    record_.font = FontOf(properties);
    record_.text = properties.text;
    return true;
}
