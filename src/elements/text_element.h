#pragma once

#include "elements/design_element.h"

// Rows of fixed text.
class TextElement final : public SelfSizedElement<TextRecord> {
public:
    using SelfSizedElement::SelfSizedElement;

    ElementType Type() const override { return ElementType::Text; }
    QByteArray CopyOut() const override;
    void CopyIn(QByteArrayView record) override;
    void TakeFont(const ElementFont& font) override;

    const QString& Text() const { return record_.text; }

private:
    void TakeSize(Surface& surface, PictureLoader& loader) override;
    void Draw(const Drawing& drawing) override;
    bool Edit() override;
};
