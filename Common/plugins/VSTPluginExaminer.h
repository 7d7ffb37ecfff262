#pragma once

#include "Common/plugins/PluginData.h"
#include "Common/plugins/VSTInterface.h"

#include <set>
#include <utility>
#include <vector>

#include <wx/dir.h>

class IPluginHost;

// Finds the VST 2 plug-ins (".so" libraries) under a folder and its
// sub-folders, loads each and asks it for its vendor, effect name and
// parameter names. The plug-ins' code runs on the calling thread; a
// plug-in that crashes the program is named at the next start by the
// preference markers, which are written to disk before any plug-in runs.
class CVSTPluginExaminer : public wxDirTraverser
{
public:
    ~CVSTPluginExaminer() override;

    // Scans one folder; the results replace the previous ones. host may be null.
    void Examine(const wxString& folder, IPluginHost* host);
    // Examines one plug-in file; one that loads and answers adds a record.
    // A file that others could have changed is passed over unloaded.
    void ExaminePlugin(const wxString& path);

    const std::vector<CPluginData>& GetResults() const { return m_results; }

    wxDirTraverseResult OnFile(const wxString& path) override;
    wxDirTraverseResult OnDir(const wxString& path) override;
    wxDirTraverseResult OnOpenError(const wxString& path) override;

private:
    // False when the folder was seen before in this scan (a link loop).
    bool FirstVisit(const wxString& folder);

    std::vector<CPluginData> m_results;
    IPluginHost* m_host = nullptr;
    // The folders entered so far, by device and inode.
    std::set<std::pair<unsigned long long, unsigned long long>> m_visited;
};

// What the scan answers the plug-ins' requests.
std::intptr_t VSTHostCallback(VST::Effect* effect, std::int32_t opcode, std::int32_t index, std::intptr_t value,
                              void* pointer, float option);

// A name a plug-in wrote into a buffer: the bytes before the first zero,
// never more than the buffer's size; UTF-8, else Latin-1.
wxString TextFromPluginBuffer(const char* buffer, std::size_t size);
