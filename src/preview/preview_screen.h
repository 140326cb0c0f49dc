#pragma once

#include <functional>

#include <QPointer>
#include <QTimer>

#include "preview/page_files.h"

class Page;
class PreviewView;
class QWidget;
enum class Tool;

// What the user sees of the control: its widget, made on first use, and the pages it shows. For a
// silent control, and once the widget is gone, every member does nothing.
class PreviewScreen {
public:
    explicit PreviewScreen(const Page& page);
    ~PreviewScreen();

    // Is given the widget when it has been made.
    std::function<void(PreviewView&)> on_view_made;
    // The page to show in place of the document's, or null.
    std::function<QWidget*()> design_page;

    PageFiles pages;

    PreviewView* View();
    bool IsVisible();
    // Pixels to a logical pixel.
    double Density();

    // Takes the pages away and shows the message until EndRender.
    void BeginRender();
    void EndRender();
    void EnableControls(bool enabled);
    void ShowMessage(const QString& text);
    void ShowProcessing(const QString& text);

    void ShowPreviewPages();
    void HidePages();
    // By so many pages, unless that leads out of the document.
    void Turn(int step);
    void ScrollHome();
    void ShowClientArea(bool shown);
    // From now on the page area is shown again every ten seconds.
    void KeepClientAreaVisible();

    void EnableButton(Tool tool, bool enabled);
    void SetPrintTip(const QString& tip);
    void ShowZoom(int index);
    void WindowState(int state);

private:
    void MakeView();

    const Page& page_;
    QPointer<PreviewView> view_;
    bool view_made_ = false;
    int first_shown_ = 0;
    QTimer client_area_timer_;
};
