#pragma once

#include "elements/design_element.h"

// The square around a circle counts as its body. MouseHeight is only carried.
class CircleElement final : public RecordElement<ShapeRecord> {
public:
    using RecordElement::RecordElement;

    ElementType DEType() const override { return ElementType::Circle; }
    QByteArray CopyOut() const override;
    void CopyIn(QByteArrayView record) override;

private:
    float Radius() const;

    void Draw(const Drawing& drawing) override;
    void DrawGrips(Surface& pic) override;
    Edges Body() const override;
    bool Drag(int grip, float x, float y) override;
    bool Edit() override;
};
