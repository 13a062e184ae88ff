#pragma once

#include <cstddef>

namespace FontDataCheck
{
    // True when the bytes hold one complete sfnt font (TrueType or CFF outlines) whose table
    // directory lies inside the data and that has the tables every face needs, among them a
    // character map with at least one encoding. The platform's font reader dereferences a
    // null face when it cannot open the data, so anything handed to it is checked here first.
    bool isUsableFontData (const void* data, std::size_t size) noexcept;
}
