/*
 * Turns English strings into machine suggestions through one MachineEngine per mode. EngineFor
 * creates engines on demand under m_mutex and never removes them, so references to them stay valid
 * for the translator's life. WarmUp runs one background Translate per mode, and TakeNotice hands
 * out its failure notice once. Suggest protects each text, sends only those with words, and maps
 * each answer back by index, keeping it only when it is restored, differs from the English and
 * keeps the English's symbols.
 */
#include "editor/machine/MachineTranslator.h"

#include <utility>

#include "editor/catalogue/TextScan.h"
#include "editor/machine/ProtectedText.h"

namespace lingua::editor::machine {

namespace {

// Words outside the blocks: an English of symbols and punctuation alone
// has nothing to translate.
bool HasWords(const std::string& stream)
{
    // A backslash skips the next byte, so "\[" does not open a block; bytes from 0xC0 are UTF-8
    // lead bytes and count as words, whatever the character.
    bool inBlock = false;
    for (size_t i = 0; i < stream.size(); ++i) {
        const char c = stream[i];
        if (c == '\\') {
            ++i;
        } else if (c == '[') {
            inBlock = true;
        } else if (c == ']') {
            inBlock = false;
        } else if (!inBlock && (catalogue::IsAsciiLetter(c) || static_cast<unsigned char>(c) >= 0xC0)) {
            return true;
        }
    }
    return false;
}

} // namespace

MachineTranslator::MachineTranslator(EngineOptions options) : m_options(std::move(options)) {}

MachineTranslator::~MachineTranslator()
{
    // Joining here makes the destructor wait; the engines are members, so they outlive the threads
    // that refer to them.
    for (auto& [mode, thread] : m_warmUps)
        if (thread.joinable())
            thread.join();
}

bool MachineTranslator::Ready(const std::string& mode)
{
    return EngineFor(mode).Ready();
}

void MachineTranslator::WarmUp(const std::string& mode)
{
    MachineEngine& engine = EngineFor(mode);
    std::lock_guard<std::mutex> lock(m_mutex);
    // operator[] creates an empty slot for a new mode; a joinable slot means a warm-up already
    // ran, so a failed one is not tried again.
    std::thread& thread = m_warmUps[mode];
    if (thread.joinable())
        return; // started before: running, done, or failed with its notice taken
    // The thread holds `this` and the engine by reference; both live until the destructor joins
    // it.
    thread = std::thread([this, &engine] {
        std::vector<std::string> answers;
        std::string notice;
        // Translating the single word "Ready" starts the engine and waits for its first answer,
        // which leaves the engine warm on success.
        if (!engine.Translate({"Ready"}, answers, notice)) {
            std::lock_guard<std::mutex> noticeLock(m_mutex);
            m_notice = notice;
        }
    });
}

std::string MachineTranslator::TakeNotice()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns the notice and leaves it empty, so each notice is handed out once.
    return std::exchange(m_notice, std::string());
}

MachineEngine& MachineTranslator::EngineFor(const std::string& mode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::unique_ptr<MachineEngine>& engine = m_engines[mode];
    if (!engine)
        engine = std::make_unique<MachineEngine>(mode, m_options);
    return *engine;
}

bool MachineTranslator::Suggest(const std::string& mode, const std::vector<std::string>& english,
                                std::vector<std::optional<std::string>>& suggestions, std::string& notice)
{
    suggestions.assign(english.size(), std::nullopt);
    std::vector<ProtectedText> texts;
    std::vector<size_t> sent; // index into `english` of each stream
    std::vector<std::string> streams;
    // sent, streams and texts stay in step: answer k belongs to english[sent[k]].
    for (size_t i = 0; i < english.size(); ++i) {
        ProtectedText text = Protect(english[i]);
        if (!HasWords(text.stream))
            continue;
        streams.push_back(text.stream);
        sent.push_back(i);
        texts.push_back(std::move(text));
    }
    std::vector<std::string> answers;
    // When no text has words, as with "..." or "%1" alone, Translate returns true with no answers
    // and every suggestion stays none.
    if (!EngineFor(mode).Translate(streams, answers, notice))
        return false;
    for (size_t k = 0; k < answers.size(); ++k) {
        const std::string& source = english[sent[k]];
        std::optional<std::string> restored = Restore(answers[k], texts[k]);
        // An answer equal to the English is no suggestion.
        if (restored && *restored != source && KeepsSymbols(source, *restored))
            suggestions[sent[k]] = std::move(restored);
    }
    return true;
}

} // namespace lingua::editor::machine
