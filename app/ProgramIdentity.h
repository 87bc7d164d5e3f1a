#pragma once

namespace kesto {

// The names the program's settings are kept under, whatever its executable is called:
// the registry of the current user is the folder ApplicationName of the user's settings.
inline constexpr const char* OrganisationName = "Kesto";
inline constexpr const char* ApplicationName = "kesto";

// Names the running application as the program: its settings (the registry
// of the current user) under the program's organisation and application
// names, its windows under the program's desktop entry. Any executable that
// shows the program's forms does this first, after the application is
// initialised; the icon resources come with this unit's library.
void ApplyProgramIdentity();

} // namespace kesto
