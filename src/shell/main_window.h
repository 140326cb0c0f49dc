#pragma once

#include <array>

#include <QMainWindow>

#include "shell/splitter.h"

class QMdiArea;
class QMouseEvent;
class StatusPane;
class PrintWindow;
struct StartSettings;

// The main window: the job windows between the fax pane and the e-mail pane.
class MainWindow : public QMainWindow {
public:
    // Set while the command line of a start through the launcher runs.
    static inline bool start_minimised = false;
    // What the command lines have decided, which the designer opened from the menu works with. The
    // start keeps it for as long as the window can live.
    static inline const StartSettings* start_settings = nullptr;

    // Made, hidden, on first use. Silent printing never asks for it.
    static MainWindow& Instance();
    static void Destroy();

    // Ends the program through ExitProgram, as soon as whatever is running has returned.
    static void Unload();
    // Closes the fax queue and every other window, each with its own questions. False, with nothing
    // closed, when the user would rather wait for the faxes; without `ask` they are not asked.
    // Only for a task of the main loop.
    static bool ExitProgram(bool ask = true);

    // Shows it as it was last, at first maximised.
    void Present();
    // The size it has, or will have once the window manager has maximised it.
    QSize SettledSize() const;
    void AddJobWindow(PrintWindow* window);

    StatusPane& FaxPane() const { return *panes_[kFax]; }
    StatusPane& EmailPane() const { return *panes_[kEmail]; }
    void ShowFaxPane(bool visible) { ShowPane(kFax, visible); }
    void ShowEmailPane(bool visible) { ShowPane(kEmail, visible); }

    // The menu of the notification icon.
    QMenu* TrayMenu() const { return tray_menu_; }

    void LayOutPanes();
    void OnEmailMenu(int index);
    void OpenDesignWindow();
    void ShowAndRaise();
    void SetScreen(bool /*to_screen*/) {}

private:
    enum Pane { kFax, kEmail };

    MainWindow();

    void MakeMenus();
    void SetUpPane(Pane pane);
    void ShowPane(Pane pane, bool visible);
    void OnFaxMenu(int index);
    void DragGrip(Pane pane, const QMouseEvent& event);
    QList<PrintWindow*> JobWindows() const;

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

    QMdiArea* area_;
    std::array<StatusPane*, 2> panes_;
    std::array<QAction*, 2> view_entries_{};
    std::array<Splitter, 2> splitters_;
    int grip_pressed_at_ = 0;
    QMenu* tray_menu_ = nullptr;
};
