#pragma once

#include <memory>

#include <QString>

class PreviewView;
class CommonDialog;
enum class Tool;
struct PreviewParts;

// What the preview's buttons, its zoom list and a click on a page do.
class ToolCommands {
public:
    explicit ToolCommands(PreviewParts& parts);
    ~ToolCommands();

    void Connect(PreviewView& view);
    // Only the first call has any effect.
    void PreviewSize(int percent, bool refresh);
    // Chooses the entry that the zoom list starts with, and so has no effect once that is shown.
    void SetStartingZoom(int percentage);

private:
    void ButtonClick(Tool tool);
    void SelectZoom(int index, bool refresh);
    void SaveText();
    QString ChooseTextFile();
    void Fax();
    void Email();
    void RenderForSending();
    void Help();

    PreviewParts& parts_;
    std::unique_ptr<CommonDialog> help_dialog_;
    bool connected_ = false;
    bool size_previewed_ = false;
};
