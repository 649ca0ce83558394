#pragma once
// LinguaPatch's own fixed texts: the two string resources, captions, titles.

namespace lingua::reviser {

// String 129, the another-folder question.
inline constexpr char kAnotherFolderQuestion[] =
    "Do you want to apply the revised multilingual texts to another folder?";
// String 130, shown when the program file carries no readable package.
inline constexpr char kFormatNotCorrect[] = "The format of the file is not correct.";
// Caption of the question box and the progress window's text.
inline constexpr char kProgramTitle[] = "LinguaPatch";
// Title of the folder browser.
inline constexpr char kChooseFolderTitle[] = "Please choose Vel program folder";

} // namespace lingua::reviser
