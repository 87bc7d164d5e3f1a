#pragma once

namespace kesto {

// The exit codes of kesto-schema.
inline constexpr int SchemaToolClean = 0;
inline constexpr int SchemaToolFaults = 1;
inline constexpr int SchemaToolUsage = 2;

// kesto-schema check FILE...: prints every fault of every file, exit 0 when
//   all are clean, 1 when not.
// kesto-schema run FILE: checks the file, builds its schema and runs the form
//   as the program runs its own; faults are printed and nothing is shown.
// kesto-schema run --watch FILE: the same, and each save of the file (or of a
//   nested schema file it reaches) rebuilds the running form from it; a save
//   with faults prints them and leaves the form running as it was.
// kesto-schema generate FILE -o DIR: writes the C++ of the file's schema and
//   of its nested schemas into DIR (GenerateCommand.h).
// kesto-schema reference: prints the reference page of every kind.
int SchemaToolMain(int& argc, char** argv);

} // namespace kesto
