#include "elements/marker_elements.h"

#include "elements/painting.h"
#include "elements/record_bytes.h"

QByteArray MarkerElement::CopyOut() const { return WriteShapeRecord(record_); }

void MarkerElement::CopyIn(QByteArrayView record) { record_ = ReadShapeRecord(record); }

void MarkerElement::TakeSize(Surface& surface, PictureLoader&) {
    if (!surface.IsPrinter()) FitToText(record_, surface, Label());
}

void MarkerElement::Draw(const Drawing& drawing) {
    Surface& surface = drawing.surface;
    if (surface.IsPrinter()) return;
    TakeSize(surface, drawing.loader);
    const QRectF place = PlaceIn(drawing);
    DrawLabelGround(surface, place, drawing.xor_mode);
    if (CrossedOut()) {
        surface.SetForeColour(RGB(255, 0, 0));
        surface.Line(place.topLeft(), place.bottomRight());
        surface.Line(place.bottomLeft(), place.topRight());
        surface.SetForeColour(0);
    }
    if (!drawing.xor_mode) PrintRows(surface, place.topLeft(), Label());
}
