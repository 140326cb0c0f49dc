#pragma once

#include "elements/design_element.h"

// The square around a circle counts as its body. Its height is only carried.
class CircleElement final : public RecordElement<ShapeRecord> {
public:
    using RecordElement::RecordElement;

    ElementType Type() const override { return ElementType::Circle; }
    QByteArray CopyOut() const override;
    void CopyIn(QByteArrayView record) override;

private:
    float Radius() const;

    void Draw(const Drawing& drawing) override;
    void DrawGrips(Surface& surface) override;
    Edges Body() const override;
    bool Drag(int grip, float x, float y) override;
    bool Edit() override;
};
