#include "platform/application.h"
#include "shell/start_up.h"

int main(int argc, char** argv) {
    const Application application(argc, argv, "pellrun");
    return start_up::Main(application.Arguments());
}
