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
// then calls terminate(), and destroys the control only from the outermost event loop.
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

    // The template of this control's merges, in place of the process-wide override.
    void SetTemplateOverride(const QString& file);

    // True once the file named to FaxInit holds the whole document and may be queued. A fax with a
    // page missing is deleted, and the user is told.
    bool FaxComplete() const;

    Surface* Canvas() const;
    void SetCanvas(Surface& canvas);

    void PrintCoda();
    void EnableControls(bool mode);
    void Refresh(int mode = 0);
    PrintPreviewInterface* GetInterface();
    void SetGlobalPercentage(int percentage);
    void SetCanvas(int mode);
    void KillTempFiles();
    void NewPage();
    void ShowPageNumber();
    void StartDoc();
    bool CheckPageDepth();
    int CurrentPage() const;
    void PrintText(const QString& str = {}, const QString& codastr = {});
    QString PPTab(int n) const;
    QString VTab(int n) const;
    QString HTab(int n) const;
    double fontSize() const;
    void fontSize(double vNewValue);
    bool PageNumbers() const;
    void PageNumbers(bool vNewValue);
    double GetRatio() const;
    void EndDoc();
    // A document that another user gave reads only the files that that user could read too.
    void Replay(const DocumentSource& theFile, int mode);
    void FillStyle(int style);
    void FillColor(Colour Color);
    void Box(float l, float t, float w, float h, Colour shade, Colour bordershade);
    void Locate(float Col, float Row);
    void Draw(float l, float t, float w, float h, Colour Color, int thickness, const QString& bf);
    void DrawCircle(float cx, float cy, float radius, Colour Color);
    int ScaleMode() const;
    void ScaleMode(int vNewValue);
    float ScaleConvert(float x) const;
    void Image(float x, float y, const QString& imageFile);
    void SetVTabs(float tabMeasure);
    void SetHTabs(float tabMeasure);
    void RightJustify(float x, float y, const QString& theStr);
    void PreviewSize(int perc, bool Refresh = false);
    void Locate_LineCol(float Col, float line);
    void Locate_Increment(float Col, float Row);
    // Of the nearest child window or top-level window around Widget().
    void WindowState(int STATE);
    void ShowRTemplateName();
    QString ShortFileName(const QString& p) const;
    void LoadRTemplate(const QString& fname);
    void NewRTemplate(bool Landscape = false);
    void LoadDEObject(const QString& detype, const QByteArray& var);
    void DoDesignMode();
    void DisableDesignButton();
    void SetDictRTemplatePath(const QString& dictPath, const QString& templatePath);
    // The paper forms of Windows 95/98; see FormType.
    void SetFormsFile(const QString& path);
    bool DENeedsSave();
    void PrintMerge(const DocumentSource& mergeFile, int mode = 0);
    // Shows why the merge file of that path could not be claimed, and ends as a merge whose file
    // will not open.
    void UnopenedMerge(const QString& path, const RunError& reason);
    void SetUserPrinter(const QString& prnName, int prnPaperSize, int prnPaperTray, int prnToFile);
    void YAdjust(float y);
    void YAdjustLines(float y);
    void TraceIn(const QString& s);
    void TraceOut();
    void VerticalAdjust(bool quiet = false);
    // Ends a running render and refuses all later ones.
    void terminate();
    void SetLandscape(bool mode);
    void SetScale();
    void FaxInit(const QString& phoneNum, const QString& headerFile, bool ShowFaxProgress,
                 const QString& faxFileName);
    void notVisible();
    // The control's widget, made on first use, for the job window to put into its layout. Either
    // may be destroyed first. Null for a silent control.
    QWidget* Widget();
    void DisableFaxButton();
    void DoEmail(const QString& emailAddr, const QString& subject);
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
