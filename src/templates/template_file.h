#pragma once

#include <QByteArrayList>
#include <QString>

class QWidget;

// A template file is a capture file of element lines, under a version line that nobody checks.

inline constexpr char kLandscapeLine[] = "LANDSCAPE:";

QByteArray TemplateText(const QByteArrayList& element_lines, bool landscape);

// Shows the dialog for an existing template; empty when it was cancelled or could not be shown.
QString AskForTemplate(const QString& title, const QString& folder, QWidget* owner);
// The same for a name to save under, which is given ".rpt" unless it has a template's extension.
QString AskForSaveName(const QString& name, const QString& folder, QWidget* owner);
QString WithTemplateExtension(const QString& path);
