#include "kvfax/fax_thread.h"
#include "platform/application.h"
#include "platform/messages.h"
#include "skein/job_server.h"

int main(int argc, char** argv) {
    Application application(argc, argv, "KVFax");
    Application::setQuitOnLastWindowClosed(false);
    if (ServeManagedThread(FaxThread::kClassId, [] { return std::make_shared<FaxThread>(); })) {
        return 0;
    }
    messages::ReportError("the print manager starts this program when it has a fax to send");
    return 1;
}
