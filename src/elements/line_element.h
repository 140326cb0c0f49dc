#pragma once

#include "elements/ruled_element.h"

// A straight line in any direction. Its whole bounding rectangle counts as its body.
class LineElement final : public RuledElement<LineRecord> {
public:
    using RuledElement::RuledElement;

    ElementType Type() const override { return ElementType::Line; }
    QByteArray CopyOut() const override;
    void CopyIn(QByteArrayView record) override;

private:
    void Draw(const Drawing& drawing) override;
    bool Drag(int grip, float x, float y) override;
    bool Edit() override;
};
