/*
 * Gives the application object its settings names and its desktop entry in one call.
 */
#include "app/ProgramIdentity.h"

#include "platform/vcl/Application.h"

namespace kesto {

void ApplyProgramIdentity()
{
    vcl::Application().SetNames(OrganisationName, ApplicationName);
    vcl::Application().SetDesktopEntry(KESTO_APP_ID);
}

} // namespace kesto
