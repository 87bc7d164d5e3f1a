/*
 * Hands the command line, argc by reference, to SchemaToolMain and exits with its code.
 */
#include "tools/kesto-schema/SchemaTool.h"

int main(int argc, char** argv)
{
    return kesto::SchemaToolMain(argc, argv);
}
