#pragma once

#include "capture/page.h"
#include "capture/print_preview_interface.h"
#include "support/installation.h"
#include "support/pdf.h"

// Capture lines from their readable form, one a row: "LOCATE 10|20".
QByteArray Encoded(const QString& script);

// The least control that can hold a page. The calls it has no use for go into `calls`.
class PageFixture : public Installation, public PageHost {
public:
    static constexpr double kMargin = 5;  // of the default printer
    static inline const QString kFile = kSpool + "job.kvq";

    PageFixture() { capture.SetPage(page); }

    void Begin(int mode);
    std::optional<QString> Play(const QByteArray& bytes, int mode);
    // Both expect the script to play to its end.
    Pdf Print(const QString& script);
    std::vector<QImage> Preview(const QString& script);

    void SetLandscape(bool mode) override;
    void SetUserPrinter(const QString& name, int size, int tray, int to_file) override;
    void LoadElement(const QString& tag, const QByteArray& record) override;
    void PreviewSize(int percent, bool) override { calls << QString("zoom %1").arg(percent); }
    void WindowState(int state) override { calls << QString("window %1").arg(state); }
    QString FormsFile() const override { return {}; }
    void KillTempFiles() override { screen_pages.clear(); }
    void DocumentStarted() override {}
    void HidePageViews() override {}
    void StorePage(int index) override;
    void PagesFinished(int) override {}
    void PrintCoda() override;
    void EndDoc() override { calls << "end"; }

    Page page{*this};
    PrintPreviewInterface capture;
    std::vector<QImage> screen_pages;
    QStringList calls;
};
