#pragma once

#include <utility>

#include <QString>

// A new widget with an object name, for the layout or parent that will own it.
template <typename Widget, typename... Arguments>
Widget* Named(const QString& name, Arguments&&... arguments) {
    auto* widget = new Widget(std::forward<Arguments>(arguments)...);
    widget->setObjectName(name);
    return widget;
}
