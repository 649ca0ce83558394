#pragma once
// The text of an XLIFF source or target with its inline codes: what a code
// stands for goes into the text where the file carries it; a code whose
// text the file does not carry makes the text untakeable, never shorter.

#include <libxml/tree.h>

#include <map>
#include <string>

namespace lingua::editor::exchange {

struct InlineText {
    std::string text;
    std::string refusal; // why the text cannot be taken; empty when it can
};

// XLIFF 1.x: <g>, <mrk> and <sub> hold text; <ph>, <bpt>, <ept> and <it>
// hold the code's own text; <x>, <bx> and <ex> stand for text elsewhere.
InlineText Inline12(const xmlNode* element, const char* space);

// XLIFF 2.0 codes refer to their text in the unit's <originalData> by id.
using OriginalData = std::map<std::string, std::string>;
OriginalData ReadOriginalData(const xmlNode* unit, const char* space);

// <cp> is the character it names; <ph>, <sc>, <ec> and <pc> are the text
// their dataRef names; <mrk> holds text, <sm> and <em> only mark.
InlineText Inline20(const xmlNode* element, const char* space, const OriginalData& data);

} // namespace lingua::editor::exchange
