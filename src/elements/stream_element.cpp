#include "elements/stream_element.h"

#include "elements/painting.h"
#include "elements/property_groups.h"
#include "elements/record_bytes.h"

namespace {

// From the layer on, the record lines up with a box's.
constexpr int kStreamGroupOffset = 17;

}  // namespace

QByteArray StreamElement::CopyOut() const {
    RecordWriter out(kStreamGroupOffset, record_.group);
    return out.LayerAndLock(record_).Style(record_.style).Position(record_).Rest();
}

void StreamElement::CopyIn(QByteArrayView record) {
    StreamRecord read = record_;
    RecordReader(record, kStreamGroupOffset, read).LayerAndLock().Style(read.style).Position();
    record_ = std::move(read);
}

void StreamElement::Draw(const Drawing& drawing) {
    if (drawing.xor_mode) {
        drawing.surface.SetFillStyle(FillStyle::Transparent);
    } else {
        UseStyle(drawing.surface, record_.style, kThickOutline);
    }
    DrawRectangle(drawing);
}

bool StreamElement::Edit() {
    ElementProperties properties = OfferPlace(record_);
    OfferStyle(record_.style, properties);
    if (!ElementEditor::Run(EditorMode::Box, properties, "Stream area graphics.")) return false;
    TakePlace(properties, record_);
    record_.style = StyleOf(properties);
    return true;
}
