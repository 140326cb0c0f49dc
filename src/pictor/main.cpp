#include "pictor/image_view.h"
#include "platform/application.h"
#include "platform/messages.h"

int main(int argc, char** argv) {
    Application application(argc, argv, "Pictor");
    // The whole command line is the path, blanks included.
    const QString file = application.Arguments().join(u' ');
    if (file.isEmpty()) {
        messages::Show("Usage: Pictorun ImageFilename", messages::Icon::Information);
        return 0;
    }

    ImageView view;
    if (!view.ShowPicture(file)) {
        messages::ReportError("Cannot load the picture " + file);
        return 1;
    }
    if (!HasDisplay()) {
        messages::ReportError("A display is needed to show " + file);
        return 1;
    }
    return Application::exec();
}
