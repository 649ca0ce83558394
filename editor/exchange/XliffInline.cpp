/*
 * Flattens the inline markup of XLIFF source and target elements into plain UTF-8 text. Walk12 and
 * Walk20 go through the child nodes in order: they append text and CDATA, recurse into elements
 * that only wrap text, and stop as soon as a refusal is set, so the first reason is the one kept.
 * For XLIFF 2.0, ReadOriginalData first collects each data element's text by id. Inline20 then
 * puts that text in wherever a code refers to it, and a cp becomes the character it names.
 */
#include "editor/exchange/XliffInline.h"

#include <libxml/chvalid.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lingua::editor::exchange {

namespace {

const char* C(const xmlChar* text)
{
    return reinterpret_cast<const char*>(text);
}

bool Is(const xmlNode* node, const char* name, const char* space)
{
    // An element matches only through a namespace whose URI equals space; an element without any
    // namespace never matches.
    return node && node->type == XML_ELEMENT_NODE && node->ns && std::strcmp(C(node->name), name) == 0 &&
           std::strcmp(C(node->ns->href), space) == 0;
}

std::string Attribute(const xmlNode* node, const char* name)
{
    // A missing attribute and an empty one both give an empty string.
    xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value ? C(value) : "";
    xmlFree(value);
    return text;
}

// "<x id="1"/>" as a translator would find it in the file.
std::string Described(const xmlNode* node)
{
    std::string text = "<" + std::string(C(node->name));
    const std::string id = Attribute(node, "id");
    if (!id.empty())
        text += " id=\"" + id + "\"";
    return text + "/>";
}

// Encodes c as UTF-8 in one to four bytes; for 0x1F389 that is F0 9F 8E 89. Callers pass only
// values up to 0x10FFFF that XML allows.
void AppendCodePoint(std::string& out, unsigned long c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// <cp hex="01F389"/>: a character a language file can carry, or a refusal.
void AppendCp(const xmlNode* node, InlineText& out)
{
    const std::string hex = Attribute(node, "hex");
    char* end = nullptr;
    // Empty or over-long hex never reaches strtoul, and the test below checks those two cases
    // before reading end, which then stays null.
    const unsigned long c = hex.empty() || hex.size() > 6 ? 0 : std::strtoul(hex.c_str(), &end, 16);
    // Example: "01F389" parses whole to 0x1F389 and passes; "110000" is past 0x10FFFF and "12G"
    // leaves end on 'G', so both are refused.
    if (hex.empty() || hex.size() > 6 || *end != '\0' || c > 0x10FFFF) {
        out.refusal = "<cp hex=\"" + hex + "\"/> names no character";
        return;
    }
    // XML's Char rule leaves out most control characters and the surrogates, so hex "1" is refused
    // as U+0001.
    if (!xmlIsCharQ(static_cast<int>(c))) {
        char name[16];
        std::snprintf(name, sizeof name, "U+%04lX", c);
        out.refusal = "<cp/> stands for the character " + std::string(name) + ", which a language file cannot carry";
        return;
    }
    AppendCodePoint(out.text, c);
}

void Walk12(const xmlNode* parent, const char* space, InlineText& out)
{
    for (const xmlNode* node = parent->children; node && out.refusal.empty(); node = node->next) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            out.text += C(node->content);
        } else if (node->type != XML_ELEMENT_NODE) {
            continue;
        } else if (Is(node, "x", space) || Is(node, "bx", space) || Is(node, "ex", space)) {
            const std::string type = Attribute(node, "ctype");
            out.refusal = "the inline code " + Described(node) + (type.empty() ? "" : " (" + type + ")") +
                          " stands for text the file does not carry";
        } else {
            Walk12(node, space, out);
        }
    }
}

void Walk20(const xmlNode* parent, const char* space, const OriginalData& data, InlineText& out);

void AppendData(const xmlNode* node, const char* attribute, const OriginalData& data, InlineText& out)
{
    const std::string ref = Attribute(node, attribute);
    const auto found = data.find(ref);
    // A missing or empty reference, or one with no entry in data, refuses the text; dataRef="d1"
    // with d1 holding "%s" appends "%s".
    if (ref.empty() || found == data.end()) {
        out.refusal = "the inline code " + Described(node) + " stands for text the file does not carry";
        return;
    }
    out.text += found->second;
}

void Walk20(const xmlNode* parent, const char* space, const OriginalData& data, InlineText& out)
{
    for (const xmlNode* node = parent->children; node && out.refusal.empty(); node = node->next) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            out.text += C(node->content);
        } else if (node->type != XML_ELEMENT_NODE) {
            continue;
        } else if (Is(node, "cp", space)) {
            AppendCp(node, out);
        } else if (Is(node, "ph", space) || Is(node, "sc", space) || Is(node, "ec", space)) {
            AppendData(node, "dataRef", data, out);
        } else if (Is(node, "pc", space)) {
            // Without data the pair marks formatting the language file never had.
            if (!Attribute(node, "dataRefStart").empty())
                AppendData(node, "dataRefStart", data, out);
            // Each of the three steps runs only while no refusal is set, so a bad start reference
            // keeps the content and end out.
            if (out.refusal.empty())
                Walk20(node, space, data, out);
            if (out.refusal.empty() && !Attribute(node, "dataRefEnd").empty())
                AppendData(node, "dataRefEnd", data, out);
        } else if (Is(node, "sm", space) || Is(node, "em", space)) {
            // Markers add no text; the text between sm and em comes from their siblings.
            continue;
        } else {
            Walk20(node, space, data, out);
        }
    }
}

} // namespace

InlineText Inline12(const xmlNode* element, const char* space)
{
    InlineText out;
    Walk12(element, space, out);
    return out;
}

OriginalData ReadOriginalData(const xmlNode* unit, const char* space)
{
    OriginalData data;
    for (const xmlNode* part = unit->children; part; part = part->next) {
        if (!Is(part, "originalData", space))
            continue;
        for (const xmlNode* item = part->children; item; item = item->next) {
            if (!Is(item, "data", space))
                continue;
            // A data element holds text and <cp/> only.
            InlineText text = Inline20(item, space, {});
            if (text.refusal.empty())
                data.emplace(Attribute(item, "id"), std::move(text.text));
        }
    }
    return data;
}

InlineText Inline20(const xmlNode* element, const char* space, const OriginalData& data)
{
    InlineText out;
    Walk20(element, space, data, out);
    return out;
}

} // namespace lingua::editor::exchange
