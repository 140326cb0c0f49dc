#include "winhelpers/system_colours.h"

#include <iterator>

#include <QGuiApplication>
#include <QPalette>

Colour SystemColour(int index) {
    using enum QPalette::ColorRole;
    constexpr QPalette::ColorRole kRoles[] = {
        Mid,    Dark,   Highlight,  Mid,         Window,
        Base,   Shadow, WindowText, Text,        HighlightedText,
        Window, Window, Dark,       Highlight,   HighlightedText,
        Button, Dark,   Mid,        ButtonText,  Light,
        Light,  Shadow, Midlight,   ToolTipText, ToolTipBase,
    };
    if (index < 0 || index >= std::ssize(kRoles)) return -1;
    return FromQColor(QGuiApplication::palette().color(kRoles[index]));
}

Colour TranslateColour(Colour colour) {
    const Colour rest = colour & 0xffffff;
    switch (static_cast<std::uint32_t>(colour) >> 24) {
        case 0:
            return rest;
        case 0x80:
            return SystemColour(rest);
        default:
            return -1;
    }
}
