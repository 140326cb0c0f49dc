#pragma once

#include "elements/design_element.h"

// A picture from a file, at its natural size of 96 pixels an inch.
class ImageElement final : public SelfSizedElement<CommonRecord> {
public:
    using SelfSizedElement::SelfSizedElement;

    ElementType Type() const override { return ElementType::Image; }
    QByteArray CopyOut() const override;
    void CopyIn(QByteArrayView record) override;

    // Outside the property record, so that RestoreRecord keeps a path that the merge has rewritten.
    QString image_file;

private:
    void TakeSize(Surface& surface, PictureLoader& loader) override;
    void Draw(const Drawing& drawing) override;
    bool Edit() override;
};
