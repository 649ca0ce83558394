// Spelling: which parts of a translation are words, and which of them a
// dictionary rejects. A small dictionary written here keeps the cases exact.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/DictionaryChoice.h"
#include "editor/catalogue/SpellChecker.h"
#include "editor/catalogue/TranslationChecks.h"
#include "editor/catalogue/UserWordList.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::catalogue;

namespace {

// A text and the words SpellingWords should yield from it, in order.
struct WordsCase {
    const char* text;
    std::vector<std::string> words;
};

class Words : public ::testing::TestWithParam<WordsCase> {};

TEST_P(Words, AreWhatADictionarySees)
{
    std::vector<std::string> found;
    // Only each word's text is compared here; offsets are tested separately.
    for (const SpellingWord& word : SpellingWords(GetParam().text))
        found.push_back(word.word);
    EXPECT_EQ(found, GetParam().words) << GetParam().text;
}

// Where a placeholder, tag, entity, address or path contains letters, none of them may appear
// among the words.
const WordsCase kWordsCases[] = {
    {"Open the file", {"Open", "the", "file"}},
    // placeholders and escapes are not words, nor are the letters in them
    {"%s files in %1, %L2", {"files", "in"}},
    {"%5.2f MB of {count}", {"MB", "of"}},
    {"{0:N2} total\\nsaved\\tnow", {"total", "saved", "now"}},
    {"100%% done", {"done"}},
    // tags and entities, with their attributes
    {"<b>Bold</b> <a href=\"help.htm\">link</a>", {"Bold", "link"}},
    {"Save &amp; close &#169; Veltrix", {"Save", "close", "Veltrix"}},
    // accelerators: the mark goes, the word stays whole
    {"&Open", {"Open"}},
    {"Ö&ffnen", {"Öffnen"}},
    {"Save && close", {"Save", "close"}},
    {"ファイル(&F)", {}}, // Japanese is not split into words; "(&F)" is no word
    {"Fichier (&F)", {"Fichier"}},
    // inner apostrophes and hyphens belong to the word, outer ones do not
    {"l'application's well-known 'quote'", {"l'application's", "well-known", "quote"}},
    // digits, addresses and paths
    {"MP3 x64 version 2", {"version"}},
    {"See https://example.org/help or /usr/share/doc and mail@example.org", {"See", "or", "and"}},
    // other scripts
    {"هل تريد حفظ التغييرات؟", {"هل", "تريد", "حفظ", "التغييرات"}},
    {"", {}},
};

// Each row of the table runs as its own parameterised test.
INSTANTIATE_TEST_SUITE_P(Table, Words, ::testing::ValuesIn(kWordsCases));

TEST(SpellingWords, OffsetsCoverTheWordAsTyped)
{
    // "Ein " takes 4 bytes and Ö takes 2 in UTF-8. The second word therefore starts at offset 4
    // with length 8, spanning the & that the word's text leaves out.
    const std::string text = "Ein Ö&ffnen";
    const std::vector<SpellingWord> words = SpellingWords(text);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(text.substr(words[1].offset, words[1].length), "Ö&ffnen");
}

// Fixture writing a dictionary of seven lowercase words; the first line of the .dic is the word
// count.
class SmallDictionary : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir.Write("xx_XX.aff", "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n");
        m_dir.Write("xx_XX.dic", "7\nopen\nfile\nthe\nsave\nöffnen\nclose\nit\n");
        std::string error;
        // Load is given the .aff path and needs the .dic of the same name beside it, as the test
        // without one shows.
        m_checker = SpellChecker::Load(m_dir.Path() + "xx_XX.aff", error);
        ASSERT_TRUE(m_checker) << error;
    }

    // The words Misspelled rejects, as text without accelerator marks.
    std::vector<std::string> Wrong(const std::string& text) const
    {
        std::vector<std::string> words;
        for (const SpellingWord& word : m_checker->Misspelled(text))
            words.push_back(word.word);
        return words;
    }

    ScratchFolder m_dir;
    std::unique_ptr<SpellChecker> m_checker;
};

TEST_F(SmallDictionary, FindsUnknownWordsOnly)
{
    // Only flie is unknown. The accelerator, the printf and brace placeholders, the tags and the
    // \n escape must never reach the dictionary.
    EXPECT_EQ(Wrong("Open the flie"), std::vector<std::string>{"flie"});
    EXPECT_EQ(Wrong("&Open %s <b>file</b>\\n{0}"), std::vector<std::string>{}); // must stay silent
    EXPECT_EQ(Wrong("Ö&ffnen"), std::vector<std::string>{});
    // OPEN and File are accepted although the dictionary lists only open and file.
    EXPECT_EQ(Wrong("OPEN File"), std::vector<std::string>{}); // capitalised forms of known words
}

TEST_F(SmallDictionary, SuggestsAndLearnsUserWords)
{
    const std::vector<std::string> suggestions = m_checker->Suggestions("flie");
    // The suggestions for flie must include file; other suggestions may come with it.
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "file"), suggestions.end());
    // Once added to this checker, the word is accepted in text.
    m_checker->AddUserWord("Veltrix");
    EXPECT_EQ(Wrong("Open Veltrix"), std::vector<std::string>{});
}

TEST_F(SmallDictionary, SpellingKindWarnsOnlyWithADictionary)
{
    CheckServices services;
    services.spelling = m_checker.get();
    std::string detail;
    // sav is unknown while save is listed, so two words are wrong here.
    const CheckSubject withDictionary{"Open the file", "Open the flie, sav it", &services};
    EXPECT_TRUE(RowOf(CheckKind::Spelling).check(withDictionary, &detail));
    // The detail lists the rejected words in text order, joined by a comma and a space.
    EXPECT_EQ(detail, "flie, sav");
    // A subject with no services has no dictionary, and the Spelling check then reports nothing.
    EXPECT_FALSE(RowOf(CheckKind::Spelling).check({"Open the file", "Open the flie"}, nullptr));
}

TEST_F(SmallDictionary, UnreadableDictionaryIsAnError)
{
    m_dir.Write("bad.aff", "SET UTF-8\n");
    std::string error;
    EXPECT_FALSE(SpellChecker::Load(m_dir.Path() + "bad.aff", error)); // no .dic beside it
    EXPECT_FALSE(error.empty());
}

TEST(SpellingDebianDictionary, ReadsGermanInItsOwnCharacterSet)
{
    // Skipped when no de_DE dictionary is found in the system folders. Otherwise the German text,
    // Ö&ffnen included, must pass, and the one misspelling must be the only word found.
    const std::string aff = FindDictionary("de_DE", SystemDictionaryFolders());
    if (aff.empty())
        GTEST_SKIP() << "hunspell-de-de is not installed (scripts/install-deps.sh installs it)";
    std::string error;
    auto checker = SpellChecker::Load(aff, error);
    ASSERT_TRUE(checker) << error;
    EXPECT_TRUE(checker->Misspelled("Änderungen an der Datei speichern? Ö&ffnen").empty());
    ASSERT_EQ(checker->Misspelled("Änderungen an der Dattei").size(), 1u);
}

TEST(DictionaryChoice, FromTheLocaleIdOrTheUsersChoice)
{
    ScratchFolder dir;
    // Each file holds only a SET line; DictionaryFor is judged by which path it returns, not by
    // what the file contains.
    for (const char* name : {"de_DE.aff", "fr.aff", "pt_BR.aff", "es_MX.aff"})
        dir.Write(name, "SET UTF-8\n");
    const std::vector<std::string> folders = {dir.Root()};
    LanguageInfo german{2, u"German", u"DE", false, 7, 0};
    LanguageInfo french{3, u"French", u"FR", false, 12, 0};
    LanguageInfo spanish{4, u"Spanish", u"ES", false, 10, 0};
    LanguageInfo japanese{5, u"Japanese", u"JA", false, 17, 0};
    LanguageInfo unknown{6, u"Klingon", u"TLH", false, 0, 0};
    EXPECT_EQ(DictionaryFor(german, "", folders), dir.Path() + "de_DE.aff");
    EXPECT_EQ(DictionaryFor(french, "", folders), dir.Path() + "fr.aff");     // fr_FR absent: the language's
    EXPECT_EQ(DictionaryFor(spanish, "", folders), dir.Path() + "es_MX.aff"); // es_ES absent: another region
    EXPECT_EQ(DictionaryFor(japanese, "", folders), "");                      // says so, is skipped
    // The default name is the language code in lower case, so TLH gives tlh.
    EXPECT_EQ(DefaultDictionaryName(unknown), "tlh");
    // A choice may be a dictionary name looked up in the folders or a full path; a path to a
    // missing file yields no dictionary.
    EXPECT_EQ(DictionaryFor(german, "pt_BR", folders), dir.Path() + "pt_BR.aff"); // the user's choice
    EXPECT_EQ(DictionaryFor(german, dir.Path() + "fr.aff", folders), dir.Path() + "fr.aff");
    EXPECT_EQ(DictionaryFor(german, dir.Path() + "missing.aff", folders), "");
    // A pipe where the files belong would block the dictionary's reader: none is taken.
    ASSERT_EQ(mkfifo((dir.Path() + "pipe.aff").c_str(), 0600), 0);
    // With fr.dic a named pipe, fr.aff is refused both when chosen by path and when found for
    // French by its locale.
    ASSERT_EQ(mkfifo((dir.Path() + "fr.dic").c_str(), 0600), 0);
    EXPECT_EQ(DictionaryFor(german, dir.Path() + "pipe.aff", folders), "");
    EXPECT_EQ(DictionaryFor(german, dir.Path() + "fr.aff", folders), "");
    EXPECT_EQ(DictionaryFor(french, "", folders), "");
}

TEST(UserWordList, AddsAndReadsBack)
{
    ScratchFolder dir;
    const std::string path = dir.Path() + "words.txt";
    std::string reason;
    // A missing file reads as an empty set, not as an error.
    EXPECT_TRUE(ReadUserWords(path).empty()); // missing file: no words
    // Blanks around a word are trimmed; a word of blanks only is refused.
    EXPECT_TRUE(AddUserWord(path, " Veltrix ", reason));
    EXPECT_TRUE(AddUserWord(path, "LinguaDesk", reason));
    EXPECT_FALSE(AddUserWord(path, "  ", reason));
    // The set comes back sorted whatever the order of adding.
    EXPECT_EQ(ReadUserWords(path), (std::set<std::string>{"LinguaDesk", "Veltrix"}));
    // A file whose folder does not exist cannot be written, so the add fails.
    EXPECT_FALSE(AddUserWord(dir.Path() + "no/such/folder/words.txt", "word", reason));
}

// A list that cannot be read is never written over with the one new word:
// the change is refused with the reason and the file keeps every byte.
TEST(UserWordList, AListThatCannotBeReadIsRefusedAndLeftAsItIs)
{
    ScratchFolder dir;
    const std::string big = dir.Path() + "big.txt";
    {
        std::string words;
        // The loop stops only once the text exceeds 16u << 20, that is 16,777,216 bytes, so the
        // file is just over 16 MiB.
        for (int k = 0; words.size() <= (16u << 20); ++k)
            words += "word" + std::to_string(k) + "\n";
        std::ofstream(big, std::ios::binary) << words;
    }
    const std::string folder = dir.Path() + "folder.txt";
    // A folder sits at the path where a list file would be.
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const struct {
        const char* what;
        std::string path;
        const char* reason;
    } cases[] = {
        {"over 16 MiB", big, "larger than 16 MiB"},
        {"a folder where the file belongs", folder, "not a regular file"},
    };
    // The file's bytes before, so the test can show below that the refused changes left it
    // untouched.
    const std::string bigBefore = ReadBytes(big);
    for (const auto& test : cases) {
        std::string reason;
        EXPECT_FALSE(AddUserWord(test.path, "Veltrix", reason)) << test.what;
        EXPECT_EQ(reason, test.reason) << test.what;
        // ChangeUserWords is refused in the same way as AddUserWord.
        EXPECT_FALSE(ChangeUserWords(test.path, {"Veltrix"}, {}, reason)) << test.what;
    }
    EXPECT_EQ(ReadBytes(big), bigBefore);
    struct stat status {};
    ASSERT_EQ(stat(folder.c_str(), &status), 0);
    // The folder is still a folder after both refusals.
    EXPECT_TRUE(S_ISDIR(status.st_mode));
}

// The words dialog's OK changes what the file holds now: a word another
// LinguaDesk added while the dialog was open stays.
TEST(UserWordList, AChangeKeepsWhatTheFileGainedMeanwhile)
{
    ScratchFolder dir;
    const std::string path = dir.Write("words.txt", "Alpha\nBeta\n");
    std::string reason;
    // Gamma arrives after Alpha and Beta were read, as if another writer added it while a dialog
    // was open.
    ASSERT_TRUE(AddUserWord(path, "Gamma", reason)); // meanwhile
    // Delta is added and Beta removed against the file as it is now, so Gamma, which this change
    // never names, survives.
    ASSERT_TRUE(ChangeUserWords(path, {"Delta"}, {"Beta"}, reason));
    EXPECT_EQ(ReadUserWords(path), (std::set<std::string>{"Alpha", "Delta", "Gamma"}));
}

TEST(UserWordList, TakesOneWordWithoutBlanks)
{
    const struct {
        const char* typed;
        const char* kept; // null: refused
    } cases[] = {
        {" Veltrix\t", "Veltrix"}, {"Straße", "Straße"}, {"two words", nullptr}, {"tab\tinside", nullptr},
        {"line\nbreak", nullptr},  {" ", nullptr},       {"", nullptr},          {"del\x7f", nullptr},
    };
    for (const auto& c : cases) {
        // UserWord trims outer blanks. It refuses text that is empty, all blank, or holds a blank,
        // line break or DEL byte inside; non-ASCII letters are kept.
        const std::optional<std::string> word = UserWord(c.typed);
        EXPECT_EQ(word.has_value(), c.kept != nullptr) << c.typed;
        // For a refused word, only has_value is compared.
        if (word && c.kept) {
            EXPECT_EQ(*word, c.kept);
        }
    }
}

TEST(UserWordList, IsReplacedWholeAndThroughItsLink)
{
    ScratchFolder dir;
    // The real list sits in a subfolder, and words.txt beside it is made a symbolic link to that
    // file.
    const std::string kept = dir.Write("elsewhere/words.txt", "Alpha\nBeta\n");
    const std::string link = dir.Path() + "words.txt";
    ASSERT_EQ(symlink(kept.c_str(), link.c_str()), 0);
    struct stat before {};
    ASSERT_EQ(stat(kept.c_str(), &before), 0);

    std::string reason;
    // The write goes through the link, so the target file receives the new words.
    ASSERT_TRUE(WriteUserWords(link, {"Beta", "Gamma"}, reason)) << reason;
    EXPECT_EQ(ReadBytes(kept), "Beta\nGamma\n");
    struct stat after {};
    ASSERT_EQ(lstat(link.c_str(), &after), 0);
    EXPECT_TRUE(S_ISLNK(after.st_mode)); // the link stays
    ASSERT_EQ(stat(kept.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino); // a new file renamed over the old, never rewritten in place

    // A missing folder makes the write fail with a reason.
    EXPECT_FALSE(WriteUserWords(dir.Path() + "no/such/folder/words.txt", {"Beta"}, reason));
    EXPECT_FALSE(reason.empty());
}

} // namespace
