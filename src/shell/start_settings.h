#pragma once

#include <QString>

// What the command lines have decided so far: the program's own line first, then each line handed
// to a resident instance, which amends it. The main window's designer works with the last line's
// drive and folders.
struct StartSettings {
    QString server_drive;
    // These four carry no drive. /J moves the root for this line and the later ones.
    QString root_folder = "\\brindle";
    QString spool_folder;
    QString template_folder;
    QString dictionary_path;

    bool debug_mode = false;
    bool no_network = false;
};
