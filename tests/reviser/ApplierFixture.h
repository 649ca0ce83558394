#pragma once
// Helpers for applier tests: a revision document from entries, and an
// observer that records what the progress window would receive.

#include "reviser/RevisionApplier.h"

#include <string>
#include <vector>

struct RecordingObserver : lingua::reviser::IApplierObserver {
    std::vector<std::u16string> started;
    std::vector<std::uint32_t> progress;
    void OnFolderStarted(const std::u16string& text) override { started.push_back(text); }
    void OnProgress(std::uint32_t percent) override { progress.push_back(percent); }
};

// "<MODIFY>" + entries + "</MODIFY>", each entry given as its inner XML.
inline std::string RevisionDocument(const std::vector<std::string>& entries)
{
    std::string text = "<?xml version=\"1.0\" ?>\n<MODIFY>\n";
    for (std::size_t i = 0; i < entries.size(); ++i)
        text += "<IDS_" + std::to_string(i) + ">" + entries[i] + "</IDS_" + std::to_string(i) + ">\n";
    return text + "</MODIFY>\n";
}
