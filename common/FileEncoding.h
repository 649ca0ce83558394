#pragma once
// The character set in which TinyXML left a language file's texts. With a
// byte-order mark, or a declaration naming UTF-8 or no encoding, they are
// UTF-8. With a declaration naming another set they are bytes of that set,
// and without any declaration bytes too: there a character reference is cut
// to one byte, which a rewrite would then write as that byte.

#include <cstddef>
#include <string>

class TiXmlDocument;

namespace lingua {

struct FileEncoding {
    bool declared = true; // false: neither byte-order mark nor declaration
    std::string name;     // the declared set other than UTF-8; empty for UTF-8
};

// As TinyXML decided it while parsing `document`.
FileEncoding ParsedFileEncoding(const TiXmlDocument& document, bool byteOrderMark);

// Why writing the parsed file back would change what one of its character
// references stands for, or null: the parser cut it to one byte that, in
// the file's set, is another character. References in comments and CDATA
// sections are not decoded and do not count.
const char* CharacterReferenceLoss(const char* bytes, std::size_t size, const FileEncoding& encoding);

// `utf8` written in the set `name`. False, with `reason`, when the set is
// unknown or cannot be written here and the text is not plain ASCII, or
// when a character of the text has no place in the set.
bool EncodeForFile(const std::string& name, const std::string& utf8, std::string& out, std::string& reason);

// `bytes` of the character set `name` as UTF-8. False, with `reason`, when
// the set is unknown here or the bytes are not characters of it.
bool DecodeFromSet(const std::string& name, const std::string& bytes, std::string& utf8, std::string& reason);

} // namespace lingua
