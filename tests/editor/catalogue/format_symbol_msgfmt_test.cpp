// The format-symbol check against gettext's msgfmt: every pair is written as a
// c-format PO entry and msgfmt -c --check-format judges the same pairs. Where
// the check keeps rules of its own (counts of escapes, widths and conversion
// letters, each argument named once), a second table says so case by case.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "common/TextCodec.h"
#include "editor/catalogue/FormatSymbolCheck.h"
#include "tests/support/ChildRun.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::catalogue;

namespace {

// One English text, its translation and the verdict both checks must reach; in kOwnRules the
// verdict is the check's, and msgfmt must reach the other one.
struct Pair {
    std::string english;
    std::string translation;
    bool accepted;
};

// Written by hand: reorderings and the ways to get them wrong.
const std::vector<Pair> kHandPairs = {
    {"%s of %s", "%2$s von %1$s", true},
    {"%s of %s", "%1$s von %2$s", true},
    {"%d of %d", "%2$d sur %1$d", true},
    {"%s: %d files", "%2$d Dateien: %1$s", true},
    {"%5.2f MB of %s", "%2$s: %1$5.2f MB", true},
    {"%5.2f MB of %s", "%2$s: %1$.2f MB", true},
    {"%ld of %lu", "%2$lu / %1$ld", true},
    {"%d%% of %s", "%2$s : %1$d %%", true},
    {"%s\\n%s", "%2$s\\n%1$s", true},
    {"%c%s", "%2$s%1$c", true},
    {"%s copied to %s", "%2$s \xE3\x81\xAB %1$s", true},
    {"%x", "%1$x", true},
    {"%s", "%1$s", true},
    {"%*d items", "%2$*1$d Elemente", true},
    {"%.*s", "%2$.*1$s", true},
    {"%p at %s", "%2$s: %1$p", true},
    {"%d", "%1$i", true},
    {"%u", "%1$x", true},
    {"%f", "%1$g", true},
    {"%s", "%1$10s", true},
    {"%s", "%1$-10s", true},
    {"%1$s of %2$s", "%2$s von %1$s", true},
    {"%ls", "%1$S", true},
    {"%lc", "%1$C", true},
    {"%lld", "%1$qd", true},
    {"%zu", "%1$zu", true},
    {"%d files", "%1$Id Dateien", true},
    {"Error %m in %s: %d", "%2$d: %1$s", true},
    {"%s and %s", "%2$s \xCE\xBA\xCE\xB1\xCE\xB9 %1$s", true},
    {"%d files", "%d Dateien", true},
    {"Name:%s", "Nom : %s", true},
    {"%s of %d", "%s von %d", true},
    {"%d%%", "%d %%", true},
    {"No symbols", "Keine Symbole", true},
    {"%s of %s", "%2$s von %s", false},
    {"%s of %s", "%s von %2$s", false},
    {"%s of %s", "%2$s von", false},
    {"%s of %s", "%1$s von", false},
    {"%s of %s", "%1$s %2$s %3$s", false},
    {"%s of %d", "%2$s von %1$d", false},
    {"%d", "%1$s", false},
    {"%d", "%1$ld", false},
    {"%d", "%1$hd", false},
    {"%f", "%1$Lf", false},
    {"%s", "%1$ls", false},
    {"%s", "%0$s", false},
    {"%s %s", "%1$s %s", false},
    {"%s %d", "%2$d", false},
    {"%s", "%1$y", false},
    {"%s", "Name %1$", false},
    {"%s of %s", "%2$s von %1$", false},
    {"%*d items", "%1$d Elemente", false},
    {"%s of %d", "%d von %s", false},
    {"%c: %s", "%s: %c", false},
    {"%d of %d", "%d", false},
    {"%s %s", "%s", false},
    {"%d", "%s", false},
    {"%c", "%d", false},
    {"%lu", "%u", false},
    {"%s", "%s %s", false},
};

// English sentences whose arguments a translation reorders; each gives every
// order (accepted), each argument left out, one too many, each conversion
// changed and a plain form among the numbered ones (all refused).
struct Sentence {
    std::vector<std::string> conversions; // without '%'
    // Joined places the words around the directives, so a sentence with n conversions needs n + 1
    // words, empty ones included.
    std::vector<std::string> words;       // one more than conversions
};

// For a sentence with n conversions, Generated gives n! accepted orders, 2n refusals (each
// argument left out once and each conversion changed once), plus one pair with an extra argument
// and one that mixes plain and numbered forms. For n = 3 that is 6 + 6 + 2 = 14 pairs, and for n =
// 2 it is 2 + 4 + 2 = 8.
const std::vector<Sentence> kSentences = {
    {{"s", "s"}, {"Copy ", " to ", ""}},
    {{"s", "d"}, {"", ": ", " files"}},
    {{"d", "d", "s"}, {"", "/", " in ", ""}},
    {{"s", "s", ".1f"}, {"Moved ", " to ", " in ", " s"}},
    {{"c", "s", "d"}, {"", "", " line ", ""}},
    {{"lu", "lu"}, {"", " of ", " bytes"}},
    {{"s", "x"}, {"", " (", ")"}},
    {{"p", "s", "u"}, {"at ", " ", " ", ""}},
    {{"s", "ld"}, {"User ", " has ", " points"}},
    {{"5.2f", "s"}, {"", " MB in ", ""}},
    {{"s", "s", "s"}, {"", " sent ", " to ", ""}},
    {{"d", "s"}, {"Page ", " of ", ""}},
    {{"s", "hd"}, {"", " = ", ""}},
    {{"zu", "s", "s"}, {"", " items in ", " and ", ""}},
    {{"-10s", "d"}, {"[", "] ", ""}},
    {{"s", "lld", "c"}, {"", " ", " ", ""}},
};

// A conversion reading another type than `conversion`.
std::string Changed(const std::string& conversion)
{
    // The choice goes by the last letter: s becomes d, and f, c and p become s. Any other
    // conversion becomes d when it is longer than one character and ld when it is a bare letter,
    // so "lu" gives "d", "d" gives "ld" and "5.2f" gives "s".
    const char last = conversion.back();
    if (last == 's')
        return "d";
    if (last == 'f' || last == 'c' || last == 'p')
        return "s";
    return conversion.size() > 1 ? "d" : "ld";
}

std::string Numbered(size_t number, const std::string& conversion)
{
    // Numbered(2, "5.2f") gives "%2$5.2f".
    return "%" + std::to_string(number) + "$" + conversion;
}

std::string Joined(const Sentence& s, const std::vector<std::string>& directives)
{
    // Example: the words {"Copy ", " to ", ""} with the directives {"%s", "%s"} give "Copy %s to
    // %s"; an empty directive drops only that argument and keeps the words around it.
    std::string text = s.words[0];
    for (size_t i = 0; i < directives.size(); ++i)
        text += directives[i] + s.words[i + 1];
    return text;
}

std::vector<Pair> Generated()
{
    std::vector<Pair> pairs;
    for (const Sentence& s : kSentences) {
        std::vector<std::string> plain;
        for (const std::string& c : s.conversions)
            plain.push_back("%" + c);
        const std::string english = Joined(s, plain);
        // The order starts sorted, so next_permutation visits every order exactly once before it
        // returns false.
        std::vector<size_t> order(s.conversions.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        do {
            std::vector<std::string> numbered;
            for (size_t i : order)
                numbered.push_back(Numbered(i + 1, s.conversions[i]));
            pairs.push_back({english, Joined(s, numbered), true});
        } while (std::next_permutation(order.begin(), order.end()));
        // Argument k is numbered k + 1 but placed from last to first, so for {s, d} this gives
        // "%2$d", "%1$s". It is an accepted order, and each refusal below differs from it by a
        // single change.
        std::vector<std::string> reversed;
        for (size_t i = order.size(); i-- > 0;)
            reversed.push_back(Numbered(i + 1, s.conversions[i]));
        for (size_t left = 0; left < order.size(); ++left) {
            std::vector<std::string> fewer = reversed;
            // reversed holds argument `left` at index n - 1 - left, so this blanks exactly that
            // argument and the translation names all the others.
            fewer[order.size() - 1 - left] = "";
            pairs.push_back({english, Joined(s, fewer), false});
            std::vector<std::string> changed = reversed;
            // The number stays and the conversion changes, for example %1$s becomes %1$d.
            changed[order.size() - 1 - left] = Numbered(left + 1, Changed(s.conversions[left]));
            pairs.push_back({english, Joined(s, changed), false});
        }
        std::vector<std::string> more = reversed;
        // Appends %(n+1)$s after the last directive: one argument more than the English has.
        more.back() += " " + Numbered(order.size() + 1, "s");
        pairs.push_back({english, Joined(s, more), false});
        std::vector<std::string> mixed = reversed;
        // The last entry of reversed is argument 1; replacing it with the plain form of the first
        // conversion puts plain and numbered forms into one translation.
        mixed.back() = plain.front();
        pairs.push_back({english, Joined(s, mixed), false});
    }
    return pairs;
}

// Where the check keeps its own rules, msgfmt judges otherwise.
const std::vector<Pair> kOwnRules = {
    {"%5.2f", "%.2f", false},                    // width and precision count as written
    {"%d", "%i", false},                         // so do conversion letters
    {"%x", "%X", false},                         //
    {"%s\\n", "%s", false},                      // escapes count
    {"%s\\n%s", "%2$s %1$s", false},             // ... also among numbered forms
    {"%d%%", "%d", false},                       // literal percent signs count
    {"%d%%", "%1$d", false},                     //
    {"%s", "%1$s %1$s", false},                  // each argument named once
    {"%1$s of %2$s", "%s von %s", false},        // plain forms keep the counts
    {"100%", "100", false},                      // not a format: the counts decide
    {"50% off %s", "50 % de remise : %s", true}, // a percent sign before a word
};

// Only the backslash and the double quote are escaped. So a text holding a backslash followed by n
// is written with a doubled backslash, and msgfmt reads back the same two characters that the
// check sees.
std::string PoString(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// msgfmt's verdict on each pair, from the lines its errors name.
std::vector<bool> MsgfmtAccepts(const std::vector<Pair>& pairs)
{
    ScratchFolder folder;
    const std::string path = folder.Path() + "pairs.po";
    std::ofstream po(path);
    // The header entry, with its empty msgid, declares UTF-8 so that the non-ASCII translations
    // are read as such. It fills the first three lines of the file, which is why the count starts
    // at 3.
    po << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    int line = 3;
    std::vector<std::pair<int, int>> lines;
    for (size_t i = 0; i < pairs.size(); ++i) {
        // Each entry is a blank line, the c-format flag, msgctxt, msgid and msgstr. The index in
        // msgctxt keeps pairs with the same English from becoming duplicate messages, which msgfmt
        // refuses.
        po << "\n#, c-format\nmsgctxt \"" << i << "\"\nmsgid " << PoString(pairs[i].english) << "\nmsgstr "
           << PoString(pairs[i].translation) << "\n";
        lines.push_back({line + 2, line + 5});
        line += 5;
    }
    po.close();
    // The compiled output goes to /dev/null; only the diagnostics on the error stream are used.
    const ChildResult run =
        RunChild("/usr/bin/msgfmt", {"-c", "--check-format", "-o", "/dev/null", path}, {}, {}, folder.Root());
    EXPECT_TRUE(run.started) << "msgfmt (gettext) is not installed";
    // Every pair starts as accepted and is cleared only when a diagnostic points at it, because
    // msgfmt names faults, not passes.
    std::vector<bool> accepted(pairs.size(), true);
    std::istringstream errors(run.err);
    const std::string prefix = path + ":";
    for (std::string error; std::getline(errors, error);) {
        // Lines that do not start with the file's path and a colon, and lines that mention the
        // header, are ignored.
        if (error.rfind(prefix, 0) != 0 || error.find("header") != std::string::npos)
            continue;
        const int at = std::stoi(error.substr(prefix.size()));
        const auto entry = std::find_if(lines.begin(), lines.end(),
                                        [at](const auto& range) { return at >= range.first && at <= range.second; });
        // A diagnostic that falls outside every entry's range fails the test instead of being
        // dropped.
        EXPECT_NE(entry, lines.end()) << error;
        if (entry != lines.end())
            accepted[entry - lines.begin()] = false;
    }
    return accepted;
}

bool Accepted(const Pair& pair)
{
    // Both texts are converted from UTF-8 to the UTF-16 that the check takes; a pair counts as
    // accepted when no symbol differs.
    return !FirstDifferingSymbol(lingua::Utf8ToUtf16(pair.english), lingua::Utf8ToUtf16(pair.translation));
}

} // namespace

TEST(FormatSymbolAgainstMsgfmt, SameVerdictOnEveryPair)
{
    // The hand-written pairs come first and the generated ones after them, and msgfmt gets this
    // same vector, so index i names the same pair in both verdicts.
    std::vector<Pair> pairs = kHandPairs;
    for (Pair& pair : Generated())
        pairs.push_back(std::move(pair));
    std::set<std::pair<std::string, std::string>> distinct;
    // Every English and translation pair must be new, so a generated pair that repeats a
    // hand-written one fails here.
    for (const Pair& pair : pairs)
        EXPECT_TRUE(distinct.insert({pair.english, pair.translation}).second) << pair.translation;
    const std::vector<bool> msgfmt = MsgfmtAccepts(pairs);
    size_t accepted = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Pair& pair = pairs[i];
        EXPECT_EQ(Accepted(pair), pair.accepted) << pair.english << " => " << pair.translation;
        EXPECT_EQ(msgfmt[i], pair.accepted) << "msgfmt: " << pair.english << " => " << pair.translation;
        accepted += pair.accepted;
    }
    // The counts are only printed and not asserted.
    std::printf("%zu pairs, %zu correct translations among them\n", pairs.size(), accepted);
}

TEST(FormatSymbolAgainstMsgfmt, OwnRulesWhereMsgfmtJudgesOtherwise)
{
    const std::vector<bool> msgfmt = MsgfmtAccepts(kOwnRules);
    for (size_t i = 0; i < kOwnRules.size(); ++i) {
        const Pair& pair = kOwnRules[i];
        EXPECT_EQ(Accepted(pair), pair.accepted) << pair.english << " => " << pair.translation;
        // msgfmt is required to disagree, so a row stays in kOwnRules only while it really is a
        // rule of the check's own.
        EXPECT_NE(msgfmt[i], pair.accepted) << "msgfmt: " << pair.english << " => " << pair.translation;
    }
}
