/*
 * Serves the ITranslationMemory operations from a shared store while it works, and from a local
 * SQLite file otherwise. Each operation goes through Run, which takes its store from Current: the
 * shared one while it is held, or else the local file, opened only on first need. When a call on
 * the shared store fails, Run drops that store for the rest of the run, leaves a notice, and
 * repeats the same call on the local file. OpenMemory decides at start whether any shared
 * PostgreSQL store is used.
 */
#include "editor/memory/MemoryChoice.h"

#include <libpq-fe.h>

#include <cstring>

#include "editor/memory/PostgresMemory.h"
#include "editor/memory/SqliteMemory.h"

namespace lingua::editor::memory {

MemoryWithFallback::MemoryWithFallback(std::unique_ptr<ITranslationMemory> shared, std::string localFile)
    : m_shared(std::move(shared)), m_localFile(std::move(localFile))
{}

MemoryWithFallback::~MemoryWithFallback() = default;

std::string MemoryWithFallback::TakeNotice()
{
    std::string notice;
    // Swapping leaves `m_notice` empty, so each notice is handed out once.
    notice.swap(m_notice);
    return notice;
}

ITranslationMemory* MemoryWithFallback::Current()
{
    if (m_shared)
        return m_shared.get();
    if (!m_local) {
        if (m_localFile.empty()) {
            m_error = "there is no folder for the translation memory (HOME is not set)";
            return nullptr;
        }
        auto local = std::make_unique<SqliteMemory>(m_localFile);
        // A file that fails to open is not kept, so the next call tries again.
        if (!local->IsOpen()) {
            m_error = local->LastError();
            return nullptr;
        }
        m_local = std::move(local);
    }
    return m_local.get();
}

bool MemoryWithFallback::Run(const std::function<bool(ITranslationMemory&)>& call)
{
    ITranslationMemory* store = Current();
    if (!store)
        return false;
    if (call(*store))
        return true;
    // The shared store's reason is saved here; it also opens the notice.
    m_error = store->LastError();
    // A failure of the local file has nowhere else to go.
    if (store != m_shared.get())
        return false;
    m_notice = m_error + "; the translation memory on this computer is used instead";
    // This is permanent: UsesShared turns false, and later calls go straight to the local file.
    m_shared.reset();
    store = Current();
    if (!store)
        return false;
    // The whole call is repeated, so a failed Store puts its entire batch into the local file.
    if (call(*store))
        return true;
    m_error = store->LastError();
    return false;
}

bool MemoryWithFallback::Store(const std::vector<MemoryUnit>& units)
{
    return Run([&](ITranslationMemory& store) { return store.Store(units); });
}

bool MemoryWithFallback::Candidates(const std::string& english, const std::string& language, std::size_t limit,
                                    std::vector<MemoryUnit>& units)
{
    return Run([&](ITranslationMemory& store) {
        // The output is cleared inside the call, so a retry on the local file starts without any
        // partial results from the failed shared call.
        units.clear();
        return store.Candidates(english, language, limit, units);
    });
}

bool MemoryWithFallback::Exact(const std::string& english, const std::string& language, std::vector<MemoryUnit>& units)
{
    return Run([&](ITranslationMemory& store) {
        units.clear();
        return store.Exact(english, language, units);
    });
}

bool MemoryWithFallback::Containing(const std::string& phrase, const std::string& language, std::size_t limit,
                                    std::vector<MemoryUnit>& units)
{
    return Run([&](ITranslationMemory& store) {
        units.clear();
        return store.Containing(phrase, language, limit, units);
    });
}

bool MemoryWithFallback::ForEach(const std::function<void(const MemoryUnit&)>& visit)
{
    return Run([&](ITranslationMemory& store) { return store.ForEach(visit); });
}

bool MemoryWithFallback::Count(std::int64_t& units)
{
    return Run([&](ITranslationMemory& store) { return store.Count(units); });
}

std::unique_ptr<MemoryWithFallback> OpenMemory(const std::string& connection, const std::string& localFile,
                                               std::chrono::milliseconds statementTimeout)
{
    std::unique_ptr<ITranslationMemory> shared;
    std::string notice;
    // The password is checked before any connection is made, so a string holding one never reaches
    // the server.
    if (ConnectionHasPassword(connection)) {
        notice =
            "the shared translation memory's settings hold a password; it belongs in ~/.pgpass. The "
            "translation memory on this computer is used instead";
    } else if (!connection.empty()) {
        auto server = std::make_unique<PostgresMemory>(connection, statementTimeout);
        if (server->IsOpen())
            shared = std::move(server);
        else
            notice = server->LastError() + "; the translation memory on this computer is used instead";
    }
    auto memory = std::make_unique<MemoryWithFallback>(std::move(shared), localFile);
    // The notice may be empty; it is then an empty notice that TakeNotice hands out.
    memory->SetNotice(notice);
    return memory;
}

bool ConnectionHasPassword(const std::string& connection)
{
    if (connection.empty())
        return false;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(connection.c_str(), &error);
    PQfreemem(error);
    if (!options)
        return false; // no valid string: connecting will say so
    bool password = false;
    // libpq ends the option array with an entry whose keyword is null.
    for (const PQconninfoOption* option = options; option->keyword; ++option)
        if (std::strcmp(option->keyword, "password") == 0 && option->val && option->val[0])
            password = true;
    PQconninfoFree(options);
    return password;
}

} // namespace lingua::editor::memory
