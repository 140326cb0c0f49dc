#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "elements/element_list.h"

class Page;
class QWidget;

// What the template store asks of the control it lives in.
class TemplateHost {
public:
    virtual ~TemplateHost() = default;

    // The owner of the file dialogs; null for a silent control.
    virtual QWidget* Widget() = 0;
    virtual bool InDesignMode() const = 0;
    virtual void RedrawDesign() = 0;
    // The caption that names the open template.
    virtual void ShowTemplateName(const QString& name) = 0;
    virtual void HideClientArea() = 0;

    virtual bool LandscapeMode() const = 0;
    virtual void SetLandscape(bool mode) = 0;
    virtual void SetScale() = 0;
    // A replay whose file does not become the job's file, and whose outcome is not the job's.
    // Returns why it was cut short, if it was.
    virtual std::optional<QString> ReplayTemplate(const QString& file, int mode) = 0;
    virtual void KillTempFiles() = 0;
};

// The one template that a control has open. Only LoadElement throws.
class TemplateStore {
public:
    TemplateStore(Page& page, TemplateHost& host) : page_(page), host_(host) {}

    ElementList elements;
    QString template_name = QStringLiteral("default.rpt");  // may hold a whole path
    QString template_folder;                                // ends in "\"
    QString dictionary_path;
    // The template picked or saved while a merge is shown, which that merge then uses.
    QString override_path;
    // For changes that no element knows of: one was deleted or pasted.
    bool needs_save = false;
    bool loading = false;

    // Set by the merge. The first stays set for the life of the control.
    bool in_merge_mode = false;
    bool merge_has_stream = false;

    void SetPaths(const QString& dictionary, const QString& templates);
    static QString ShortFileName(const QString& path);
    void ShowTemplateName();

    // A name in the template folder, or none for the open dialog. A file that does not exist gives
    // an empty template; one that loads only in part is reported to the user.
    void LoadTemplate(QString name);
    void NewTemplate(bool landscape);
    // Asks for a path and saves as that.
    void SaveTemplate();
    // Takes only the path's name: the file always goes into the template folder.
    void SaveAs(const QString& chosen);
    // Offers to save a changed template. Never holds its caller back. Once a signal has asked for
    // the end it asks nothing, and keeps the changes in a recovery copy beside the template.
    void OfferToSave();

    // Makes the element of one line, draws it outside design mode and keeps it while a template
    // loads. Throws RunError for an unknown word or a truncated record.
    void LoadElement(const QString& tag, const QByteArray& record);
    void AddElement(ElementPtr element);
    // Tells an element what it takes from the page: the gaps and, for a tray, the forms file. The
    // elements drawn or added here have been told.
    void Settle(DesignElement& element) const;

    // Fits the template to the current printer's page; asks first unless quiet.
    void VerticalAdjust(bool quiet);

private:
    void Draw(DesignElement& element);
    bool IsChanged() const;
    void KeepRecoveryCopy();
    void StartEmpty(const QString& name);
    void ReadIntoList(const QString& path);

    Page& page_;
    TemplateHost& host_;
};
