#pragma once

#include <cstddef>

namespace FontDataCheck
{
    // True when the bytes hold one sfnt font (TrueType or CFF outlines) whose tables all lie
    // inside the data, with the tables that the platform's font reader needs to open a face
    // and a character map with at least one encoding. That reader dereferences a null face
    // when it cannot open the data, and a missing character map when the face has none, so
    // anything handed to it is checked here first.
    bool isUsableFontData (const void* data, std::size_t size) noexcept;
}
