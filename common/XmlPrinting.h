#pragma once
// TinyXML's printers with one change: a blank that reading would drop or
// merge (white space is condensed before references are decoded) is
// written as a reference, so every text reads back as it was. Everything
// else, layout and escaping included, stays TinyXML's own.

#include <cstdio>
#include <string>

class TiXmlDocument;

namespace lingua {

// `utf8`: whether the printed text will be read as UTF-8 (a byte-order mark,
// or a declaration naming UTF-8 or no encoding), where reading takes a
// multi-byte character whole; otherwise it is read byte by byte.

// A text as TinyXML escapes it, with every blank at its start or end or next
// to another blank written as "&#x20;".
std::string EncodeXmlText(const std::string& text, bool utf8 = true);

// The document in the layout of TiXmlPrinter with the given indent and line
// break.
std::string PrintXmlDocument(const TiXmlDocument& document, const char* indent, const char* lineBreak,
                             bool utf8 = true);

// The document in the layout of TinyXML's document printer (TiXmlDocument::
// Print). The text nodes whose blanks need references are replaced in the
// tree by nodes that print them so; the texts themselves stay the same.
void PrintXmlDocument(TiXmlDocument& document, std::FILE* stream, bool utf8);

} // namespace lingua
