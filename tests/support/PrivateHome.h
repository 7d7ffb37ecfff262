#pragma once

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <string>

#include <sys/stat.h>

// A home of its own while it lives: $HOME and the user's folders
// ($XDG_CONFIG_HOME for the preferences, $XDG_STATE_HOME for the data-error
// and crash files, $XDG_DATA_HOME, $XDG_CACHE_HOME, $XDG_RUNTIME_DIR) point
// into a private folder, so that nothing the code or the toolkit writes
// there reaches the machine's; the variables are put back after.
class CPrivateHome
{
public:
    CPrivateHome()
    {
        const std::filesystem::path home = m_folder.Path();
        m_environment.Set("HOME", home.string());
        m_environment.Set("XDG_CONFIG_HOME", (home / ".config").string());
        m_environment.Set("XDG_STATE_HOME", (home / ".local" / "state").string());
        m_environment.Set("XDG_DATA_HOME", (home / ".local" / "share").string());
        m_environment.Set("XDG_CACHE_HOME", (home / ".cache").string());
        // Only its owner may use a runtime folder.
        std::filesystem::create_directory(home / ".run");
        ::chmod((home / ".run").c_str(), 0700);
        m_environment.Set("XDG_RUNTIME_DIR", (home / ".run").string());
    }

    const std::filesystem::path& Path() const { return m_folder.Path(); }
    const CTempFolder& Folder() const { return m_folder; }
    // Sets or unsets further variables, put back with the others.
    CScopedEnvironment& Environment() { return m_environment; }

private:
    // Made first and removed last.
    CTempFolder m_folder;
    CScopedEnvironment m_environment;
};
