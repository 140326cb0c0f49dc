#include "elements/image_element.h"

#include "elements/element_graphics.h"
#include "elements/property_groups.h"
#include "elements/record_bytes.h"
#include "platform/picture_loader.h"

namespace {

QSizeF NaturalSize(const QImage& picture) { return QSizeF(picture.size()) * kMmPerPixel; }

}  // namespace

QByteArray ImageElement::CopyOut() const {
    RecordWriter out(kGroupOffset, record_.group);
    return out.Header(record_).Position(record_).Fields({image_file, record_.dependant_variable});
}

void ImageElement::CopyIn(QByteArrayView record) {
    CommonRecord read;
    const QString texts = RecordReader(record, kGroupOffset, read).Header().Position().Rest();
    image_file = element_graphics::GetNulField(texts, 1);
    read.dependant_variable = element_graphics::GetNulField(texts, 2);
    record_ = std::move(read);
}

void ImageElement::TakeSize(Surface& surface, PictureLoader& loader) {
    if (surface.IsPrinter()) return;
    const QSizeF size = NaturalSize(loader.Load(image_file));
    if (size.isEmpty()) return;
    record_.width = static_cast<float>(size.width());
    record_.height = static_cast<float>(size.height());
}

void ImageElement::Draw(const Drawing& drawing) {
    if (drawing.xor_mode) {
        DrawRectangle(drawing);
        return;
    }
    TakeSize(drawing.surface, drawing.loader);
    const QImage picture = drawing.loader.Load(image_file);
    if (picture.isNull()) return;
    drawing.surface.PaintPicture(picture, {PlaceIn(drawing).topLeft(), NaturalSize(picture)});
}

bool ImageElement::Edit() {
    ElementProperties properties = OfferCommon(record_);
    properties.image_file = image_file;
    if (!ElementEditor::Run(EditorMode::Image, properties)) return false;
    image_file = properties.image_file;
    if (image_file.isEmpty()) return false;
    TakeCommon(properties, record_);
    return true;
}
