#pragma once

#include <vector>

#include <QFileDialog>

#include "winhelpers/dialog_calls.h"

class QCheckBox;
class QLineEdit;

// The open and save dialog. A typed name may have Windows form and is found whatever its case.
class FileChooser : public QFileDialog {
public:
    FileChooser(const FileRequest& request, bool saving);

    // Takes the widget over.
    void AddBelow(QWidget* widget);
    // After the dialog was accepted.
    void WriteAnswer(FileRequest& request) const;

    void accept() override;

private:
    struct FileType {
        QString description, patterns;
    };

    void OfferTypes();
    void OfferReadOnly();
    void GoToStart();
    void ReportToHook();
    QStringList TypedPaths() const;
    QString WithExtension(const QString& host_path) const;
    bool EnterFolder(const QStringList& host_paths);
    bool Approve(const QString& host_path);

    const FileRequest request_;
    const bool saving_;
    const bool multiple_;
    std::vector<FileType> types_;
    QLineEdit* name_ = nullptr;
    QCheckBox* read_only_ = nullptr;
    QStringList chosen_;  // host paths
};
