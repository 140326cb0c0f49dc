#pragma once

#include <QByteArray>
#include <QString>

// What a page, and the replay that draws on it, ask of the control they live in. A RunError from
// any of these cuts the replay short.
class PageHost {
public:
    virtual ~PageHost() = default;

    // The capture commands that are not drawing.
    virtual void SetLandscape(bool mode) = 0;
    virtual void SetUserPrinter(const QString& printer, int paper_size, int paper_tray,
                                int to_file) = 0;
    // The word of an element line, as "BOXEXTENDED", and its record.
    virtual void LoadElement(const QString& tag, const QByteArray& record) = 0;
    virtual void PreviewSize(int percent, bool refresh) = 0;
    virtual void WindowState(int state) = 0;

    // The forms file of Windows 95/98, for FormType and the tray elements on this page.
    virtual QString FormsFile() const = 0;

    // Asked by Page::StartDoc unless the page is silent.
    virtual void KillTempFiles() = 0;
    // At the end of Page::StartDoc: the last document's elements and page views are out of date.
    virtual void DocumentStarted() = 0;
    // From Page::ResetCanvas in screen mode: the page views show nothing any more.
    virtual void HidePageViews() = 0;
    // Keeps the finished canvas as the page of this index, from 0, and clears it.
    virtual void StorePage(int index) = 0;
    // After each screen page but the last: the time to show progress and let events run.
    virtual void PagesFinished(int count) = 0;

    // The end of a recording calls both.
    virtual void PrintCoda() = 0;
    virtual void EndDoc() = 0;
};
