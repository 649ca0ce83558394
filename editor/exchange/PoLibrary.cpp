#include "editor/exchange/PoLibrary.h"

#include <csetjmp>

namespace lingua::editor::exchange {

namespace {

struct ProblemSink {
    std::vector<ExchangeProblem>* problems;
    std::jmp_buf fatal;
};

thread_local ProblemSink* t_sink = nullptr;

void Take(int severity, const char* filename, std::size_t line, const char* text)
{
    if (severity < PO_SEVERITY_ERROR || !t_sink)
        return;
    std::string reason = text ? text : "";
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
        reason.pop_back();
    const int at = filename && line != static_cast<std::size_t>(-1) ? static_cast<int>(line) : 0;
    t_sink->problems->push_back({at, reason});
}

void OnProblem(int severity, po_message_t, const char* filename, std::size_t line, std::size_t, int, const char* text)
{
    Take(severity, filename, line, text);
    if (severity == PO_SEVERITY_FATAL_ERROR && t_sink)
        std::longjmp(t_sink->fatal, 1);
}

void OnPairProblem(int severity, po_message_t, const char* filename1, std::size_t line1, std::size_t, int,
                   const char* text1, po_message_t, const char* filename2, std::size_t line2, std::size_t, int,
                   const char* text2)
{
    Take(severity, filename1, line1, text1);
    Take(severity, filename2, line2, text2);
    if (severity == PO_SEVERITY_FATAL_ERROR && t_sink)
        std::longjmp(t_sink->fatal, 1);
}

const po_xerror_handler kHandler = {OnProblem, OnPairProblem};

} // namespace

// No object with a destructor lives in these frames between setjmp and the
// library's call, so the jump back out skips nothing.
po_file_t ReadPoFile(const std::string& path, std::vector<ExchangeProblem>& problems)
{
    ProblemSink sink{&problems, {}};
    t_sink = &sink;
    if (setjmp(sink.fatal) != 0) {
        t_sink = nullptr;
        return nullptr;
    }
    po_file_t file = po_file_read(path.c_str(), &kHandler);
    t_sink = nullptr;
    return file;
}

void CheckPoFile(po_file_t file, std::vector<ExchangeProblem>& problems)
{
    ProblemSink sink{&problems, {}};
    t_sink = &sink;
    if (setjmp(sink.fatal) == 0)
        po_file_check_all(file, &kHandler);
    t_sink = nullptr;
}

bool WritePoFile(po_file_t file, const std::string& path, std::vector<ExchangeProblem>& problems)
{
    ProblemSink sink{&problems, {}};
    t_sink = &sink;
    if (setjmp(sink.fatal) != 0) {
        t_sink = nullptr;
        return false;
    }
    const bool written = po_file_write(file, path.c_str(), &kHandler) != nullptr;
    t_sink = nullptr;
    return written && problems.empty();
}

} // namespace lingua::editor::exchange
