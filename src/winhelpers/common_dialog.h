#pragma once

#include <memory>

#include <QObject>
#include <QRect>
#include <QStringList>

#include "winhelpers/dialog_calls.h"

class QLibrary;

// The one way to the open, save, colour, font and printer dialogs and to the help: set the
// properties, call a Show member, read the results from the same properties.
class CommonDialog : public QObject, public DialogEventSink {
    Q_OBJECT

public:
    // The numbers of the RunErrors thrown by the Show members.
    static constexpr int kCancelled = 20001;     // only with cancel_error
    static constexpr int kDialogFailed = 13450;  // with the extended error's bits added
    static constexpr int kInvalidHelpCommand = 13705;

    CommonDialog();
    ~CommonDialog() override;

    // Holds the chosen printer's settings after ShowPrinter.
    DialogCalls engine;

    bool cancel_error = false;
    QString title;
    int flags = 0;
    QWidget* owner = nullptr;
    bool hooked = false;

    QString filename;  // in Windows form; empty after a cancel
    QString file_title;
    QString filter;
    int filter_index = 1;
    QString default_extension;
    QString initial_folder;
    int panel_number = 0;  // a panel of PanelModule(), shown with kFilePanel

    Colour colour = 0;
    Colour CustomColour(int index) { return engine.CustomColour(index); }
    void SetCustomColour(int index, Colour colour) { engine.SetCustomColour(index, colour); }

    ::Font font;
    Colour font_colour = 0;
    int min_size = 0;  // points
    int max_size = 0;
    QString FontName() const { return font.name; }
    int FontSize() const;  // rounded, halves to even
    bool FontBold() const { return font.bold; }
    bool FontItalic() const { return font.italic; }
    bool FontUnderline() const { return font.underline; }
    bool FontStrikeThru() const { return font.strike_thru; }
    // A name or size that no font can have is ignored.
    void SetFontName(const QString& name);
    void SetFontSize(int points);
    void SetFontBold(bool on) { font.bold = on; }
    void SetFontItalic(bool on) { font.italic = on; }
    void SetFontUnderline(bool on) { font.underline = on; }
    void SetFontStrikeThru(bool on) { font.strike_thru = on; }

    int copies = 0;
    int from_page = 0;
    int to_page = 0;

    int help_command = 0;
    QString help_context;
    QString help_file;

    // Only kept.
    QString help_key;
    int max_file_size = 0;
    QObject* object = nullptr;
    bool printer_default = false;

    void ShowOpen(QWidget* window);
    void ShowSave(QWidget* window);
    void ShowColour(QWidget* window);
    void ShowFont(QWidget* window);
    // Never throws.
    void ShowPrinter();
    // Returns at once. Throws when the file or the topic is not there.
    void ShowHelp();

    // Splits the filename left by a multiple choice, or a single path.
    void ParseMultiFileName(QString& folder, QStringList& names, int& count) const;
    // Over the desktop when there is no window to centre on.
    static void CentreDialog(QWidget* dialog, const QWidget* centre_on);
    static QRect GetDialogSize(const QWidget* dialog);
    void SetHelpPosition(int x, int y, int dx, int dy, Qt::WindowState state);

    void LoadPanelModule(const QString& name);
    void FreePanelModule();
    // Null unless a module is loaded.
    QLibrary* PanelModule() const { return library_.get(); }

    void InitDialog(QWidget* dialog) override;
    void FileChange(QWidget* dialog) override;
    void FolderChange(QWidget* dialog) override;
    void TypeChange(QWidget* dialog) override;
    bool ConfirmOk() override;
    void DialogClose() override;
    void ButtonPressed(QWidget* dialog, QWidget* button) override;

signals:
    // Only when hooked.
    void OnInitDialog(QWidget* dialog);
    void OnFileChange(QWidget* dialog);
    void OnFolderChange(QWidget* dialog);
    void OnConfirmOk(bool& cancel);
    void OnTypeChange(QWidget* dialog);
    void OnDialogClose();
    void OnButtonPressed(QWidget* dialog, QWidget* button);

private:
    template <typename Request>
    Request NewRequest();
    void ShowFileDialog(bool (DialogCalls::*show)(FileRequest&, QLibrary*, int));
    void RaiseDialogError() const;

    std::unique_ptr<QLibrary> library_;
};
