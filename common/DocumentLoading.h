#pragma once
// Reading many language files at once: TinyXML parses one file on one core,
// and an installation of sixty large files takes seconds to parse one by one.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lingua {
class CXmlDoc;
class LanguageFileRecords;
} // namespace lingua

namespace lingua {

// Receives the document of paths[index], or null when LoadFile failed.
using TakeDocument = std::function<void(std::size_t index, std::unique_ptr<CXmlDoc> document)>;

// The number of cores, at least 1 and at most 8.
unsigned DefaultLoadingThreads();

// Loads every path as CXmlDoc::LoadFile does (a file over
// kMaxLanguageFileBytes, or one that finds no memory, loads as null), on up
// to `threads` threads, and
// hands each document to `take` on the calling thread, strictly in path
// order, as soon as it and all before it are loaded. Only one file is open
// at any time; the parsing is what runs in parallel, and the workers stay
// at most two documents each ahead of `take`. With threads <= 1, or
// when no thread can be started, it loads one file after another.
void LoadDocumentsInOrder(const std::vector<std::string>& paths, const TakeDocument& take,
                          unsigned threads = DefaultLoadingThreads());

// Fills `bytes` with file `index`; false when it cannot be read.
using ReadFileBytes = std::function<bool(std::size_t index, std::string& bytes)>;

// Receives a document or null, and with null why when the file was too
// large for this program: EFBIG (over kMaxLanguageFileBytes) or ENOMEM (no
// memory for its bytes or its tree); 0 otherwise.
using TakeDocumentOrProblem = std::function<void(std::size_t index, std::unique_ptr<CXmlDoc> document, int problem)>;

// The same for `count` files that `read` reads (one at a time, on any
// thread); `problem` says ENOMEM when a tree found no memory.
void LoadDocumentsInOrder(std::size_t count, const ReadFileBytes& read, const TakeDocumentOrProblem& take,
                          unsigned threads = DefaultLoadingThreads());

// Receives the records of paths[index], or null when the file could not be
// read, did not parse or has no root element, with `problem` as above.
using TakeRecords = std::function<void(std::size_t index, std::unique_ptr<LanguageFileRecords> records, int problem)>;

// The same for language files read into records by LinguaDesk's own reader
// (ReadLanguageFile): no tree is built at all.
void ReadLanguageFilesInOrder(const std::vector<std::string>& paths, const TakeRecords& take,
                              unsigned threads = DefaultLoadingThreads());

} // namespace lingua
