#pragma once

enum class WindowState { Normal, Minimised };

// The whole of a launcher: starts `program` with the launcher's own arguments, does not wait for
// it, and gives the launcher's exit status.
int Launch(int argc, char** argv, const char* program, WindowState state);
