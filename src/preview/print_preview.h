#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QString>

#include "basics/output_ending.h"
#include "basics/status_channel.h"
#include "capture/document_source.h"
#include "platform/surface.h"

class QWidget;
class PrintPreviewInterface;
class RunError;
struct PreviewParts;

// The page surface of a job window: every document is previewed, printed, faxed or e-mailed through
// one of these. An output mode is 0 for the screen and 1 for the printer.
//
// Members that render a document do so inside the call, never throw, and leave what went wrong in
// Failure(). The control deletes its own temporary files only, never the job's file.
//
// A render lets events run, so its window may be asked to close in the middle of one. The window
// then calls Abort(), and destroys the control only from the outermost event loop.
class PrintPreview : public QObject {
    Q_OBJECT

public:
    explicit PrintPreview(QObject* parent = nullptr);
    ~PrintPreview() override;

    // Why the job's document is not whole: it was cut short, its Print was refused, or its fax or
    // e-mail failed. Only a later Print, fax or e-mail that comes out whole clears it. A control
    // that is not silent has told the user itself of all but a fax or an e-mail, whose fate its
    // line in the fax or e-mail list shows.
    std::optional<QString> Failure() const;
    // For the job's fax, which its window queues.
    OutputEnding FaxQueued();
    // Where the e-mails and the tool bar's faxes sent from this control report.
    void SetStatusChannel(StatusChannel channel);
    // Runs with Failure() once every fax and e-mail sent from this control has ended, which may be
    // now or after the control is gone.
    void WhenSettled(std::function<void(const std::optional<QString>&)> then);

    // The template of this control's merges, in place of a default one that a merge file names.
    void SetTemplateOverride(const QString& file);

    // True once the file named to StartFax holds the whole document and may be queued. A fax with a
    // page missing is deleted, and the user is told.
    bool FaxComplete() const;

    Surface* Canvas() const;
    void SetCanvas(Surface& canvas);

    void PrintCoda();
    void EnableControls(bool enabled);
    void Refresh(int mode = 0);
    PrintPreviewInterface* Recorder();
    void SetStartingZoom(int percentage);
    void SetCanvas(int mode);
    void DeletePageFiles();
    void NewPage();
    void ShowPageNumber();
    void StartDoc();
    bool CheckPageDepth();
    int CurrentPage() const;
    void PrintText(const QString& text = {}, const QString& terminator = {});
    QString Tab(int n) const;
    QString VTab(int n) const;
    QString HTab(int n) const;
    double FontSize() const;
    void SetFontSize(double points);
    bool PageNumbers() const;
    void SetPageNumbers(bool numbered);
    double PreviewRatio() const;
    void EndDoc();
    // A document that another user gave reads only the files that that user could read too.
    void Replay(const DocumentSource& file, int mode);
    void SetFillStyle(int style);
    void SetFillColour(Colour colour);
    void Box(float left, float top, float width, float height, Colour fill, Colour border);
    void Locate(float x, float y);
    void Draw(float left, float top, float width, float height, Colour colour, int thickness,
              const QString& shape);
    void DrawCircle(float centre_x, float centre_y, float radius, Colour colour);
    int ScaleMode() const;
    void SetScaleMode(int mode);
    float ScaleConvert(float x) const;
    void Image(float x, float y, const QString& file);
    void SetVTabs(float measure);
    void SetHTabs(float measure);
    void RightJustify(float x, float y, const QString& text);
    void PreviewSize(int percent, bool refresh = false);
    void LocateLineColumn(float column, float line);
    void LocateIncrement(float dx, float dy);
    // Of the nearest child window or top-level window around Widget().
    void WindowState(int state);
    void ShowTemplateName();
    QString ShortFileName(const QString& path) const;
    void LoadTemplate(const QString& name);
    void NewTemplate(bool landscape = false);
    void LoadDesignElement(const QString& type, const QByteArray& record);
    void EnterDesignMode();
    void DisableDesignButton();
    void SetTemplatePaths(const QString& dictionary_file, const QString& template_folder);
    // The paper forms of Windows 95/98; see FormType.
    void SetFormsFile(const QString& path);
    bool OfferToSaveTemplate();
    void PrintMerge(const DocumentSource& merge_file, int mode = 0);
    // Shows why the merge file of that path could not be claimed, and ends as a merge whose file
    // will not open.
    void UnopenedMerge(const QString& path, const RunError& reason);
    void SetUserPrinter(const QString& printer_name, int paper_size, int paper_tray, int to_file);
    void YAdjust(float y);
    void YAdjustLines(float y);
    void TraceIn(const QString& text);
    void TraceOut();
    void VerticalAdjust(bool quiet = false);
    // Ends a running render and refuses all later ones.
    void Abort();
    void SetLandscape(bool landscape);
    void SetScale();
    void StartFax(const QString& phone_number, const QString& header_file, bool show_progress,
                  const QString& fax_file);
    void MakeSilent();
    // The control's widget, made on first use, for the job window to put into its layout. Either
    // may be destroyed first. Null for a silent control.
    QWidget* Widget();
    void DisableFaxButton();
    void StartEmail(const QString& address, const QString& subject);
    void CheckPrinterWidth();
    void MakeClientAreaVisible();

signals:
    void RepaintReport();
    // Raised by EndDoc().
    void EndDocEvent();
    // Like the others it is raised inside a render.
    void FatalError();
    void PrintFinished();

private:
    std::unique_ptr<PreviewParts> parts_;
};
