#pragma once
// TinyXML parses nested elements by recursion and checks every attribute
// against all earlier ones of its element, so a hostile file can exhaust the
// stack or take hours. A byte scan refuses such text before it is parsed.

#include <cstddef>

namespace lingua {

// Far beyond what any real file uses (language files nest three or four
// levels), far below where the parser's recursion runs out of stack.
constexpr int kMaxXmlElementDepth = 1000;
constexpr int kMaxXmlAttributesPerElement = 1000;

// Why `text` (up to its first zero byte or `size`) must not be handed to the
// parser, or null when it may be. Counts elements the way TinyXML finds
// them; comments, CDATA sections, declarations and quoted attribute values
// hide no elements. A text whose last character is cut off is refused too:
// the parser would read past its end.
const char* XmlShapeProblem(const char* text, std::size_t size);

// What rewriting a file of these bytes from its parsed tree would lose, or
// null when nothing: the parser stops at the first zero byte, and takes any
// processing instruction whose name begins with "xml" for the declaration.
const char* XmlRewriteLoss(const char* bytes, std::size_t size);

} // namespace lingua
