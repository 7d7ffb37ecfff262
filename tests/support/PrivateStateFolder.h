#pragma once

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

// Points the user's state folder ($XDG_STATE_HOME), where the data-error
// file goes, at "state" in a private folder while it lives; the variable is
// restored after.
class CPrivateStateFolder
{
public:
    CPrivateStateFolder() : m_environment{{"XDG_STATE_HOME", m_folder.Path("state").string()}} {}

    const CTempFolder& Folder() const { return m_folder; }
    // Changes more variables, put back with this one.
    CScopedEnvironment& Environment() { return m_environment; }

private:
    CTempFolder m_folder;
    CScopedEnvironment m_environment;
};
