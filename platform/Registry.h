#pragma once
// Read-only registry access: open a key below a named root, enumerate its
// values by index, read one value by name. On Linux the registry is a text
// file in the format that regedit exports.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lingua::platform {

enum class RegistryRoot {
    ClassesRoot,
    CurrentConfig,
    CurrentUser,
    LocalMachine,
    Users
};

// The numbers are the Windows value types.
enum class RegistryValueType : std::uint32_t {
    None = 0,
    String = 1,
    ExpandString = 2,
    Binary = 3,
    DWord = 4,
    MultiString = 7,
};

struct RegistryValue {
    std::u16string name;
    RegistryValueType type = RegistryValueType::None;
    // The raw data as Windows holds it: strings are UTF-16LE with their
    // terminating zero character, a DWORD is four little-endian bytes.
    std::vector<unsigned char> data;
};

class IRegistryKey {
public:
    virtual ~IRegistryKey() = default;
    // Value `index` in the key's order; false when there is no such value.
    virtual bool EnumValue(std::size_t index, RegistryValue& value) const = 0;
    // The value of that name (letter case ignored); false when missing.
    virtual bool QueryValue(const std::u16string& name, RegistryValue& value) const = 0;
};

class IRegistry {
public:
    virtual ~IRegistry() = default;
    // Null when the key does not exist. Key paths use '\' and ignore letter case.
    virtual std::unique_ptr<IRegistryKey> OpenKey(RegistryRoot root, const std::u16string& path) const = 0;
};

// A registry held in memory, filled from regedit's export format
// ("Windows Registry Editor Version 5.00", [ROOT\key] headers, "name"="text",
// @=..., dword:, hex:, hex(N): with '\' continued lines, ; comments). The
// text may be UTF-16LE with its byte-order mark or UTF-8.
class RegFileRegistry : public IRegistry {
public:
    // False when the file cannot be read; the registry is then empty.
    bool LoadFile(const std::string& path);
    // Adds the keys and values of an export text; lines it cannot read are skipped.
    void Parse(const std::string& bytes);
    std::unique_ptr<IRegistryKey> OpenKey(RegistryRoot root, const std::u16string& path) const override;

private:
    struct Key {
        std::vector<RegistryValue> values;
    };
    using KeyId = std::pair<RegistryRoot, std::u16string>; // path folded to lower case
    std::map<KeyId, Key> m_keys;
};

// Root by its full name ("HKEY_LOCAL_MACHINE", ...); false for other names.
bool RegistryRootByName(const std::u16string& name, RegistryRoot& root);

// LINGUA_REGISTRY_FILE when set and not empty, else /etc/linguasuite/registry.reg.
std::string RegistryFilePath();
// The system registry as it is in that file now; empty when the file is missing.
std::unique_ptr<IRegistry> SystemRegistry();

// The text of a string value: its UTF-16LE data without the terminating zero.
std::u16string RegistryValueText(const RegistryValue& value);
// The data of a string value holding `text` (with the terminating zero).
std::vector<unsigned char> RegistryStringData(const std::u16string& text);

} // namespace lingua::platform
