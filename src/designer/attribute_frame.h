#pragma once

#include <QGroupBox>

#include "elements/element_editor.h"

// The upper part of the property dialog, which differs from one kind of element to the next. It
// shows and changes the dialog's variables.
class AttributeFrame : public QGroupBox {
public:
    explicit AttributeFrame(ElementProperties& properties) : properties_(properties) {}

    // Hands over what is kept in the controls until the dialog is confirmed.
    virtual void Confirm() {}

protected:
    ElementProperties& properties_;
};
