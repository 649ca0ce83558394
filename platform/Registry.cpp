/*
 * Loads a registry export file into memory and answers key and value lookups from it. Raw bytes
 * are decoded to UTF-16, joined into logical lines and parsed line by line: a header line selects
 * the current key, and each value line adds, replaces or deletes a value in that key. Keys are
 * stored in a map sorted by root and lower-cased path, which OpenKey relies on to find keys that
 * exist only through their subkeys. Each CRegFileKey handed out holds its own copy of the key's
 * values.
 */
#include "platform/Registry.h"

#include "common/AsciiText.h"
#include "common/FileReading.h"
#include "common/TextCodec.h"

#include <cstdlib>

namespace lingua::platform {

namespace {

std::u16string TrimmedKeyPath(std::u16string path)
{
    // Leading and trailing backslashes are dropped so that "\Software\" and "Software" name the
    // same key.
    while (!path.empty() && path.back() == u'\\')
        path.pop_back();
    while (!path.empty() && path.front() == u'\\')
        path.erase(0, 1);
    return path;
}

std::u16string DecodeExport(const std::string& bytes)
{
    // Input starting with 0xFF 0xFE is read as UTF-16LE in byte pairs; a lone final byte is
    // dropped.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::u16string text;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8));
        return text;
    }
    std::string_view view(bytes);
    if (view.substr(0, 3) == "\xEF\xBB\xBF")
        view.remove_prefix(3);
    return Utf8ToUtf16(view);
}

// Logical lines: a value line ending in '\' continues on the next one
// (regedit wraps long hex data that way).
std::vector<std::u16string> LogicalLines(const std::u16string& text)
{
    std::vector<std::u16string> lines;
    std::u16string current;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(u'\n', pos);
        if (end == std::u16string::npos)
            end = text.size();
        std::u16string line = TrimmedAscii(text.substr(pos, end - pos));
        pos = end + 1;
        // Header lines never continue, so a key name ending in '\' stays one line; a continued
        // value loses its trailing '\' and is joined to the next trimmed line.
        if (!line.empty() && line.back() == u'\\' && line.front() != u'[') {
            line.pop_back();
            current += line;
            continue;
        }
        lines.push_back(current + line);
        current.clear();
    }
    // A file that ends inside a continuation still yields its gathered text as a last line.
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

// A quoted text starting at text[pos] == '"'; pos moves past the closing quote.
bool ReadQuoted(const std::u16string& text, size_t& pos, std::u16string& out)
{
    out.clear();
    if (pos >= text.size() || text[pos] != u'"')
        return false;
    for (++pos; pos < text.size(); ++pos) {
        const char16_t c = text[pos];
        if (c == u'\\' && pos + 1 < text.size()) {
            out += text[++pos];
        } else if (c == u'"') {
            ++pos;
            return true;
        } else {
            out += c;
        }
    }
    return false;
}

int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Comma-separated bytes of one or two hex digits each.
bool ReadHexBytes(const std::u16string& text, std::vector<unsigned char>& out)
{
    out.clear();
    size_t pos = 0;
    while (pos < text.size()) {
        size_t comma = text.find(u',', pos);
        if (comma == std::u16string::npos)
            comma = text.size();
        const std::u16string token = TrimmedAscii(text.substr(pos, comma - pos));
        pos = comma + 1;
        // A trailing comma leaves one empty last token, which is allowed ("01,02," gives two
        // bytes); an empty token anywhere else fails.
        if (token.empty() && comma == text.size())
            break;
        if (token.empty() || token.size() > 2)
            return false;
        int byte = 0;
        for (char16_t c : token) {
            const int digit = HexDigit(c);
            if (digit < 0)
                return false;
            byte = byte * 16 + digit;
        }
        out.push_back(static_cast<unsigned char>(byte));
    }
    return true;
}

bool ReadData(const std::u16string& text, RegistryValue& value)
{
    if (!text.empty() && text[0] == u'"') {
        size_t pos = 0;
        std::u16string content;
        if (!ReadQuoted(text, pos, content))
            return false;
        value.type = RegistryValueType::String;
        value.data = RegistryStringData(content);
        return true;
    }
    const std::u16string lower = AsciiLowered(text);
    if (lower.rfind(u"dword:", 0) == 0) {
        // At most eight hex digits fit in 32 bits. For example "dword:0000002a" gives the number
        // 42, stored little-endian as 2a 00 00 00.
        const std::u16string digits = TrimmedAscii(lower.substr(6));
        if (digits.empty() || digits.size() > 8)
            return false;
        std::uint32_t number = 0;
        for (char16_t c : digits) {
            const int digit = HexDigit(c);
            if (digit < 0)
                return false;
            number = number * 16 + static_cast<std::uint32_t>(digit);
        }
        value.type = RegistryValueType::DWord;
        value.data.clear();
        for (int i = 0; i < 4; ++i)
            value.data.push_back(static_cast<unsigned char>(number >> (8 * i)));
        return true;
    }
    if (lower.rfind(u"hex", 0) == 0) {
        size_t colon = lower.find(u':');
        if (colon == std::u16string::npos)
            return false;
        std::uint32_t type = static_cast<std::uint32_t>(RegistryValueType::Binary);
        // Text between "hex" and the colon must be a parenthesised hex type: "hex(7):" gives type
        // 7, "hex():" gives type 0, and plain "hex:" stays Binary.
        if (colon > 3) {
            if (lower[3] != u'(' || lower[colon - 1] != u')')
                return false;
            type = 0;
            for (size_t i = 4; i + 1 < colon; ++i) {
                const int digit = HexDigit(lower[i]);
                if (digit < 0)
                    return false;
                type = type * 16 + static_cast<std::uint32_t>(digit);
            }
        }
        value.type = static_cast<RegistryValueType>(type);
        // The lower-cased text is used here, which HexDigit accepts just as well.
        return ReadHexBytes(lower.substr(colon + 1), value.data);
    }
    return false;
}

class CRegFileKey : public IRegistryKey {
public:
    // Takes its own copy of the values, so it stays usable whatever later happens to the registry
    // that made it.
    explicit CRegFileKey(std::vector<RegistryValue> values) : m_values(std::move(values)) {}
    bool EnumValue(std::size_t index, RegistryValue& value) const override
    {
        if (index >= m_values.size())
            return false;
        value = m_values[index];
        return true;
    }
    bool QueryValue(const std::u16string& name, RegistryValue& value) const override
    {
        // Returns the first value whose name matches ignoring letter case; the default value ("@")
        // has an empty name and is found with an empty name.
        for (const RegistryValue& candidate : m_values) {
            if (SameIgnoringAsciiCase(candidate.name, name)) {
                value = candidate;
                return true;
            }
        }
        return false;
    }

private:
    std::vector<RegistryValue> m_values;
};

} // namespace

bool RegistryRootByName(const std::u16string& name, RegistryRoot& root)
{
    // Names match exactly here; Parse upper-cases a root name before asking.
    static const std::pair<const char16_t*, RegistryRoot> roots[] = {
        {u"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},
        {u"HKEY_CURRENT_CONFIG", RegistryRoot::CurrentConfig},
        {u"HKEY_CURRENT_USER", RegistryRoot::CurrentUser},
        {u"HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine},
        {u"HKEY_USERS", RegistryRoot::Users},
    };
    for (const auto& [text, value] : roots) {
        if (name == text) {
            root = value;
            return true;
        }
    }
    return false;
}

bool RegFileRegistry::LoadFile(const std::string& path)
{
    // The registry is emptied first, so a failed load leaves no keys from an earlier one.
    m_keys.clear();
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    Parse(bytes);
    return true;
}

void RegFileRegistry::Parse(const std::string& bytes)
{
    bool inKey = false;
    KeyId current;
    for (const std::u16string& line : LogicalLines(DecodeExport(bytes))) {
        if (line.empty() || line[0] == u';')
            continue;
        if (line[0] == u'[') {
            // Any header ends the current key, so value lines under a skipped header are ignored
            // rather than added to the key before it.
            inKey = false;
            const size_t close = line.rfind(u']');
            // Headers starting "[-" remove keys in the export format; they are skipped here, not
            // applied.
            if (close == std::u16string::npos || line.size() < 2 || line[1] == u'-')
                continue;
            const std::u16string full = line.substr(1, close - 1);
            const size_t slash = full.find(u'\\');
            RegistryRoot root;
            std::u16string rootName = full.substr(0, slash);
            for (char16_t& c : rootName)
                c = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
            if (!RegistryRootByName(rootName, root))
                continue;
            const std::u16string path = slash == std::u16string::npos ? std::u16string() : full.substr(slash + 1);
            current = {root, AsciiLowered(TrimmedKeyPath(path))};
            // Creates the key even if no value lines follow, so OpenKey finds empty keys.
            m_keys[current];
            inKey = true;
            continue;
        }
        if (!inKey)
            continue;
        RegistryValue value;
        size_t pos = 0;
        if (line[0] == u'@') {
            pos = 1;
        } else if (!ReadQuoted(line, pos, value.name)) {
            continue;
        }
        while (pos < line.size() && IsAsciiBlank(line[pos]))
            ++pos;
        if (pos >= line.size() || line[pos] != u'=')
            continue;
        const std::u16string data = TrimmedAscii(line.substr(pos + 1));
        // A value already present under the same name, ignoring letter case, is replaced in its
        // place; a data of "-" deletes it instead.
        std::vector<RegistryValue>& values = m_keys[current].values;
        auto existing = values.begin();
        while (existing != values.end() && !SameIgnoringAsciiCase(existing->name, value.name))
            ++existing;
        if (data == u"-") {
            if (existing != values.end())
                values.erase(existing);
            continue;
        }
        // A line whose data cannot be read leaves any earlier value of that name as it was.
        if (!ReadData(data, value))
            continue;
        if (existing != values.end())
            *existing = value;
        else
            values.push_back(value);
    }
}

std::unique_ptr<IRegistryKey> RegFileRegistry::OpenKey(RegistryRoot root, const std::u16string& path) const
{
    const std::u16string wanted = AsciiLowered(TrimmedKeyPath(path));
    auto found = m_keys.find({root, wanted});
    if (found != m_keys.end())
        return std::make_unique<CRegFileKey>(found->second.values);
    // A key that only has subkeys in the file exists as well.
    for (auto it = m_keys.lower_bound({root, wanted}); it != m_keys.end() && it->first.first == root; ++it) {
        const std::u16string& candidate = it->first.second;
        if (candidate.compare(0, wanted.size(), wanted) != 0)
            break;
        if (wanted.empty() || (candidate.size() > wanted.size() && candidate[wanted.size()] == u'\\'))
            return std::make_unique<CRegFileKey>(std::vector<RegistryValue>{});
    }
    return nullptr;
}

std::string RegistryFilePath()
{
    const char* value = std::getenv("LINGUA_REGISTRY_FILE");
    return (value && *value) ? value : "/etc/linguasuite/registry.reg";
}

std::unique_ptr<IRegistry> SystemRegistry()
{
    auto registry = std::make_unique<RegFileRegistry>();
    // The load result is ignored, so a missing or unreadable file gives an empty registry, not
    // null.
    registry->LoadFile(RegistryFilePath());
    return registry;
}

std::u16string RegistryValueText(const RegistryValue& value)
{
    std::u16string text;
    // Bytes are paired little-endian; an odd final byte is ignored, and only one trailing zero
    // character is removed.
    for (size_t i = 0; i + 1 < value.data.size(); i += 2)
        text += static_cast<char16_t>(value.data[i] | (value.data[i + 1] << 8));
    if (!text.empty() && text.back() == u'\0')
        text.pop_back();
    return text;
}

std::vector<unsigned char> RegistryStringData(const std::u16string& text)
{
    std::vector<unsigned char> data;
    data.reserve((text.size() + 1) * 2);
    for (char16_t c : text) {
        data.push_back(static_cast<unsigned char>(c & 0xFF));
        data.push_back(static_cast<unsigned char>(c >> 8));
    }
    data.push_back(0);
    data.push_back(0);
    return data;
}

} // namespace lingua::platform
