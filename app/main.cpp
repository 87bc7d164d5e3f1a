/*
 * Hands the command line to KestoMain, whose result becomes the exit status.
 */
#include "app/Kesto.h"

int main(int argc, char** argv)
{
    return kesto::KestoMain(argc, argv);
}
