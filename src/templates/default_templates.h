#pragma once

#include <QString>

// The templates of a fresh installation. A file is written whole, with the folders on its way, or
// not at all; nothing is reported, since the next command line tries again.
namespace default_templates {

// These three replace what is at the path.
void WriteDefaultTemplate(const QString& path);
void WriteLandscapeTemplate(const QString& path);
void WriteJobCardTemplate(const QString& path);

// Writes the missing ones of the six, after clearing away an earlier set. The folder ends in "\".
void InstallLabelTemplates(const QString& folder);

}  // namespace default_templates
