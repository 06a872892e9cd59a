#include "support/TestRegistry.h"

// The main of every folder's test program; programs with a main of their own never pull this one in.
int main(int argc, char *argv[])
{
    return TestRegistry::run(argc, argv);
}
