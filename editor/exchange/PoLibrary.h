#pragma once
// libgettextpo behind owners, for the PO reader and writer alike: every file,
// iterator and string the library hands out has one owner here that gives it
// back, and the library never touches a user's file itself: it reads and
// writes bytes held in memory. Its problems come back as lines and reasons;
// a fatal error, after which the library expects the program to end, comes
// back to the caller as a failure.

#include <gettext-po.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "editor/exchange/ExchangeDocument.h"

namespace lingua::editor::exchange {

struct PoFileRelease {
    void operator()(po_file* file) const;
};
using PoFile = std::unique_ptr<po_file, PoFileRelease>;

struct PoMessagesRelease {
    void operator()(struct po_message_iterator* messages) const { po_message_iterator_free(messages); }
};
using PoMessages = std::unique_ptr<struct po_message_iterator, PoMessagesRelease>;

// An empty file, to be filled through MessagesOf.
PoFile CreatePoFile();
// The messages of the file's one domain, the default one.
PoMessages MessagesOf(po_file_t file);

// The header's `field`, or "" when the file has no header or no such field.
std::string PoHeaderField(po_file_t file, const char* field);
// Sets `field` in the header text `header` (the library owns the format).
void SetPoHeaderField(std::string& header, const char* field, const std::string& value);

// The PO file in `bytes`, or null when a fatal error stopped reading. Errors
// the reader got past are in `problems` too.
PoFile ReadPoBytes(const std::string& bytes, std::vector<ExchangeProblem>& problems);

// The checks msgfmt applies to a whole file, errors only.
void CheckPoFile(po_file_t file, std::vector<ExchangeProblem>& problems);

// The file as PO text. False, with the reason in `problems`, when the
// library could not write it.
bool PoFileBytes(po_file_t file, std::string& bytes, std::vector<ExchangeProblem>& problems);

} // namespace lingua::editor::exchange
