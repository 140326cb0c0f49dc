#include "launchers/launch.h"

int main(int argc, char** argv) {
    return Launch(argc, argv, "pellrun.exe", WindowState::Minimised);
}
