#include "platform/dialog_border.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace {

constexpr char kKeeperName[] = "fixedDialogBorder";

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// Some window managers draw the minimise and maximise buttons whatever the hints of the window
// say, and leave them off only the small kinds of window. A window of that kind that names itself
// a dialog second is one to them and a dialog to the others.
class BorderKeeper : public QObject {
public:
    explicit BorderKeeper(QWidget& window) : QObject(&window) {
        setObjectName(kKeeperName);
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Each show may come with a new native window; it is mapped just after this event.
        if (event->type() == QEvent::Show) MarkNativeWindow(static_cast<QWidget&>(*watched));
        return false;
    }

private:
    static void MarkNativeWindow(QWidget& window) {
        const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (!connection || !window.isWindow()) return;
        const xcb_atom_t kinds[] = {Atom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                    Atom(connection, "_NET_WM_WINDOW_TYPE_DIALOG")};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window.winId(),
                            Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32,
                            std::size(kinds), kinds);
        xcb_flush(connection);
    }
};

}  // namespace

void SetFixedDialogBorder(QWidget& window, bool closable) {
    Qt::WindowFlags flags = (window.windowType() == Qt::Tool ? Qt::Tool : Qt::Dialog) |
                            Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            (window.windowFlags() & Qt::WindowStaysOnTopHint);
    if (closable) flags |= Qt::WindowCloseButtonHint;
    window.setWindowFlags(flags);
    if (!window.findChild<BorderKeeper*>(kKeeperName, Qt::FindDirectChildrenOnly)) {
        new BorderKeeper(window);
    }
}
