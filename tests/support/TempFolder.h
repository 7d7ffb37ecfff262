#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <wx/filename.h>

// A private folder under the system's temporary folder, removed with
// everything in it when the test ends. Without one the test cannot go on:
// its names would be taken relative to wherever it runs.
class CTempFolder
{
public:
    CTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessel-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "cannot make a folder " + pattern);
        m_path = pattern;
    }
    ~CTempFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path Path(const std::string& name) const { return m_path / name; }
    wxFileName File(const std::string& name) const { return wxFileName(Path(name).string()); }

    // Whether the path, with every link in it followed, lies inside the
    // folder: a test checks a target before the code under test may write
    // there, so that a broken guard can harm nothing of the machine.
    bool Holds(const std::filesystem::path& path) const
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        // A link is followed even where it points at nothing yet: a save
        // through it would make that file.
        fs::path resolved = fs::absolute(path, ec);
        for (int links = 0; !ec && fs::is_symlink(fs::symlink_status(resolved, ec)); ++links)
        {
            if (links == 40)
                return false;
            const fs::path target = fs::read_symlink(resolved, ec);
            resolved = target.is_absolute() ? target : resolved.parent_path() / target;
        }
        resolved = fs::weakly_canonical(resolved, ec);
        const fs::path folder = fs::weakly_canonical(m_path, ec);
        if (ec || resolved.empty() || folder.empty())
            return false;
        const auto [end, inside] = std::mismatch(folder.begin(), folder.end(), resolved.begin(), resolved.end());
        return end == folder.end() && inside != resolved.end();
    }

    // Raw file contents, bypassing the code under test.
    void Write(const std::string& name, const std::vector<unsigned char>& bytes) const
    {
        std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<unsigned char> Read(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Names of the entries in the folder.
    std::vector<std::string> List() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path m_path;
};
