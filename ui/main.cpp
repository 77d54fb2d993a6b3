/*
 * Passes the arguments to modMain::Main and returns its exit code.
 */
#include "ui/mod_main.h"

int main(int argc, char** argv) {
    return modMain::Main(argc, argv);
}
