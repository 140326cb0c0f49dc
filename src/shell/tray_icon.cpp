#include "shell/tray_icon.h"

#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

#include "basics/version.h"
#include "shell/main_window.h"
#include "shell/start_up.h"

namespace {

QPointer<QSystemTrayIcon> icon;

void OnActivated(QSystemTrayIcon::ActivationReason reason) {
    QMenu* menu = icon->contextMenu();
    if (reason == QSystemTrayIcon::Trigger && !shell_state::in_printer_setup &&
        !menu->isVisible()) {
        menu->popup(QCursor::pos());
    }
}

}  // namespace

void start_up::AddTrayIcon() {
    if (icon) return;
    MainWindow& window = MainWindow::Instance();
    window.setWindowTitle("Karvane Print Manager Version:" + ProgramVersion());

    icon = new QSystemTrayIcon(window.windowIcon(), &window);
    icon->setToolTip(window.windowTitle());
    icon->setContextMenu(window.TrayMenu());
    QObject::connect(icon, &QSystemTrayIcon::activated, OnActivated);
    icon->show();
}

void start_up::RemoveTrayIcon() { delete icon; }
