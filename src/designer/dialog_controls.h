#pragma once

#include <span>

#include <QString>

#include "printers/controls.h"

class QButtonGroup;
class QLabel;
class QLayout;

// The name of one of several like controls, as in "optPage(1)".
QString Indexed(const char* name, int index);

// Shows its text as it is, on as many lines as it needs.
QLabel* PlainLabel(const QString& name, const QString& text = {});
QLabel* BorderedLabel(const QString& name, const QString& text = {});

// Adds option buttons that keep the value at the chosen one's index. A value that is no index
// becomes 0.
QButtonGroup* AddOptions(QLayout& layout, const char* name, std::span<const char* const> captions,
                         int& value);

// The margins and spacing of the property dialog's frames.
template <typename Layout>
Layout* Compact(QWidget* frame) {
    auto* layout = new Layout(frame);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    return layout;
}
