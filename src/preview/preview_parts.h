#pragma once

#include "capture/page.h"
#include "capture/print_preview_interface.h"
#include "preview/attempt.h"
#include "preview/canvas_setup.h"
#include "preview/design_mode.h"
#include "preview/document_output.h"
#include "preview/job_outcome.h"
#include "preview/preview_screen.h"
#include "preview/renderer.h"
#include "preview/tool_commands.h"
#include "printers/printer_choice.h"
#include "templates/merge_engine.h"
#include "templates/template_store.h"

class PrintPreview;

// All that a control is made of, and the wiring by which the floors below reach each other.
struct PreviewParts final : PageHost, TemplateHost, MergeHost {
    explicit PreviewParts(PrintPreview& owner);

    PrintPreview& control;
    QString forms_file;  // as the owner hands it down
    std::shared_ptr<JobOutcome> shared_outcome = std::make_shared<JobOutcome>();
    JobOutcome& outcome = *shared_outcome;
    Page page{*this};
    PrintPreviewInterface capture_interface;
    PrinterChoice printer;
    TemplateStore store{page, *this};
    MergeEngine merge{store, page, printer, *this};
    CanvasSetup canvas{page, printer};
    PreviewScreen screen{page};
    DocumentOutput output{page, canvas, screen.pages, outcome};
    Renderer renderer{*this};
    DesignMode design{*this};
    ToolCommands commands{*this};

    // Shared by the hosts.
    QWidget* Widget() override;
    void SetLandscape(bool landscape) override { canvas.SetLandscape(landscape); }
    void KillTempFiles() override { screen.pages.DeleteAll(); }

    // PageHost
    void SetUserPrinter(const QString& printer_name, int paper_size, int paper_tray,
                        int to_file) override;
    void LoadElement(const QString& type, const QByteArray& record) override;
    void PreviewSize(int percent, bool refresh) override { commands.PreviewSize(percent, refresh); }
    void WindowState(int state) override { screen.WindowState(state); }
    QString FormsFile() const override { return forms_file; }
    void DocumentStarted() override;
    void HidePageViews() override { screen.HidePages(); }
    void StorePage(int index) override;
    void PagesFinished(int count) override;
    void PrintCoda() override;
    void EndDoc() override;

    // TemplateHost
    bool InDesignMode() const override { return design.InDesignMode(); }
    void RedrawDesign() override { design.RedrawDesign(); }
    void ShowTemplateName(const QString& name) override { design.ShowTemplateName(name); }
    void HideClientArea() override { screen.ShowClientArea(false); }
    bool LandscapeMode() const override { return canvas.IsLandscape(); }
    void SetScale() override { canvas.SetScale(); }
    Shortfall ReplayTemplate(const QString& file, int mode) override {
        return renderer.ReplayTemplate(file, mode);
    }

    // MergeHost
    void MergeStarted() override;
    void ShowProcessing(const QString& caption) override { screen.ShowProcessing(caption); }
    Shortfall ReplayMerged(const QString& file, int mode) override {
        return renderer.ReplayMerged(file, mode);
    }
};
