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
    static constexpr int kCancelled = 20001;     // only with CancelError
    static constexpr int kDialogFailed = 13450;  // with the extended error's bits added
    static constexpr int kInvalidHelpCommand = 13705;

    CommonDialog();
    ~CommonDialog() override;

    // Holds the chosen printer's settings after ShowPrinter.
    DialogCalls engine;

    bool CancelError = false;
    QString DialogTitle;
    int flags = 0;
    QWidget* owner = nullptr;
    bool HookDialog = false;

    QString filename;  // in Windows form; empty after a cancel
    QString FileTitle;
    QString Filter;
    int FilterIndex = 1;
    QString DefaultExt;
    QString InitDir;
    int TemplateName = 0;  // a panel of hInstance, shown with OFN_ENABLETEMPLATE

    Colour Color = 0;
    Colour CustomColor(int index) { return engine.CustomColor(index); }
    void SetCustomColor(int index, Colour colour) { engine.SetCustomColor(index, colour); }

    ::Font Font;
    Colour FontColor = 0;
    int Min = 0;  // points
    int Max = 0;
    QString fontName() const { return Font.name; }
    int fontSize() const;  // rounded, halves to even
    bool fontBold() const { return Font.bold; }
    bool FontItalic() const { return Font.italic; }
    bool fontUnderline() const { return Font.underline; }
    bool fontStrikeThru() const { return Font.strike_thru; }
    // A name or size that no font can have is ignored.
    void SetFontName(const QString& name);
    void SetFontSize(int points);
    void SetFontBold(bool on) { Font.bold = on; }
    void SetFontItalic(bool on) { Font.italic = on; }
    void SetFontUnderline(bool on) { Font.underline = on; }
    void SetFontStrikeThru(bool on) { Font.strike_thru = on; }

    int Copies = 0;
    int FromPage = 0;
    int ToPage = 0;

    int HelpCommand = 0;
    QString HelpContext;
    QString HelpFile;

    // Only kept.
    QString HelpKey;
    int MaxFileSize = 0;
    QObject* Object = nullptr;
    bool PrinterDefault = false;

    void ShowOpen(QWidget* window);
    void ShowSave(QWidget* window);
    void ShowColor(QWidget* window);
    void ShowFont(QWidget* window);
    // Never throws.
    void ShowPrinter();
    // Returns at once. Throws when the file or the topic is not there.
    void ShowHelp();

    // Splits the filename left by a multiple choice, or a single path.
    void ParseMultiFileName(QString& sDir, QStringList& sFiles, int& iFileCount) const;
    // Over the desktop when there is no window to centre on.
    static void CentreDialog(QWidget* hDlg, const QWidget* oCentreTo);
    static QRect GetDialogSize(const QWidget* hDlg);
    void SetHelpPosition(int x, int y, int dx, int dy, Qt::WindowState eWindowType);

    void cdLoadLibrary(const QString& DllName);
    void cdFreeLibrary();
    // Null unless a module is loaded.
    QLibrary* hInstance() const { return library_.get(); }

    void InitDialog(QWidget* hDlg) override;
    void FileChange(QWidget* hDlg) override;
    void FolderChange(QWidget* hDlg) override;
    void TypeChange(QWidget* hDlg) override;
    bool ConfirmOK() override;
    void DialogClose() override;
    void WMCommand(QWidget* hDlg, QWidget* button) override;

signals:
    // Only with HookDialog.
    void OnInitDialog(QWidget* hDlg);
    void OnFileChange(QWidget* hDlg);
    void OnFolderChange(QWidget* hDlg);
    void OnConfirmOK(bool& Cancel);
    void OnTypeChange(QWidget* hDlg);
    void OnDialogClose();
    void OnWMCommand(QWidget* hDlg, QWidget* button);

private:
    template <typename Request>
    Request NewRequest();
    void ShowFileDialog(bool (DialogCalls::*show)(FileRequest&, QLibrary*, int));
    void RaiseDialogError() const;

    std::unique_ptr<QLibrary> library_;
};
