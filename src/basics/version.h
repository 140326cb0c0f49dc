#pragma once

#include <QString>

// The major version, ".", then the minor version and the revision run together.
QString ProgramVersion();
