#pragma once
// A text read as a C printf format: its directives and the arguments they
// take, by the rules of the C library (positional "%2$s" forms, "*" widths,
// length modifiers). What the format-symbol check needs to tell a correct
// reordering from a broken one.

#include <string>
#include <string_view>
#include <vector>

namespace lingua::editor::catalogue {

// The type an argument is read as: the kind and its size together, so two
// conversions that read the same C type compare equal (%d and %i, %f and %lf).
using PrintfArgType = unsigned;

struct PrintfDirective {
    size_t start = 0;    // of the '%'
    size_t length = 0;   // through the conversion character
    unsigned number = 0; // n of "%n$", 0 for a plain directive
    bool takesArgument = false;
    bool spaceFlag = false; // "% d": also what a percent sign before a word reads as
};

struct PrintfFormat {
    bool valid = false;
    bool positional = false; // the directives name their arguments ("%1$s")
    std::vector<PrintfDirective> directives;
    // The argument types by number (index 0 is argument 1); for a valid format
    // every number up to the last is read by some directive.
    std::vector<PrintfArgType> arguments;
    // How many directives read each argument, and the first of them.
    std::vector<unsigned> uses;
    std::vector<size_t> readers;
    // Not valid only because a number below the last is never read; the
    // arguments are kept, that one with type 0.
    bool gaps = false;
};

// `translated`: the text is a translation, where the C library also takes the
// flag 'I' (locale digits).
PrintfFormat ParsePrintfFormat(std::u16string_view text, bool translated);

// The directive as written, with "n$" put after its '%' when it has none:
// "%5.2f" as argument 2 gives "%2$5.2f".
std::u16string PositionalForm(std::u16string_view text, const PrintfDirective& directive, unsigned number);

} // namespace lingua::editor::catalogue
