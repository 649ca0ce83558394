#include "common/DocumentLoading.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "common/CXmlDoc.h"
#include "common/FileReading.h"
#include "common/LanguageFileReader.h"
#include "common/LanguageFileRecords.h"
#include "common/TreeArena.h"

namespace lingua {

namespace {

// Files are read one at a time, so that a scan never holds more than one
// file open; only the parsing runs side by side.
std::mutex g_readingFile;

// `problem` gets EFBIG or ENOMEM when the file is too large to read.
bool ReadOneAtATime(const std::string& path, std::string& bytes, int& problem)
{
    std::lock_guard<std::mutex> lock(g_readingFile);
    if (ReadWholeFile(path, bytes, kMaxLanguageFileBytes))
        return true;
    if (errno == EFBIG || errno == ENOMEM)
        problem = errno;
    return false;
}

// A file whose tree finds no memory is left out like one that does not
// parse, with ENOMEM in `problem`; the files after it still load.
std::unique_ptr<CXmlDoc> ParseDocument(std::string bytes, int& problem)
{
    try {
        auto document = std::make_unique<CXmlDoc>();
        if (!document->ParseFileBytes(std::move(bytes)))
            return nullptr;
        return document;
    } catch (const std::bad_alloc&) {
        problem = ENOMEM;
        return nullptr;
    }
}

std::unique_ptr<CXmlDoc> LoadDocument(const std::string& path, int& problem)
{
    std::string bytes;
    if (!ReadOneAtATime(path, bytes, problem))
        return nullptr;
    return ParseDocument(std::move(bytes), problem);
}

std::unique_ptr<LanguageFileRecords> LoadRecords(const std::string& path, int& problem)
{
    std::string bytes;
    if (!ReadOneAtATime(path, bytes, problem))
        return nullptr;
    try {
        // LinguaDesk's own reader: what TinyXML would read, without a tree.
        auto records = std::make_unique<LanguageFileRecords>();
        if (!ReadLanguageFile(bytes, *records))
            return nullptr;
        return records;
    } catch (const std::bad_alloc&) {
        problem = ENOMEM;
        return nullptr;
    }
}

// What the workers made, waiting for its turn to be taken.
template <typename Loaded>
class LoadedSlots {
public:
    LoadedSlots(std::size_t count, std::size_t window) : m_documents(count), m_done(count, false), m_window(window) {}

    // The next index to load, or false when none is left. Waits while the
    // workers are `window` documents ahead of the taker, so that a slow
    // taker does not make them hold every tree at once.
    bool Claim(std::size_t& index)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ready.wait(lock, [&] { return m_next >= m_documents.size() || m_next < m_taken + m_window; });
        if (m_next >= m_documents.size())
            return false;
        index = m_next++;
        return true;
    }

    void Put(std::size_t index, std::unique_ptr<Loaded> document)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_documents[index] = std::move(document);
            m_done[index] = true;
        }
        m_ready.notify_all();
    }

    std::unique_ptr<Loaded> Wait(std::size_t index)
    {
        std::unique_ptr<Loaded> document;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_ready.wait(lock, [&] { return m_done[index]; });
            document = std::move(m_documents[index]);
            m_taken = index + 1;
        }
        m_ready.notify_all();
        return document;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::vector<std::unique_ptr<Loaded>> m_documents;
    std::vector<bool> m_done;
    std::size_t m_window;
    std::size_t m_next = 0;
    std::size_t m_taken = 0;
};

template <typename Loaded>
void LoadInOrder(std::size_t count, const std::function<std::unique_ptr<Loaded>(std::size_t, int&)>& load,
                 const std::function<void(std::size_t, std::unique_ptr<Loaded>, int)>& take, unsigned threads)
{
    // Each written by the one worker that loads the file, read once it is handed over.
    std::vector<int> problems(count, 0);
    const std::size_t workerCount = std::min<std::size_t>(threads, count);
    // Each worker may have one document in hand and one waiting.
    LoadedSlots<Loaded> slots(count, 2 * std::max<std::size_t>(workerCount, 1));
    std::vector<std::thread> workers;
    struct Joiner {
        std::vector<std::thread>& threads;
        ~Joiner()
        {
            for (std::thread& thread : threads)
                thread.join();
        }
    } joiner{workers};
    if (workerCount > 1) {
        try {
            for (std::size_t i = 0; i < workerCount; ++i) {
                workers.emplace_back([&] {
                    const KeepTreeBlocks keep;
                    std::size_t index = 0;
                    while (slots.Claim(index))
                        slots.Put(index, load(index, problems[index]));
                });
            }
        } catch (const std::system_error&) {
            // The workers that did start load everything.
        }
    }
    const KeepTreeBlocks keep;
    for (std::size_t index = 0; index < count; ++index) {
        std::unique_ptr<Loaded> loaded = workers.empty() ? load(index, problems[index]) : slots.Wait(index);
        take(index, std::move(loaded), problems[index]);
    }
}

} // namespace

unsigned DefaultLoadingThreads()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

void LoadDocumentsInOrder(const std::vector<std::string>& paths, const TakeDocument& take, unsigned threads)
{
    LoadInOrder<CXmlDoc>(
        paths.size(), [&paths](std::size_t index, int& problem) { return LoadDocument(paths[index], problem); },
        [&take](std::size_t index, std::unique_ptr<CXmlDoc> document, int) { take(index, std::move(document)); },
        threads);
}

void LoadDocumentsInOrder(std::size_t count, const ReadFileBytes& read, const TakeDocumentOrProblem& take,
                          unsigned threads)
{
    const auto load = [&read](std::size_t index, int& problem) -> std::unique_ptr<CXmlDoc> {
        std::string bytes;
        {
            std::lock_guard<std::mutex> lock(g_readingFile);
            if (!read(index, bytes))
                return nullptr;
        }
        return ParseDocument(std::move(bytes), problem);
    };
    LoadInOrder<CXmlDoc>(count, load, take, threads);
}

void ReadLanguageFilesInOrder(const std::vector<std::string>& paths, const TakeRecords& take, unsigned threads)
{
    LoadInOrder<LanguageFileRecords>(
        paths.size(), [&paths](std::size_t index, int& problem) { return LoadRecords(paths[index], problem); }, take,
        threads);
}

} // namespace lingua
