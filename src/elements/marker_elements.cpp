#include "elements/marker_elements.h"

#include "elements/painting.h"
#include "elements/record_bytes.h"

QByteArray MarkerElement::CopyOut() const { return WriteShapeRecord(record_); }

void MarkerElement::CopyIn(QByteArrayView record) { record_ = ReadShapeRecord(record); }

void MarkerElement::TakeSize(Surface& pic, PictureLoader&) {
    if (!pic.IsPrinter()) FitToText(record_, pic, Label());
}

void MarkerElement::Draw(const Drawing& drawing) {
    Surface& pic = drawing.pic;
    if (pic.IsPrinter()) return;
    TakeSize(pic, drawing.loader);
    const QRectF place = PlaceIn(drawing);
    DrawLabelGround(pic, place, drawing.xorMode);
    if (CrossedOut()) {
        pic.SetForeColor(RGB(255, 0, 0));
        pic.Line(place.topLeft(), place.bottomRight());
        pic.Line(place.bottomLeft(), place.topRight());
        pic.SetForeColor(0);
    }
    if (!drawing.xorMode) PrintRows(pic, place.topLeft(), Label());
}
