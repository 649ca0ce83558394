/*
 * Turns a choice of language files into an entry filter. FileShown decides for one file.
 * MakeFileFilter stores those answers in a shared table indexed by file number, and BothFilters
 * combines that filter with another.
 */
#include "editor/catalogue/FileFilter.h"

#include <memory>
#include <utility>
#include <vector>

#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/ProgramFiles.h"

namespace lingua::editor::catalogue {

bool IsOwnStringTable(std::string_view name)
{
    return name == kStringTableFileName;
}

bool FileShown(const CTextCatalogue& catalogue, const FileChoice& choice, std::size_t file)
{
    switch (choice.kind) {
    case FileChoice::Kind::All:
        return true;
    case FileChoice::Kind::One:
        return file == choice.file;
    case FileChoice::Kind::AllButOwnStrings:
        // A file number beyond the catalogue's files counts as shown.
        return file >= catalogue.Files().size() || !IsOwnStringTable(catalogue.FileName(file));
    }
    return true;
}

EntryFilter MakeFileFilter(const FileChoice& choice, const CTextCatalogue& catalogue)
{
    if (choice.kind == FileChoice::Kind::All)
        return {};
    // The shared pointer lets every copy of the returned filter use the one table.
    auto shown = std::make_shared<std::vector<bool>>(catalogue.Files().size());
    for (std::size_t file = 0; file < shown->size(); ++file)
        (*shown)[file] = FileShown(catalogue, choice, file);
    // Entries whose file number lies outside the table, such as those of files added later, are
    // hidden.
    return [shown](const TextEntry& entry) { return entry.file < shown->size() && (*shown)[entry.file]; };
}

EntryFilter BothFilters(EntryFilter first, EntryFilter second)
{
    // An empty filter passes everything, so the other filter alone gives the same result.
    if (!first)
        return second;
    if (!second)
        return first;
    return [first = std::move(first), second = std::move(second)](const TextEntry& entry) {
        return first(entry) && second(entry);
    };
}

} // namespace lingua::editor::catalogue
