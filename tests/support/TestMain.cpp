#include "support/TestRegistry.h"

// The main of every folder's test program (kept out of the support library, which other programs link too).
int main(int argc, char *argv[])
{
    return TestRegistry::run(argc, argv);
}
