#pragma once
// LinguaPatch's complete program file of the same build, carried inside
// LinguaDesk so that every reviser package starts with it.

#include <cstddef>

namespace lingua::editor::output::embedded {

const unsigned char* EmbeddedPatchImage();
std::size_t EmbeddedPatchImageSize();

} // namespace lingua::editor::output::embedded
