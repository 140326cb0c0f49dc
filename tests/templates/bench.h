#pragma once

#include "capture/capture_line.h"
#include "capture/page.h"
#include "capture/print_preview_interface.h"
#include "elements/text_element.h"
#include "elements/variable_elements.h"
#include "platform/printer.h"
#include "printers/printer_choice.h"
#include "support/installation.h"
#include "support/merge_file.h"
#include "templates/default_rows.h"
#include "templates/merge_engine.h"
#include "templates/template_file.h"
#include "templates/template_store.h"

// The store and the merge in a control without a window. A merged document is kept, not rendered.
class Bench : public Installation, PageHost, TemplateHost, MergeHost {
public:
    using Sheet = std::vector<ElementPtr>;
    static inline const QString kJob = kSpool + "job.mrg";

    Bench() { store.SetPaths({}, kTemplates); }

    static void WriteTemplate(const QString& name, const default_rows::Rows& rows) {
        QByteArrayList lines;
        for (const default_rows::Row& row : rows) lines.append(row.Line());
        WriteFile(kTemplates + name, TemplateText(lines, false));
    }

    MergeResult Merge(const MergeFile& file, int mode = kScreenOutput) {
        WriteFile(kJob, file.Bytes());
        return engine.PrintMerge(kJob, mode);
    }

    // Empty for the kinds that show none.
    static QString TextOf(const ElementPtr& element) {
        if (const auto* text = dynamic_cast<TextElement*>(element.get())) return text->Text();
        const auto* variable = dynamic_cast<VariableElement*>(element.get());
        if (!variable) return {};
        const VariableRecord& record = variable->PropertyRecord();
        return record.text == "PageNumber" ? '#' + record.page_number_text : record.text;
    }

    // For each page its texts, in drawing order.
    QStringList Texts() const {
        QStringList texts;
        for (const Sheet& sheet : pages) {
            QStringList words;
            for (const ElementPtr& element : sheet) words << TextOf(element);
            texts << words.join(' ').simplified();
        }
        return texts;
    }

    float TopOf(const QString& text, int page_index = 0) const {
        for (const ElementPtr& element : pages.at(page_index)) {
            if (TextOf(element) == text) return element->Top();
        }
        ADD_FAILURE() << qPrintable(text) << " is not on the page";
        return 0;
    }

    Page page{*this};
    TemplateStore store{page, *this};
    PrinterChoice printer;
    MergeEngine engine{store, page, printer, *this};

    bool design_mode = true;
    bool landscape = false;
    QString shown_name;
    std::vector<Sheet> pages;  // of the last copy merged

private:
    std::optional<QString> ReplayMerged(const QString& file, int) override {
        pages.assign(1, {});
        LineReader reader(file);
        while (const std::optional<QByteArray> text = reader.ReadLine()) {
            const CaptureLine line = CaptureLine::Parse(*text).value();
            if (line.Word() == QByteArrayView("NEWPAGE")) pages.emplace_back();
            if (const auto type = TypeOfTag(line.Word())) {
                pages.back().emplace_back(NewElement(*type))->CopyIn(line.Bytes(1));
            }
        }
        return std::nullopt;
    }
    std::optional<QString> ReplayTemplate(const QString& file, int) override {
        PrintPreviewInterface capture;
        capture.SetPage(page);
        return capture.Replay(file);
    }
    void LoadElement(const QString& tag, const QByteArray& record) override {
        store.LoadElement(tag, record);
    }
    void SetLandscape(bool mode) override {
        landscape = mode;
        CurrentPrinter().SetOrientation(mode ? 2 : 1);
    }
    bool LandscapeMode() const override { return landscape; }
    bool InDesignMode() const override { return design_mode; }
    void ShowTemplateName(const QString& name) override { shown_name = name; }
    QWidget* Widget() override { return nullptr; }

    void SetUserPrinter(const QString&, int, int, int) override {}
    void PreviewSize(int, bool) override {}
    void WindowState(int) override {}
    QString FormsFile() const override { return {}; }
    void KillTempFiles() override {}
    void DocumentStarted() override {}
    void HidePageViews() override {}
    void StorePage(int) override {}
    void PagesFinished(int) override {}
    void PrintCoda() override {}
    void EndDoc() override {}
    void RedrawDesign() override {}
    void HideClientArea() override {}
    void SetScale() override {}
    void MergeStarted() override {}
    void ShowProcessing(const QString&) override {}
};
