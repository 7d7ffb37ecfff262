#pragma once

#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <optional>
#include <string>

// Points the user's state folder ($XDG_STATE_HOME) at a private temporary
// folder while it lives, so that no test writes into the user's own.
class CPrivateStateFolder
{
public:
    CPrivateStateFolder()
    {
        if (const char* previous = std::getenv("XDG_STATE_HOME"))
            m_previous = previous;
        ::setenv("XDG_STATE_HOME", m_folder.Path("state").string().c_str(), 1);
    }
    ~CPrivateStateFolder()
    {
        if (m_previous)
            ::setenv("XDG_STATE_HOME", m_previous->c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
    }
    CPrivateStateFolder(const CPrivateStateFolder&) = delete;
    CPrivateStateFolder& operator=(const CPrivateStateFolder&) = delete;

private:
    CTempFolder m_folder;
    std::optional<std::string> m_previous;
};
