#include "shell/main_window.h"

#include <QApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "basics/version.h"
#include "email/send_mail_window.h"
#include "fax/fax_queue.h"
#include "platform/printer.h"
#include "shell/hand_off.h"
#include "shell/main_loop.h"
#include "shell/print_window.h"
#include "shell/services.h"
#include "shell/start_up.h"
#include "shell/status_pane.h"
#include "shell/tray_icon.h"
#include "shell/window_menu.h"
#include "winhelpers/icons.h"

namespace {

MainWindow* instance = nullptr;

StatusPane* NewFaxPane() {
    return new StatusPane({.title = "Fax Manager",
                           .columns = {{"Time", 133}, {"Phone Number", 133}, {"Details", 600}},
                           .grip_edge = Qt::BottomEdge,
                           .height = 123,
                           .name = "picFaxManager",
                           .label_name = "lblFaxManager",
                           .button_name = "cmdFaxManager",
                           .list_name = "ListView1",
                           .grip_name = "picMovingRailGrip(0)"});
}

StatusPane* NewEmailPane() {
    return new StatusPane(
        {.title = "Email Manager",
         .columns = {{"Time", 133}, {"Recipient Email Address", 200}, {"", 27}, {"Subject", 600}},
         .grip_edge = Qt::TopEdge,
         .height = 121,
         .name = "picEmailManager",
         .label_name = "lblEmailManager",
         .button_name = "cmdCloseEmail",
         .list_name = "ListView2",
         .grip_name = "picMovingRailGrip(1)"});
}

FaxQueue& Queue() {
    return start_up::GetServices().FaxQueueReportingTo(HandOff::Instance().Status());
}

QAction* AddEntry(QMenu* menu, const char* name, const QString& caption,
                  const std::function<void()>& action) {
    QAction* entry = menu->addAction(caption, action);
    entry->setObjectName(name);
    return entry;
}

void CloseOtherWindows() {
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) windows.append(window);
    for (const QPointer<QWidget>& window : windows) {
        if (window && window != instance && window->isVisible()) window->close();
    }
}

}  // namespace

MainWindow& MainWindow::Instance() {
    if (!instance) instance = new MainWindow;
    return *instance;
}

void MainWindow::Destroy() { delete std::exchange(instance, nullptr); }

MainWindow::MainWindow() : area_(new QMdiArea), panes_{NewFaxPane(), NewEmailPane()} {
    setObjectName("MDIForm1");
    setWindowTitle("Karvane Print Manager. Version: " + ProgramVersion());
    setWindowIcon(icons::Program());
    resize(screen()->availableSize() * 0.8);
    setWindowState(Qt::WindowMaximized);

    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(new QWidget);
    auto* layout = new QVBoxLayout(centralWidget());
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(panes_[kFax]);
    layout->addWidget(area_, 1);
    layout->addWidget(panes_[kEmail]);
    // The panes have the heights that the user gave them; the job windows get the rest.
    area_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);

    MakeMenus();
    SetUpPane(kFax);
    SetUpPane(kEmail);
    connect(FaxPane().List(), &QTreeWidget::itemPressed, [] {
        const QPoint at = QCursor::pos();
        Queue().OnListPressed(QApplication::mouseButtons().toInt(), 0, at.x(), at.y());
    });
}

void MainWindow::MakeMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    AddEntry(file, "mnuNew", "&New Design / Preview Window",
             [this] { main_loop::Post([this] { OpenDesignWindow(); }); });
    file->addSeparator()->setObjectName("mnuBreak");
    AddEntry(file, "mnuExit", "E&xit", [this] { close(); });

    QMenu* fax = menuBar()->addMenu("&Fax");
    view_entries_[kFax] =
        AddEntry(fax, "mnuFax1(0)", "View &Fax Manager", [this] { OnFaxMenu(0); });
    fax->addSeparator();
    AddEntry(fax, "mnuFax1(2)", "&Delete This Fax", [this] { OnFaxMenu(2); });
    AddEntry(fax, "mnuFax1(3)", "&Clear Completed Faxes", [this] { OnFaxMenu(3); });

    QMenu* email = menuBar()->addMenu("&Email");
    view_entries_[kEmail] =
        AddEntry(email, "mEmail(0)", "View E&mail Manager", [this] { OnEmailMenu(0); });
    email->addSeparator()->setVisible(false);
    AddEntry(email, "mEmail(2)", "&Delete This Email", [] {})->setVisible(false);
    AddEntry(email, "mEmail(3)", "Clear Completed Emails", [] {})->setVisible(false);

    menuBar()->addMenu(new WindowMenu(*area_, this));

    tray_menu_ = new QMenu("formMenu", this);
    tray_menu_->setObjectName("mnuFrm");
    AddEntry(tray_menu_, "mnuShow", "&Show", [this] { ShowAndRaise(); });
    AddEntry(tray_menu_, "mnuClose", "&Close", Unload);
}

void MainWindow::SetUpPane(Pane pane) {
    view_entries_[pane]->setCheckable(true);
    panes_[pane]->hide();
    panes_[pane]->Grip()->installEventFilter(this);
    connect(panes_[pane]->CloseButton(), &QToolButton::clicked, [this, pane] {
        ShowPane(pane, false);
        area_->setFocus();
    });

    Splitter& splitter = splitters_[pane];
    splitter.SetGrip(panes_[pane]->Grip());
    splitter.SetOrientation(Splitter::kHorizontalBar);
    splitter.SetBorder(Splitter::kTop, 0);
    splitter.SetBorder(Splitter::kBottom, 20);
}

void MainWindow::Present() {
    if (isVisible()) return;
    if (std::exchange(start_minimised, false)) setWindowState(windowState() | Qt::WindowMinimized);
    show();
}

void MainWindow::ShowAndRaise() {
    start_minimised = false;
    showMaximized();
    raise();
    activateWindow();
}

QSize MainWindow::SettledSize() const { return isMaximized() ? screen()->availableSize() : size(); }

void MainWindow::AddJobWindow(PrintWindow* window) {
    area_->addSubWindow(window);
    // Qt lets a window that is larger than the area stick out at the top or on the left, where its
    // title bar and its Print button are.
    window->move(std::max(0, window->x()), std::max(0, window->y()));
}

QList<PrintWindow*> MainWindow::JobWindows() const {
    QList<PrintWindow*> windows;
    for (QMdiSubWindow* window : area_->subWindowList()) {
        windows.append(static_cast<PrintWindow*>(window));
    }
    return windows;
}

void MainWindow::OpenDesignWindow() {
    ReloadPrinters();
    PrintWindow::Open().DesignMode(*start_settings);
}

void MainWindow::OnFaxMenu(int index) {
    if (index == 0) return ShowFaxPane(FaxPane().isHidden());

    // Taken now, because lines may have been removed since the click on one.
    const QTreeWidget& list = *FaxPane().List();
    FaxQueue& queue = Queue();
    queue.fax_list.selected = list.indexOfTopLevelItem(list.selectedItems().value(0));
    queue.OnListMenu(index == 2 ? FaxQueue::kDeleteThisFax : FaxQueue::kClearCompletedFaxes);
}

void MainWindow::OnEmailMenu(int index) {
    if (index != 0) return;
    ShowEmailPane(EmailPane().isHidden());
    if (EmailPane().isVisible()) EmailPane().List()->setFocus();
}

void MainWindow::ShowPane(Pane pane, bool visible) {
    panes_[pane]->setVisible(visible);
    view_entries_[pane]->setChecked(visible);
}

void MainWindow::LayOutPanes() {
    for (StatusPane* pane : panes_) pane->layout()->invalidate();
    centralWidget()->layout()->activate();
    for (StatusPane* pane : panes_) pane->layout()->activate();
}

bool MainWindow::eventFilter(QObject* object, QEvent* event) {
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse || shell_state::in_printer_setup) return false;
    DragGrip(object == FaxPane().Grip() ? kFax : kEmail, *mouse);
    return true;
}

void MainWindow::DragGrip(Pane pane, const QMouseEvent& event) {
    Splitter& splitter = splitters_[pane];
    QWidget* grip = splitter.Grip();
    const QPoint at = grip->mapTo(centralWidget(), event.pos());
    if (event.type() == QEvent::MouseMove) {
        splitter.Drag(at.x(), at.y());
    } else if (event.type() != QEvent::MouseButtonRelease) {
        grip_pressed_at_ = at.y();
        splitter.StartDrag(centralWidget(), at.x(), at.y());
    } else if (splitter.EndDrag(at.x(), at.y())) {
        const int released_at = grip->mapTo(centralWidget(), QPoint(0, 2)).y();
        const int growth = (released_at - grip_pressed_at_) * (pane == kFax ? 1 : -1);
        panes_[pane]->SetHeight(panes_[pane]->height() + std::min(growth, area_->height()));
        LayOutPanes();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // When the desktop session ends the window must not object.
    event->setAccepted(qApp->isSavingSession());
    if (shell_state::resident && !event->isAccepted()) return hide();

    // With no fax to ask about the end is certain, and a long render need not delay it.
    if (FaxPane().List()->topLevelItemCount() == 0) {
        for (PrintWindow* window : JobWindows()) window->Terminate();
    }
    Unload();
}

void MainWindow::Unload() {
    // Its wait would hold the end back until the user answered it.
    SendMailWindow::LeaveEditing();
    main_loop::Post([] {
        if (ExitProgram()) main_loop::Quit();
    });
}

bool MainWindow::ExitProgram(bool ask) {
    if (!FaxQueue::Unload(ask)) return false;
    start_up::RemoveTrayIcon();
    if (instance) {
        for (PrintWindow* window : instance->JobWindows()) window->Unload();
    }
    // A message on its way, or one whose form is still open, fails now, as the queue's faxes did,
    // so that its document learns of it before the program ends. A resident instance ends too,
    // and its caller hears of it.
    shell_state::resident = false;
    SendMailWindow::CloseAll();
    CloseOtherWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    start_up::ReleaseServices();
    return true;
}
