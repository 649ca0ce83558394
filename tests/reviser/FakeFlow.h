#pragma once
// A reviser core and a flow UI that record what the main flow asks of them,
// as one event log, so tests can check the order of the flow's steps.

#include "common/TextCodec.h"
#include "reviser/MainFlow.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace lingua::reviser::testing {

struct FlowLog {
    std::vector<std::string> events;
    void Add(std::string event) { events.push_back(std::move(event)); }
};

class FakeCore : public IFlowCore {
public:
    explicit FakeCore(FlowLog& log) : m_log(log) {}

    bool packageReadable = true;
    std::vector<std::string> paths;
    std::vector<std::u16string> labels;
    std::map<std::string, std::vector<FileFailure>> unwrittenByFolder;

    bool ReadPackage(const std::string& programPath, std::string& document, std::string& folderList) override
    {
        m_log.Add("read " + programPath);
        if (!packageReadable)
            return false;
        document = "<doc/>";
        folderList = "[AP1]";
        return true;
    }
    // `paths` with the label of the same place in `labels`, or none.
    std::vector<TargetFolder> FindTargetFolders(const std::string& folderList) override
    {
        m_log.Add("find " + folderList);
        std::vector<TargetFolder> folders;
        for (std::size_t i = 0; i < paths.size(); ++i)
            folders.push_back({paths[i], i < labels.size() ? labels[i] : std::u16string()});
        return folders;
    }
    int revisionsRead = 0;
    Revisions ReadRevisions(const std::string& document) override
    {
        ++revisionsRead;
        m_document = document; // named in the log of every folder it is applied to
        return {true, {}};
    }
    // What each folder's revision reports as written.
    std::map<std::string, FolderCounts> countsByFolder;

    FolderCounts ApplyRevisions(const Revisions& /*revisions*/, const TargetFolder& target, IFlowUi& ui,
                                std::vector<FileFailure>& unwrittenFiles) override
    {
        const std::string& folder = target.path;
        const std::u16string& label = target.label;
        m_log.Add("apply " + m_document + " " + folder + " [" + Utf16ToUtf8(label) + "]");
        ui.FolderStarted(label.empty() ? Utf8ToUtf16(folder) : label + u": " + Utf8ToUtf16(folder));
        ui.Progress(50);
        ui.Progress(100);
        auto it = unwrittenByFolder.find(folder);
        unwrittenFiles = it == unwrittenByFolder.end() ? std::vector<FileFailure>{} : it->second;
        const auto counts = countsByFolder.find(folder);
        return counts == countsByFolder.end() ? FolderCounts{} : counts->second;
    }
    void ClearState() override { m_log.Add("clear"); }

private:
    FlowLog& m_log;
    std::string m_document;
};

class RecordingUi : public IFlowUi {
public:
    explicit RecordingUi(FlowLog& log) : m_log(log) {}

    std::deque<bool> answers;        // for the another-folder question; No when used up
    std::deque<std::string> folders; // for the browser; cancelled when used up
    std::vector<std::u16string> reports;

    void FolderStarted(const std::optional<std::u16string>& text) override
    {
        m_log.Add("started " + (text ? Utf16ToUtf8(*text) : std::string("(none)")));
    }
    void Progress(std::uint32_t percent) override { m_log.Add("progress " + std::to_string(percent)); }
    void ShowReport(const std::u16string& report) override
    {
        reports.push_back(report);
        m_log.Add("report");
    }
    void ShowFormatError(const std::string& caption) override { m_log.Add("format error " + caption); }
    bool AskAnotherFolder() override
    {
        m_log.Add("ask");
        if (answers.empty())
            return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void HideWindow() override { m_log.Add("hide"); }
    void ShowWindow() override { m_log.Add("show"); }
    std::string ChooseFolder() override
    {
        m_log.Add("choose");
        if (folders.empty())
            return {};
        std::string folder = folders.front();
        folders.pop_front();
        return folder;
    }
    void FlowFinished() override { m_log.Add("finished"); }

private:
    FlowLog& m_log;
};

} // namespace lingua::reviser::testing
